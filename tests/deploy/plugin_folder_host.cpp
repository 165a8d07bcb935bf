// A host that keeps its plug-ins in a folder of their own: it runs from <root>/host, sets
// its locale, loads velto15 by full path from <root>/plugins, then a plug-in that uses it,
// and checks that the plug-in gets its string in the locale's language from the resource
// module beside the library.
//   plugin_folder_host english|german
// Exit status 0 when the string is right and came from the plug-in folder.
#include "loaded_library.h"
#include "pinned_strings.h"

#include <kyhost/services.h>

#include <cstdio>
#include <cstring>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using velto_test::findSymbol;
#if !defined(_WIN32)
using velto_test::isLoaded;
#endif
using velto_test::loadedForm;
using velto_test::openLibrary;
using velto_test::pinnedString;
using velto_test::PinnedString;

using PluginString = int (*)(int id, char* text);

#if defined(_WIN32)
const char kSeparator = '\\';
std::string ownPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}
#else
const char kSeparator = '/';
std::string ownPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 && static_cast<std::size_t>(length) < sizeof path
               ? std::string(path, static_cast<std::size_t>(length))
               : std::string();
}
#endif

// The folder that holds path, with its separator.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of("/\\") + 1);
}

constexpr int kAngular = 103;  // "Angular" and "Winkel": plain ASCII in both languages

}  // namespace

int main(int argc, char** argv) {
    const bool german = argc == 2 && std::strcmp(argv[1], "german") == 0;
    if (argc != 2 || (!german && std::strcmp(argv[1], "english") != 0)) {
        std::fprintf(stderr, "usage: plugin_folder_host english|german\n");
        return 2;
    }
    const std::string hostFolder = folderOf(ownPath());
    const PinnedString* angular = pinnedString(kAngular);
    if (hostFolder.empty() || angular == nullptr) {
        std::fprintf(stderr, "no folder of the program, or no string %d in the list\n", kAngular);
        return 1;
    }
    const std::string plugins =
        folderOf(hostFolder.substr(0, hostFolder.size() - 1)) + "plugins" + kSeparator;

    s_pServices->setLocaleId(german ? 0x0407 : 0x0409);
    void* library = openLibrary((plugins + VELTO_TEST_LIBRARY).c_str());
    void* plugin =
        library != nullptr ? openLibrary((plugins + VELTO_TEST_PLUGIN).c_str()) : nullptr;
    const PluginString pluginString =
        plugin != nullptr
            ? reinterpret_cast<PluginString>(findSymbol(plugin, "veltoTestPluginString"))
            : nullptr;
    if (pluginString == nullptr) {
        std::fprintf(stderr, "the library or the plug-in did not load from %s\n", plugins.c_str());
        return 1;
    }
    char text[255] = "";
    if (pluginString(kAngular, text) != 1) {
        std::fprintf(stderr, "no string %d: no resource module was found\n", kAngular);
        return 1;
    }
    const std::string expected = loadedForm(german ? angular->german : angular->english);
    std::printf("string %d: %s\n", kAngular, text);
    if (text != expected) {
        std::fprintf(stderr, "expected \"%s\"\n", expected.c_str());
        return 1;
    }
#if !defined(_WIN32)
    // Windows maps the modules as data, which its list of loaded modules does not show; its
    // host folder holds none, so the string can only have come from the plug-in folder.
    const std::string module = plugins + (german ? "VeltoDEU.dll" : "VeltoENU.dll");
    if (!isLoaded(module.c_str())) {
        std::fprintf(stderr, "the string did not come from %s\n", module.c_str());
        return 1;
    }
#endif
    return 0;
}

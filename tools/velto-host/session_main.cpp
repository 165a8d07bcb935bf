// velto-host-session: a host session that starts in the locale it is given, then loads the
// strings plug-in, and with it velto15, and prints what the plug-in loads. velto-host demo
// runs one per locale, since the library keeps the resource module it chose when it loaded.
//   velto-host-session [--search] LCID      (decimal, or hexadecimal with 0x)
#include "system.h"

#include <kyhost/services.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kUsage[] = "usage: velto-host-session [--search] LCID\n";

const char kHelp[] =
    "\n"
    "Sets the stand-in host's locale to LCID (decimal, or hexadecimal with 0x), then loads\n"
    "the library through the strings plug-in and prints the strings it loads; with\n"
    "--search, where the library looked for its resource module and which one it holds.\n"
    "Exit status 0 on success, 1 when the plug-in cannot be loaded or a string fails, 2 for\n"
    "bad input.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    const bool search = argc == 3 && std::strcmp(argv[1], "--search") == 0;
    const char* text = argv[argc - 1];
    char* end = nullptr;
    errno = 0;
    const unsigned long long locale = argc == 2 || search ? std::strtoull(text, &end, 0) : 0;
    if ((argc != 2 && !search) || end == text || *end != '\0' || errno != 0 ||
        locale > 0xFFFFFFFFull) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    s_pServices->setLocaleId(static_cast<LCID>(locale));

    std::string path;
    try {
        path = velto_host::programDirectory() + VELTO_HOST_STRINGS_PLUGIN;
    } catch (const velto_host::SystemError& error) {
        std::fprintf(stderr, "velto-host-session: %s\n", error.what());
        return 1;
    }
    velto_host::PluginHandle plugin = velto_host::loadPlugin(path);
    if (plugin == nullptr) {
        std::fprintf(stderr, "velto-host-session: cannot load %s\n", path.c_str());
        return 1;
    }
    const velto_host::PluginEntry printStrings = velto_host::pluginEntry(
        plugin, search ? "veltoHostPrintModuleSearch" : "veltoHostPrintStrings");
    const int status = printStrings != nullptr ? printStrings() : 1;
    std::fflush(stdout);
    velto_host::unloadPlugin(plugin);
    return status;
}

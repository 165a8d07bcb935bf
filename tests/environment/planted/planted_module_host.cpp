// A host for the planted-module tests: it sets its locale, loads velto15 from the path it is
// given (as a host gives it: absolute or relative to the working folder), optionally moves
// into another working folder, and loads string 103 through the library.
//   planted_module_host LOCALE LIBRARY english|german [--late-services] [--chdir FOLDER]
//                       [--remove FILE]
// LOCALE is hexadecimal (0x040c). --late-services: the services object is set only after the
// library has been loaded, so that its first string request chooses the module. --remove:
// FILE is removed after the library has been loaded, before the first string request. Exit
// status 0 when the string is the one of the expected language.
#include "exported_symbols.h"
#include "loaded_library.h"
#include "pinned_strings.h"

#include <kyhost/services.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <direct.h>
#define chdir _chdir
#else
#include <unistd.h>
#endif

namespace {

using velto_test::loadedForm;
using velto_test::PinnedString;
using velto_test::pinnedString;

constexpr int kAngular = 103;  // "Angular" and "Winkel": plain ASCII in both languages

// KyDmUnits::LoadStringA, called with any object: it reads nothing of it.
using StringRequest = bool (*)(void* units, int id, char*& buffer);

int usage() {
    std::fprintf(stderr,
                 "usage: planted_module_host LOCALE LIBRARY english|german "
                 "[--late-services] [--chdir FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return usage();
    }
    const LCID locale = static_cast<LCID>(std::strtoul(argv[1], nullptr, 16));
    const char* const library = argv[2];
    const bool german = std::strcmp(argv[3], "german") == 0;
    bool lateServices = false;
    const char* folder = nullptr;
    const char* removed = nullptr;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--late-services") == 0) {
            lateServices = true;
        } else if (std::strcmp(argv[i], "--chdir") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strcmp(argv[i], "--remove") == 0 && i + 1 < argc) {
            removed = argv[++i];
        } else {
            return usage();
        }
    }

    s_pServices->setLocaleId(locale);
    KyHostServices* const services = s_pServices;
    if (lateServices) {
        s_pServices = nullptr;
    }
    void* handle = velto_test::openLibrary(library);
    const auto loadString = handle != nullptr
                                ? reinterpret_cast<StringRequest>(
                                      velto_test::findSymbol(handle, velto_test::kLoadStringSymbol))
                                : nullptr;
    if (loadString == nullptr) {
        std::fprintf(stderr, "the library did not load from %s\n", library);
        return 1;
    }
    if (folder != nullptr && chdir(folder) != 0) {
        std::fprintf(stderr, "cannot move into %s\n", folder);
        return 1;
    }
    if (removed != nullptr && std::remove(removed) != 0) {
        std::fprintf(stderr, "cannot remove %s\n", removed);
        return 1;
    }
    s_pServices = services;

    char text[255] = "";
    char* buffer = text;
    int units = 0;  // stands for a KyDmUnits: one 32-bit member
    if (!loadString(&units, kAngular, buffer)) {
        std::fprintf(stderr, "no string %d: no resource module was kept\n", kAngular);
        return 1;
    }
    const PinnedString* const angular = pinnedString(kAngular);
    const std::string expected = loadedForm(german ? angular->german : angular->english);
    std::printf("string %d: %s\n", kAngular, text);
    if (text != expected) {
        std::fprintf(stderr, "expected \"%s\"\n", expected.c_str());
        return 1;
    }
    velto_test::closeLibrary(handle);
    return 0;
}

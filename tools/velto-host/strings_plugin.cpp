// velto-host-strings: the plug-in of the host sessions that velto-host demo starts. Loading
// it loads velto15, which picks its resource module from the host's locale at that moment.
#include "module_search.h"

#include <velto15.h>

#include <cstdio>

#if defined(_WIN32)
#define VELTO_HOST_PLUGIN_API extern "C" __declspec(dllexport)
#else
#define VELTO_HOST_PLUGIN_API extern "C" __attribute__((visibility("default")))
#endif

namespace {

// String id of the library's resource module, or nullptr when it has none.
const char* loadString(int id, char (&text)[255]) {
    KyDmUnits units;
    char* buffer = text;
    return units.LoadStringA(id, buffer) ? text : nullptr;
}

}  // namespace

// Prints string 1 and the names of the dimension families 1 to 6 (strings 101 to 106), one
// line each. Returns 1 when a string could not be loaded.
VELTO_HOST_PLUGIN_API int veltoHostPrintStrings() {
    char text[255];
    const char* title = loadString(1, text);
    if (title == nullptr) {
        std::printf("no strings: no resource module was found\n");
        return 1;
    }
    std::printf("string 1: %s\n", title);
    std::printf("families 1 to 6:");
    for (int id = 101; id <= 106; ++id) {
        const char* name = loadString(id, text);
        if (name == nullptr) {
            std::printf("\nno string %d\n", id);
            return 1;
        }
        std::printf("%s %s", id == 101 ? "" : ",", name);
    }
    std::printf("\n");
    return 0;
}

// Asks for string 1, which loads the resource module, then prints where the library looked for
// its module and which one it holds. Returns 1 when it holds none, or when the search walked
// again does not end at the module that gave the string.
VELTO_HOST_PLUGIN_API int veltoHostPrintModuleSearch() {
    char text[255];
    const char* title = loadString(1, text);
    const velto_host::ModuleSearch search = velto_host::findModuleSearch(s_pServices->localeId());
    std::fputs(velto_host::moduleSearchText(search).c_str(), stdout);
    if (title == nullptr) {
        std::printf("string 1: none, no module was loaded\n");
        return 1;
    }
    std::printf("string 1: %s\n", title);
    if (!search.loaded) {
        std::printf("the library holds a module that none of these places shows as loaded\n");
        return 1;
    }
    return 0;
}

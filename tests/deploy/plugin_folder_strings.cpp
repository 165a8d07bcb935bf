// A host's plug-in that uses velto15: it lies with the library in the host's plug-in folder.
#include <velto15.h>

#if defined(_WIN32)
#define VELTO_TEST_PLUGIN_API extern "C" __declspec(dllexport)
#else
#define VELTO_TEST_PLUGIN_API extern "C" __attribute__((visibility("default")))
#endif

// Loads string id of the library's resource module into text, which holds 255 characters;
// 1 when it was loaded, else 0.
VELTO_TEST_PLUGIN_API int veltoTestPluginString(int id, char* text) {
    KyDmUnits units;
    return units.LoadStringA(id, text) ? 1 : 0;
}

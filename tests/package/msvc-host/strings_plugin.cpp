// The host's strings plug-in: loading it loads velto15, which chooses its resource module
// from the host's locale at that moment.
#include <velto15.h>

#include <cstring>

extern "C" __declspec(dllexport) int hostPluginString(int id, char* text, int size) {
    char loaded[255] = "";
    char* buffer = loaded;
    KyDmUnits units;
    if (size <= 0 || !units.LoadStringA(id, buffer)) {
        return 0;
    }
    const std::size_t length = std::strlen(loaded);
    if (length >= static_cast<std::size_t>(size)) {
        return 0;
    }
    std::memcpy(text, loaded, length + 1);
    return 1;
}

// A module that an attacker plants where a host may look for the library's resource modules
// (the working folder, a folder of LD_LIBRARY_PATH). Its code leaves the file kPlantedMarker in
// the working folder as soon as it runs: when the module is loaded as code, before anyone can
// look at what it holds. On POSIX it also passes for one of the library's resource modules
// (the lookup function, string 1 naming the library), as a careful attacker's would.
#include "platform/resource_module_posix.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr const char kPlantedMarker[] = "velto-planted-module-ran";

void leaveMarker() {
    if (std::FILE* marker = std::fopen(kPlantedMarker, "w")) {
        std::fclose(marker);
    }
}

}  // namespace

#if defined(_WIN32)
#include "platform/windows_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        leaveMarker();
    }
    return TRUE;
}
#else
__attribute__((constructor)) void plantedModuleLoaded() {
    leaveMarker();
}

extern "C" __attribute__((visibility("default"))) const char* VELTO_RESOURCE_STRING_FUNCTION(
    std::uint16_t id) {
    return id == 1 ? "velto15 planted" : "planted";
}
#endif

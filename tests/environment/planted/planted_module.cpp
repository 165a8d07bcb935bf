// A module that an attacker plants where a host may look for the library's resource modules
// (the working folder, a folder of LD_LIBRARY_PATH). Its code leaves the file kPlantedMarker in
// the working folder as soon as it runs: when the module is loaded as code, before anyone can
// look at what it holds. On POSIX it also passes for one of the library's resource modules
// (the lookup function, string 1 naming the library), as a careful attacker's would.
#include "platform/resource_module_posix.h"

#if defined(_WIN32)
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace {

constexpr const char kPlantedMarker[] = "velto-planted-module-ran";

// Through the system's own calls: Microsoft's compiler rejects fopen as unsafe under /WX.
void leaveMarker() {
#if defined(_WIN32)
    const HANDLE marker = CreateFileA(kPlantedMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) {
        CloseHandle(marker);
    }
#else
    const int marker = open(kPlantedMarker, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (marker >= 0) {
        close(marker);
    }
#endif
}

}  // namespace

#if defined(_WIN32)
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

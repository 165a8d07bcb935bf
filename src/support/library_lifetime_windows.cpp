// The library's start and end on Windows: the entry point of velto15.dll.
//
// The loader calls it while it holds its lock, under which a module must not call the loader
// (another thread may be waiting in it). So it loads and frees no module: at load it only
// records the host's locale, and the first string request maps the resource module; at
// unload the mapping is left to the end of the process.
#include "database/unload.h"
#include "environment/resource_module.h"
#include "platform/windows_api.h"

// The library keeps no per-thread state, so it asks not to be told of threads. Should a
// notification come anyway (the request can be refused), it is answered with success. On a
// FreeLibrary while the process goes on (reserved null) it lets go of what the host keeps of
// it: the class it registered and the last-dimension records would otherwise reach its code
// once it is gone. At process exit (reserved set) the host's globals may be gone, so it
// touches nothing.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        velto_detail::recordLocale();
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        velto_detail::releaseHostHoldings();
    }
    return TRUE;
}

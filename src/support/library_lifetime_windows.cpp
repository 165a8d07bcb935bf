// The library's start and end on Windows: the entry point of velto15.dll.
//
// The loader calls it while it holds its lock, under which a module must neither call the
// loader (another thread may be waiting in it) nor call the host (whose locks another thread
// may hold while it waits for the loader). So at load it only records the host's locale, and
// the first string request maps the resource module; at unload it does nothing: the mapping
// is left to the end of the process, and the library pins itself before it hands the host
// anything that reaches its code (see pinLibrary), so an unload never leaves the host
// holding code that is gone.
#include "environment/resource_module.h"
#include "platform/windows_api.h"

// The library keeps no per-thread state, so it asks not to be told of threads. Should a
// notification come anyway (the request can be refused), it is answered with success.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        velto_detail::recordLocale();
    }
    return TRUE;
}

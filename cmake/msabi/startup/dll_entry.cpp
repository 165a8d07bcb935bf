// The entry point of a DLL: sets up the stack cookie and the module's static objects before
// the DLL's own DllMain sees the process attach, and destroys them after it saw the detach.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "startup.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        __security_init_cookie();
        if (!velto_msabi::runInitializers()) {
            velto_msabi::runModuleExitFunctions();
            return FALSE;
        }
        if (!DllMain(instance, reason, reserved)) {
            velto_msabi::runModuleExitFunctions();
            return FALSE;
        }
        return TRUE;
    }
    BOOL result = DllMain(instance, reason, reserved);
    if (reason == DLL_PROCESS_DETACH) {
        velto_msabi::runModuleExitFunctions();
    }
    return result;
}

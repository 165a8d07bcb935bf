// atexit for one module: the destructors of a DLL's static objects (which the compiler
// registers with atexit) run when that DLL is unloaded, not when the process ends, as with
// Microsoft's start-up code. The table is the C runtime's own onexit table type.
#include <corecrt_startup.h>

#include "startup.h"

namespace {

_onexit_table_t moduleTable;
bool tableReady = false;

int registerExitFunction(_onexit_t function) {
    if (!tableReady) {
        if (_initialize_onexit_table(&moduleTable) != 0) {
            return -1;
        }
        tableReady = true;
    }
    return _register_onexit_function(&moduleTable, function);
}

}  // namespace

extern "C" _onexit_t __cdecl _onexit(_onexit_t function) {
    return registerExitFunction(function) == 0 ? function : nullptr;
}

extern "C" int __cdecl atexit(void(__cdecl* function)()) {
    return registerExitFunction(reinterpret_cast<_onexit_t>(function)) == 0 ? 0 : -1;
}

namespace velto_msabi {

void runModuleExitFunctions() {
    if (tableReady) {
        _execute_onexit_table(&moduleTable);
    }
}

}  // namespace velto_msabi

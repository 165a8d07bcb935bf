// What a console program's entry point does before main: the stack cookie, the arguments and
// environment in the C runtime, the module's exit functions behind exit, the static objects.
#include <corecrt_startup.h>

#include "startup.h"

namespace {

void __cdecl runExitFunctions() {
    velto_msabi::runModuleExitFunctions();
}

}  // namespace

namespace velto_msabi {

bool prepareProgram(bool wideArguments) {
    __security_init_cookie();
    _set_app_type(_crt_console_app);
    const bool arguments = wideArguments
                               ? _configure_wide_argv(_crt_argv_unexpanded_arguments) == 0 &&
                                     _initialize_wide_environment() == 0
                               : _configure_narrow_argv(_crt_argv_unexpanded_arguments) == 0 &&
                                     _initialize_narrow_environment() == 0;
    return arguments && _crt_atexit(runExitFunctions) == 0 && runInitializers();
}

}  // namespace velto_msabi

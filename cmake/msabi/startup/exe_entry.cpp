// The entry point of a console program: stack cookie, arguments, the program's static
// objects, then main; its result goes to exit, which runs the atexit functions.
#include <corecrt_startup.h>
#include <stdlib.h>

#include "startup.h"

extern "C" int main(int argc, char** argv);

namespace {

void __cdecl runExitFunctions() {
    velto_msabi::runModuleExitFunctions();
}

}  // namespace

extern "C" int mainCRTStartup() {
    __security_init_cookie();
    _set_app_type(_crt_console_app);
    if (_configure_narrow_argv(_crt_argv_unexpanded_arguments) != 0 ||
        _initialize_narrow_environment() != 0 || _crt_atexit(runExitFunctions) != 0 ||
        !velto_msabi::runInitializers()) {
        exit(255);
    }
    exit(main(__argc, __argv));
}

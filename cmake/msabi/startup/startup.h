// What the entry points of the start-up library share.
#pragma once

namespace velto_msabi {

// Runs the module's C and C++ initialisers (the .CRT$XI and .CRT$XC tables); false when a C
// initialiser failed.
bool runInitializers();

// Runs the functions the module registered with atexit, last first, once.
void runModuleExitFunctions();

// Sets up a console program before its main function; false when that failed. The program's
// exit (or the return from main) runs its exit functions.
bool prepareProgram(bool wideArguments);

}  // namespace velto_msabi

extern "C" void __cdecl __security_init_cookie();

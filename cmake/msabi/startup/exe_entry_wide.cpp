// The entry point of a console program whose main function is wmain: its arguments in UTF-16.
#include <stdlib.h>

#include "startup.h"

extern "C" int wmain(int argc, wchar_t** argv);

extern "C" int wmainCRTStartup() {
    if (!velto_msabi::prepareProgram(true)) {
        exit(255);
    }
    exit(wmain(__argc, __wargv));
}

// The entry point of a console program whose main function is main.
#include <stdlib.h>

#include "startup.h"

extern "C" int main(int argc, char** argv);

extern "C" int mainCRTStartup() {
    if (!velto_msabi::prepareProgram(false)) {
        exit(255);
    }
    exit(main(__argc, __argv));
}

// velto-host: an example host of velto15 that inspects its rule sets and runs a scripted
// host session on the stand-in host.
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = velto_host::runVeltoHost(arguments, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}

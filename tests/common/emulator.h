// The command line that starts a program of the build from inside a test program: the program
// itself, or, where the build's programs cannot start one another (a cross build under
// qemu-user), the emulator with the program. The build writes the emulator's command line
// into velto_test_emulator.inc (tests/common/emulator.cmake).
#ifndef VELTO_TESTS_COMMON_EMULATOR_H
#define VELTO_TESTS_COMMON_EMULATOR_H

#include <string>
#include <vector>

namespace velto_test {

struct Command {
    std::string program;
    std::vector<std::string> arguments;
};

inline Command programCommand(const std::string& program,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {
#include "velto_test_emulator.inc"
    };
    if (line.empty()) {
        return {program, arguments};
    }
    line.push_back(program);
    line.insert(line.end(), arguments.begin(), arguments.end());
    return {line.front(), std::vector<std::string>(line.begin() + 1, line.end())};
}

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_EMULATOR_H

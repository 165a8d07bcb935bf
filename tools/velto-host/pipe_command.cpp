// The command line and the output reading shared by runProgram on every system.
#include "pipe_command.h"

namespace velto_host {

std::string quotedCommandLine(const std::string& program,
                              const std::vector<std::string>& arguments) {
    std::string command = "\"" + program + "\"";
    for (const std::string& argument : arguments) {
        command += " \"" + argument + "\"";
    }
    return command;
}

std::string readToEnd(std::FILE* stream) {
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

}  // namespace velto_host

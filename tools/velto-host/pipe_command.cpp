// The output reading, the failure message and the Windows command line shared by runProgram.
#include "pipe_command.h"

namespace velto_host {

namespace {

// argument as CommandLineToArgvW reads it back: backslashes are literal except before a
// double quote, where each pair gives one and an odd one escapes the quote.
std::string quotedArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');  // before the closing quote
    return quoted + '"';
}

}  // namespace

std::string readToEnd(std::FILE* stream) {
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

std::string cannotStart(const std::string& program, const std::string& reason) {
    return "cannot start " + program + ": " + reason;
}

std::string windowsCommandLine(const std::string& program,
                               const std::vector<std::string>& arguments) {
    std::string command = "\"" + program + "\"";
    for (const std::string& argument : arguments) {
        command += ' ' + quotedArgument(argument);
    }
    return command;
}

}  // namespace velto_host

// The parts of running a program for its output that every system shares: the reading of
// its output pipe and the messages of a failed start.
#ifndef VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H
#define VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H

#include <cstdio>
#include <string>
#include <vector>

namespace velto_host {

// Everything stream gives until its end or a read error.
std::string readToEnd(std::FILE* stream);

// "cannot start PROGRAM: REASON".
std::string cannotStart(const std::string& program, const std::string& reason);

// A Windows command line that CommandLineToArgvW, and the C runtime's start-up code, split
// into program and then exactly arguments: the program in double quotes (a Windows path
// holds none), each argument as it is when it holds no blank, tab or double quote and is not
// empty, otherwise in double quotes with its quotes and the backslashes before them escaped.
std::string windowsCommandLine(const std::string& program,
                               const std::vector<std::string>& arguments);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H

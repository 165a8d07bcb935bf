// The parts of running a program for its output that every system shares: its command line
// and the reading of its output pipe.
#ifndef VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H
#define VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H

#include <cstdio>
#include <string>
#include <vector>

namespace velto_host {

// program and then each argument, each in double quotes, separated by single spaces. Quotes
// inside them are not escaped: the callers pass none.
std::string quotedCommandLine(const std::string& program,
                              const std::vector<std::string>& arguments);

// Everything stream gives until its end or a read error.
std::string readToEnd(std::FILE* stream);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_PIPE_COMMAND_H

// velto-host's entry point, callable in-process: the arguments after the program name, and
// the streams for results and for messages.
#ifndef VELTO_TOOLS_VELTO_HOST_CLI_H
#define VELTO_TOOLS_VELTO_HOST_CLI_H

#include <ostream>
#include <string>
#include <vector>

namespace velto_host {

// Runs one subcommand and returns the exit status: 0 on success, 2 for bad input (one
// message line on err), 1 when the library refused what the subcommand asked of it.
int runVeltoHost(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_CLI_H

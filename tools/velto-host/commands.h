// velto-host's subcommands. Each reads its arguments, prints its result on out and notes on
// err, and returns the exit status; bad input throws UsageError.
#ifndef VELTO_TOOLS_VELTO_HOST_COMMANDS_H
#define VELTO_TOOLS_VELTO_HOST_COMMANDS_H

#include "arguments.h"

#include <ostream>

namespace velto_host {

struct Command {
    const char* name;
    const char* summary;  // one line for the program's help
    const char* help;     // the subcommand's --help text
    int (*run)(ArgumentCursor& args, std::ostream& out, std::ostream& err);
};

extern const Command kDimstyleCommand;
extern const Command kPlotCommand;
extern const Command kDemoCommand;
extern const Command kStringsCommand;

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_COMMANDS_H

// Choosing velto-host's subcommand, its help texts and the handling of bad input.
#include "cli.h"

#include "arguments.h"
#include "commands.h"

#include <exception>
#include <iterator>

namespace velto_host {

namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

// Lookup and help both read this table, so its order is the order in which the help lists the
// commands.
const Command* const kCommands[] = {&kDimstyleCommand, &kPlotCommand, &kDemoCommand,
                                    &kStringsCommand};

// The match is exact, including letter case; an unknown name gives null, which the caller must
// check.
const Command* findCommand(const std::string& name) {
    for (const Command* command : kCommands) {
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

void writeHelp(std::ostream& out) {
    out << "usage: velto-host COMMAND [OPTIONS]\n"
           "\n"
           "An example host of the velto15 library, on the stand-in host kyhost.\n"
           "\n"
           "Commands:\n";
    for (const Command* command : kCommands) {
        const std::string name = command->name;
        // Pads the name to 12 columns: "strings" gets 5 spaces. A name must not exceed 12
        // characters, or the unsigned subtraction wraps around.
        out << "  " << name << std::string(12 - name.size(), ' ') << command->summary << '\n';
    }
    out << "\n"
           "'velto-host COMMAND --help' describes one command. Exit status 0 on success,\n"
           "1 when the library refused a request, 2 for bad input.\n";
}

}  // namespace

int runVeltoHost(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        err << "velto-host: no command given (see 'velto-host --help')\n";
        return kBadInput;
    }
    // Stays valid in the handlers below, because the cursor receives a copy of the remaining
    // arguments.
    const std::string& name = arguments.front();
    if (name == "--help" || name == "-h" || name == "help") {
        writeHelp(out);
        return 0;
    }
    const Command* command = findCommand(name);
    if (command == nullptr) {
        err << "velto-host: unknown command '" << name << "' (see 'velto-host --help')\n";
        return kBadInput;
    }
    ArgumentCursor args(std::vector<std::string>(std::next(arguments.begin()), arguments.end()));
    // Checked before the command runs, so a help flag anywhere wins over bad options: "strings
    // --locale --help" prints the help and returns 0.
    if (args.wantsHelp()) {
        out << command->help;
        return 0;
    }
    try {
        return command->run(args, out, err);
    } catch (const UsageError& error) {
        // UsageError is itself a std::exception, so its handler must come first; otherwise bad
        // input would end with status 1 instead of 2.
        err << "velto-host " << name << ": " << error.what() << " (see 'velto-host " << name
            << " --help')\n";
        return kBadInput;
    } catch (const std::exception& error) {
        // Other exceptions count as a failed request, so the message does not point to the help.
        err << "velto-host " << name << ": " << error.what() << '\n';
        return kFailed;
    }
}

}  // namespace velto_host

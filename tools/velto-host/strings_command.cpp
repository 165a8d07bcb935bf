// velto-host strings: where the library looks for its resource module in a host session of a
// locale, and which module it holds.
#include "commands.h"
#include "system.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace velto_host {

namespace {

// Runs the session program as a separate process for one locale and passes on what it prints. run
// checks the locale, starts the program with --search and the locale, copies its output to out and
// reduces its exit status to 0 or 1.
const char kHelp[] =
    "usage: velto-host strings [--locale LCID]\n"
    "\n"
    "Starts a host session in the locale LCID (decimal, or hexadecimal with 0x; default\n"
    "0x0409), which loads the library once the locale is set, asks it for string 1 and\n"
    "prints the locale and its language abbreviation, the library's folder, each module\n"
    "file the library looks for in its order (the locale's module, then VELTOENU.DLL; in\n"
    "the library's folder, and on Windows by name in the program's folder and System32)\n"
    "with what is there (missing; refused, when the file is not one of the library's\n"
    "modules; loaded), the module loaded and its string 1. Exit status 0; 1 when no module\n"
    "was loaded or the session failed; 2 for bad input.\n";

int run(ArgumentCursor& args, std::ostream& out, std::ostream& err) {
    // Kept as text because the session program parses it again; the number made below serves only
    // as a check.
    std::string locale = "0x0409";
    while (!args.done()) {
        const std::string option = args.next();
        if (option == "--locale") {
            locale = args.valueOf(option);
            char* end = nullptr;
            // strtoull sets errno on overflow but never clears it.
            errno = 0;
            const unsigned long long value = std::strtoull(locale.c_str(), &end, 0);
            // "12x" is refused because end stops at the x. strtoull accepts a minus sign and
            // wraps, so -18446744073709551615 would pass as 1 without the test for it.
            if (locale.empty() || *end != '\0' || errno != 0 || value > 0xFFFFFFFFull ||
                locale[0] == '-') {
                throw UsageError("--locale needs a locale identifier, not '" + locale + "'");
            }
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    ProgramOutput result{};
    try {
        result = runProgram(programDirectory() + VELTO_HOST_SESSION_PROGRAM, {"--search", locale});
    } catch (const SystemError& error) {
        err << "velto-host strings: " << error.what() << "\n";
        return 1;
    }
    // Written before the status is looked at, so the output of a failed session is shown too.
    out << result.output;
    // The session's 1 and 2 both become 1.
    return result.status == 0 ? 0 : 1;
}

}  // namespace

const Command kStringsCommand = {
    "strings", "where the library looks for its resource module, and which it holds", kHelp, run};

}  // namespace velto_host

// Runs velto-host in-process and keeps what it printed and its exit status.
#ifndef VELTO_TESTS_TOOLS_HOST_RUN_H
#define VELTO_TESTS_TOOLS_HOST_RUN_H

#include <cli.h>

#include <sstream>
#include <string>
#include <vector>

namespace velto_test {

struct HostRun {
    int status;
    std::string out;
    std::string err;
};

inline HostRun runHost(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = velto_host::runVeltoHost(arguments, out, err);
    return {status, out.str(), err.str()};
}

// The lines of text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace velto_test

#endif  // VELTO_TESTS_TOOLS_HOST_RUN_H

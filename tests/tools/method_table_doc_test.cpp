// The documented tables of the method indices are the program's own output.
#include "host_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::runHost;

namespace {

// The text between the lines "<!-- COMMAND: begin -->" and "<!-- COMMAND: end -->" of the
// file at path, where COMMAND is "velto-host " and the arguments.
void expectTableIsOutput(const std::string& path, const std::vector<std::string>& arguments) {
    std::string command = "velto-host";
    for (const std::string& argument : arguments) {
        command += " " + argument;
    }
    const std::string begin = "<!-- " + command + ": begin -->\n";
    const std::string end = "<!-- " + command + ": end -->";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    const std::size_t first = doc.find(begin);
    const std::size_t last = doc.find(end);
    ASSERT_NE(first, std::string::npos) << path << " lacks the line " << begin;
    ASSERT_NE(last, std::string::npos) << path << " lacks the line " << end;
    ASSERT_LT(first, last);
    const std::string table = doc.substr(first + begin.size(), last - first - begin.size());

    const HostRun run = runHost(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(table, run.out) << path << "'s table differs from the output of '" << command
                              << "': replace it by that";
}

TEST(VeltoHostDocs, MethodTableMatchesTheProgram) {
    expectTableIsOutput(VELTO_DOCS_DIR "/dimstyle-methods.md",
                        {"dimstyle", "--format", "markdown"});
}

TEST(VeltoHostDocs, PlotTableMatchesTheProgram) {
    expectTableIsOutput(VELTO_DOCS_DIR "/plot-methods.md",
                        {"plot", "--cfg", "mm", "--format", "markdown"});
}

}  // namespace

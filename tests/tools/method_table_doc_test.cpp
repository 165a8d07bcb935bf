// What the docs show of velto-host, the tables of the method indices and the README's
// synopsis of each command, is the program's own output.
#include "host_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::runHost;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// text with each run of white space (line ends and indentation included) as one space.
std::string collapsedSpace(const std::string& text) {
    std::string collapsed;
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            collapsed += c;
        } else if (!collapsed.empty() && collapsed.back() != ' ') {
            collapsed += ' ';
        }
    }
    return collapsed;
}

// The text between the lines "<!-- COMMAND: begin -->" and "<!-- COMMAND: end -->" of the
// file at path, where COMMAND is "velto-host " and the arguments.
void expectTableIsOutput(const std::string& path, const std::vector<std::string>& arguments) {
    std::string command = "velto-host";
    for (const std::string& argument : arguments) {
        command += " " + argument;
    }
    const std::string begin = "<!-- " + command + ": begin -->\n";
    const std::string end = "<!-- " + command + ": end -->";
    const std::string doc = fileText(path);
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

// The README's list of commands opens each with the synopsis of its --help, the text from
// "usage: " up to the first empty line, however the README breaks its lines.
TEST(VeltoHostDocs, ReadmeShowsEachCommandsUsage) {
    const std::string readme = collapsedSpace(fileText(VELTO_README));
    for (const char* command : {"dimstyle", "plot", "demo", "strings"}) {
        SCOPED_TRACE(command);
        const HostRun run = runHost({command, "--help"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string prefix = "usage: ";
        ASSERT_EQ(run.out.compare(0, prefix.size(), prefix), 0) << run.out;
        const std::string usage =
            collapsedSpace(run.out.substr(prefix.size(), run.out.find("\n\n") - prefix.size()));
        EXPECT_NE(readme.find("- `" + usage + "`"), std::string::npos)
            << "README.md does not show the synopsis `" << usage << "`";
    }
}

}  // namespace

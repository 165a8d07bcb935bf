// The documented table of the dimension-style method indices is the program's own output.
#include "host_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using velto_test::HostRun;
using velto_test::runHost;

namespace {

const char kBegin[] = "<!-- velto-host dimstyle --format markdown: begin -->\n";
const char kEnd[] = "<!-- velto-host dimstyle --format markdown: end -->";

TEST(VeltoHostDocs, MethodTableMatchesTheProgram) {
    std::ifstream file(VELTO_METHOD_TABLE_PATH, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << VELTO_METHOD_TABLE_PATH;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    const std::size_t begin = doc.find(kBegin);
    const std::size_t end = doc.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << VELTO_METHOD_TABLE_PATH " lacks the line " << kBegin;
    ASSERT_NE(end, std::string::npos) << VELTO_METHOD_TABLE_PATH " lacks the line " << kEnd;
    ASSERT_LT(begin, end);
    const std::size_t first = begin + sizeof kBegin - 1;
    const std::string table = doc.substr(first, end - first);

    const HostRun run = runHost({"dimstyle", "--format", "markdown"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(table, run.out) << VELTO_METHOD_TABLE_PATH
        "'s table differs from the output of "
        "'velto-host dimstyle --format markdown': replace it by that";
}

}  // namespace

// velto-host plot: the six plot entries through OnState and PTFCheckBox.
#include "host_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::linesOf;
using velto_test::runHost;

namespace {

// Runs the plot command in process and compares its text exactly, first as whole aligned tables,
// then as single CSV lines. Keys 1000 to 1005 stand for indices 0 to 5, and each is answered by
// both OnState and PTFCheckBox. The two agree until the configuration is empty: OnState then
// reports eNullPointer for all six, while PTFCheckBox still answers the first five.
TEST(VeltoHostPlot, AnswersForConfigurationsAndTheFlag) {
    const struct {
        const char* name;
        // These follow the word "plot". The rows give the two options in either order, so neither
        // may depend on the other's place.
        std::vector<std::string> arguments;
        // The padding counts too: a longer condition or status text widens its column and changes
        // each line of the table.
        const char* expected;
    } rows[] = {
        {"mm in capitals, to file",
         {"--cfg", "MM", "--to-file"},
         "Key   Index  Condition          OnState status  OnState  PTFCheckBox status  "
         "PTFCheckBox\n"
         "1000  0      plotCfg == \"in\"    eSuccess        false    eSuccess            false\n"
         "1001  1      plotCfg == \"mm\"    eSuccess        true     eSuccess            true\n"
         "1002  2      plotCfg == \"None\"  eSuccess        false    eSuccess            false\n"
         "1003  3      plotCfg == \"None\"  eSuccess        false    eSuccess            false\n"
         "1004  4      plotToFile         eSuccess        true     eSuccess            true\n"
         "1005  5      -                  eNotAvailable   -        eNotAvailable       -\n"},
        {"none in lower case",
         {"--cfg", "none"},
         "Key   Index  Condition          OnState status  OnState  PTFCheckBox status  "
         "PTFCheckBox\n"
         "1000  0      plotCfg == \"in\"    eSuccess        false    eSuccess            false\n"
         "1001  1      plotCfg == \"mm\"    eSuccess        false    eSuccess            false\n"
         "1002  2      plotCfg == \"None\"  eSuccess        true     eSuccess            true\n"
         "1003  3      plotCfg == \"None\"  eSuccess        true     eSuccess            true\n"
         "1004  4      plotToFile         eSuccess        false    eSuccess            false\n"
         "1005  5      -                  eNotAvailable   -        eNotAvailable       -\n"},
        {"empty configuration, to file",
         {"--to-file", "--cfg", ""},
         "Key   Index  Condition          OnState status  OnState  PTFCheckBox status  "
         "PTFCheckBox\n"
         "1000  0      plotCfg == \"in\"    eNullPointer    -        eSuccess            false\n"
         "1001  1      plotCfg == \"mm\"    eNullPointer    -        eSuccess            false\n"
         "1002  2      plotCfg == \"None\"  eNullPointer    -        eSuccess            false\n"
         "1003  3      plotCfg == \"None\"  eNullPointer    -        eSuccess            false\n"
         "1004  4      plotToFile         eNullPointer    -        eSuccess            true\n"
         "1005  5      -                  eNullPointer    -        eNotAvailable       -\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = {"plot"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, row.expected);
    }
}

// The name is compared without regard to case, but blanks are not trimmed and a longer name that
// starts with "in" does not match.
TEST(VeltoHostPlot, NameMustMatchWholly) {
    for (const char* cfg : {"in ", " in", "inch"}) {
        SCOPED_TRACE(cfg);
        const HostRun run = runHost({"plot", "--cfg", cfg, "--format", "csv"});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(linesOf(run.out).at(1),
                  "1000,0,\"plotCfg == \"\"in\"\"\",eSuccess,false,eSuccess,false");
    }
    // The counterpart of the loop: the same row turns true for "In", which shows that the false
    // answers above come from the names.
    const HostRun in = runHost({"plot", "--cfg", "In", "--format", "csv"});
    EXPECT_EQ(linesOf(in.out).at(1),
              "1000,0,\"plotCfg == \"\"in\"\"\",eSuccess,true,eSuccess,true");
}

}  // namespace

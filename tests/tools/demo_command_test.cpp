// velto-host demo: its steps on the stand-in drawing, the host sessions of three locales, and
// that it leaves the host as it found it.
#include "host_run.h"
#include "temp_file.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::runHost;

namespace {

// Everything the demo prints but the user and computer names, which depend on the machine.
const char kExpected[] = R"(velto-host demo: a host session on a stand-in drawing

1. Ask the rule sets of two dialogs
   dimension style, family 1, key 1001 (method index 1): eSuccess, editable
   dimension style, family 5, key 1001 (method index 1): eSuccess, locked
   plot configuration "MM": inches off, millimetres on

2. Post a line into model space and a circle into the block DETAIL
   line (0, 0, 0)-(10, 0, 0) into *Model_Space: eSuccess
   circle at (5, 5, 0), radius 2.5, into DETAIL: eSuccess
   *Model_Space holds 1 entity, DETAIL holds 1 entity
   line into NO_SUCH_BLOCK: eKeyNotFound; the line stays the host's, which deletes it

3. Explode a placed block reference into model space
   the host posts a reference of a line and a circle
   placed at (20, 0, 0), scale 0.5, turned by -90 degrees
   exploded by the library: eSuccess; *Model_Space holds 4 entities
   the exploded line ends at (25, 0, 0)

4. Record the last dimension, open it and clone it
   dimension from (0, 0, 0) to (4, 3, 0) posted (eSuccess) and recorded (eSuccess)
   opened for read: measurement 5
   cloned: a copy of no database, measurement 5

5. Carry points between the world and a user system turned by 90 degrees
   user system: origin (10, 5, 0), X axis (0, 1, 0), Y axis (-1, 0, 0)
   world (10, 15, 0) is user (10, 0, 0)
   user (10, 0, 0) is world (10, 15, 0)
   world direction (1, 0, 0) is user direction (0, -1, 0)

6. Order break angles along an arc from 5.5 to 1 radian, through angle 0
   breaks 0.5, 5.8, 0.2 in arc order: 5.8, 0.2, 0.5

7. Load localized strings in host sessions of three locales
   locale 0x0409 (English):
     string 1: velto15 dimensioning and plotting helpers
     families 1 to 6: Linear, Aligned, Angular, Radius, Diameter, Ordinate
   locale 0x0407 (German):
     string 1: velto15 Bemaßungs- und Plothilfen
     families 1 to 6: Linear, Ausgerichtet, Winkel, Radius, Durchmesser, Koordinate
   locale 0x0999 (unsupported, English fallback):
     string 1: velto15 dimensioning and plotting helpers
     families 1 to 6: Linear, Aligned, Angular, Radius, Diameter, Ordinate

8. Ask for the user and computer name
)";

// The German module's "ß" in UTF-8: Windows hands its strings out in the system's ANSI
// code page instead, as one byte.
std::string inUtf8(std::string text) {
    const std::string before = "Bema", after = "ungs-";
    // When "Bema" is missing, start is npos; the second search then finds nothing either and the
    // text is returned unchanged.
    const std::size_t start = text.find(before);
    const std::size_t end = text.find(after, start);
    if (start != std::string::npos && end != std::string::npos) {
        const std::size_t first = start + before.size();
        // The length of the gap tells the two encodings apart. One byte between the halves is the
        // ANSI form and is replaced by two; text already in UTF-8 has a gap of two bytes and is
        // left alone.
        if (end - first == 1) {
            text.replace(first, 1, "\xC3\x9F");
        }
    }
    return text;
}

// The whole output is compared as one string, so a change of a single blank in any step shows up
// here.
TEST(VeltoHostDemo, WalksEveryStep) {
    const HostRun run = runHost({"demo"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The expected text ends with the heading of step 8. The two lines below that heading are
    // built from the library's own answers for this machine, so the test holds under any account.
    const std::string names = std::string("   user: ") + Velto::getCachedUserName() +
                              "\n   computer: " + Velto::getCachedComputerName() + "\n";
    EXPECT_EQ(inUtf8(run.out), kExpected + names);
}

// Separates two kinds of failure: an output that cannot be written ends with status 1, while an
// option without its file is bad usage and ends with status 2.
TEST(VeltoHostDemo, DrawingOutputsThatCannotBeMadeFailTheRun) {
    // A relative path, so the test counts on no folder of this name in the working directory. The
    // expected message stops at the slash and leaves the file name unchecked.
    const std::string missingFolder = "no-such-folder-of-velto-host/drawing";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* error;
    } rows[] = {
        {"a JSON file in a missing folder",
         {"demo", "--json", missingFolder + ".json"},
         1,
         "velto-host demo: could not write the drawing to no-such-folder-of-velto-host/"},
        {"--json without its file", {"demo", "--json"}, 2, "velto-host demo: --json needs"},
        {"--dxf without its file", {"demo", "--dxf"}, 2, "velto-host demo: --dxf needs"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const HostRun run = runHost(row.arguments);
        EXPECT_EQ(run.status, row.status);
        // Compares the start of the error text only, because the end may hold a reason worded by
        // the system.
        EXPECT_EQ(run.err.rfind(row.error, 0), 0u) << run.err;
    }
}

// An interpreter that cannot start is named with the reason, and the drawing's temporary
// JSON file does not stay behind.
TEST(VeltoHostDemo, ADxfWriterThatCannotStartIsNamedAndLeavesNoFile) {
#if defined(_WIN32)
    const std::string python = "C:\\no-such-folder-of-velto-host\\python.exe";
    // The variable must be set before the run and is removed right after it, ahead of the checks,
    // so that later tests in this process do not inherit the unusable interpreter.
    _putenv_s("VELTO_PYTHON", python.c_str());
#else
    const std::string python = "/no-such-folder-of-velto-host/python3";
    setenv("VELTO_PYTHON", python.c_str(), 1);
#endif
    const velto_test::TempFolder folder;
    // The target lies in a fresh folder of its own. That is what lets the last check treat any
    // file found there as a leftover.
    const std::string dxf = (folder.path() / "demo.dxf").string();
    const HostRun run = runHost({"demo", "--dxf", dxf});
#if defined(_WIN32)
    // On Windows, setting a variable to an empty value removes it, which matches unsetenv in the
    // other branch.
    _putenv_s("VELTO_PYTHON", "");
#else
    unsetenv("VELTO_PYTHON");
#endif
    EXPECT_EQ(run.status, 1);
    // The colon and blank after the path are part of the search, so the message has to go on after
    // naming the interpreter.
    EXPECT_NE(run.err.find("cannot start " + python + ": "), std::string::npos) << run.err;
    // An empty folder also means that no partial DXF file was left at the target.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Takes the state of the host before the run and compares it afterwards. Live objects are compared
// with their earlier count, as the host may own some already, while open objects and violations
// must be zero outright.
TEST(VeltoHostDemo, LeavesTheHostAsItFoundIt) {
    KyDbDatabase* const before = s_pServices->currentDatabase;
    const int objects = kysim::liveObjects();
    const int rxObjects = kysim::liveRxObjects();
    // Without a successful run the comparisons below would say nothing about the demo's cleaning
    // up, so the test stops here.
    ASSERT_EQ(runHost({"demo"}).status, 0);
    EXPECT_EQ(s_pServices->currentDatabase, before);
    EXPECT_EQ(kysim::liveObjects(), objects);
    EXPECT_EQ(kysim::liveRxObjects(), rxObjects);
    EXPECT_EQ(kysim::openObjects(), 0);
    EXPECT_EQ(kysim::violations(), 0);
    // Step 4 records a dimension as the last one. The record has to be cleared again, or it would
    // outlive the drawing that the demo used.
    EXPECT_EQ(Velto::getLastDim(), nullptr);
}

}  // namespace

// velto-host's help texts and its handling of bad input: one message line on standard
// error, nothing on standard output, exit status 2.
#include "host_run.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::linesOf;
using velto_test::runHost;
using velto_test::TempFile;

namespace {

// rfind with position 0 can match only at the start of the text, so comparing its result with 0 is
// a test that the output begins with the usage line.
TEST(VeltoHostHelp, ProgramHelpListsEveryCommand) {
    const HostRun run = runHost({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("usage: velto-host COMMAND", 0), 0u) << run.out;
    for (const char* command : {"dimstyle", "plot", "demo"}) {
        // The newline and two spaces in front and the space behind tie the match to an entry of
        // the command list. A mention of "plot" in a sentence, or a longer word such as
        // "plotting", does not satisfy it.
        EXPECT_NE(run.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    }
}

// Both spellings of the flag go through the same checks. The usage line must name the command, so
// printing the general help here would fail.
TEST(VeltoHostHelp, EachCommandHasItsOwnHelp) {
    for (const char* command : {"dimstyle", "plot", "demo"}) {
        SCOPED_TRACE(command);
        for (const char* flag : {"--help", "-h"}) {
            const HostRun run = runHost({command, flag});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.rfind(std::string("usage: velto-host ") + command, 0), 0u) << run.out;
        }
    }
}

// The unknown option stands before --help on purpose: status 0 shows that it is not refused first.
// Alone it would belong to the refused input below.
TEST(VeltoHostHelp, HelpWinsOverOtherArguments) {
    const HostRun run = runHost({"dimstyle", "--bogus", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: velto-host dimstyle", 0), 0u);
}

// One refused command line. The message is a fragment to be found, not the whole text, so a row
// can stop before wording that it does not care about.
struct BadInput {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;  // expected within the one line on standard error
};

// Runs one row and checks the whole contract of a refusal. The ASSERT lines return from this
// function and not from the test that calls it, so the rows after a failing one still run.
void expectRefused(const BadInput& row) {
    SCOPED_TRACE(row.name);
    const HostRun run = runHost(row.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(linesOf(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    // The hint to the help must occur exactly once. The second search starts one character after
    // the first match, so it cannot find the same one again.
    const std::size_t hint = run.err.find("--help");
    ASSERT_NE(hint, std::string::npos) << "no hint to the help: " << run.err;
    EXPECT_EQ(run.err.find("--help", hint + 1), std::string::npos) << "hint twice: " << run.err;
}

TEST(VeltoHostBadInput, RefusesWithOneMessageAndStatusTwo) {
    // The numeric rows sit right at the limits of int: 2147483648 is one above the largest value
    // and -2147483649 one below the smallest. For double, -1e400 is too large in size and 1e-400
    // too close to zero, and both count as out of range. Record names are matched with their
    // letter case, so StyleFlagA is unknown while styleFlagA is a name.
    const BadInput rows[] = {
        {"no command", {}, "no command given"},
        {"unknown command", {"dimstyles"}, "unknown command 'dimstyles'"},
        {"unknown option", {"dimstyle", "--famly", "3"}, "unknown option '--famly'"},
        {"stray argument", {"dimstyle", "3"}, "unknown option '3'"},
        {"family missing", {"dimstyle", "--family"}, "--family needs a value"},
        {"family not a number",
         {"dimstyle", "--family", "three"},
         "--family needs a whole number, not 'three'"},
        {"family above int",
         {"dimstyle", "--family", "2147483648"},
         "--family '2147483648' is out of range: a whole number from -2147483648 to "
         "2147483647"},
        {"family below int",
         {"dimstyle", "--family", "-2147483649"},
         "--family '-2147483649' is out of range"},
        {"family with trailing text",
         {"dimstyle", "--family", "5x"},
         "--family needs a whole number"},
        {"family and matrix", {"dimstyle", "--matrix", "--family", "2"}, "leave out --family"},
        {"set without =", {"dimstyle", "--set", "styleFlagA"}, "--set needs NAME=VALUE"},
        {"set of an unknown name",
         {"dimstyle", "--set", "styleFlagH=true"},
         "unknown record value 'styleFlagH'"},
        {"set with a name in other case",
         {"dimstyle", "--set", "StyleFlagA=true"},
         "unknown record value 'StyleFlagA'"},
        {"flag that is no flag",
         {"dimstyle", "--set", "styleFlagA=yes"},
         "styleFlagA needs true, false, 1 or 0, not 'yes'"},
        {"code that is no whole number",
         {"dimstyle", "--set", "styleCodeB=1.5"},
         "styleCodeB needs a whole number, not '1.5'"},
        {"code beyond int",
         {"dimstyle", "--set", "styleCodeA=99999999999"},
         "styleCodeA '99999999999' is out of range: a whole number from"},
        {"value that is no number",
         {"dimstyle", "--set", "styleValueB=-1,5"},
         "styleValueB needs a number, not '-1,5'"},
        {"value beyond double",
         {"dimstyle", "--set", "styleValueC=-1e400"},
         "styleValueC '-1e400' is out of range"},
        {"value too small for double",
         {"dimstyle", "--set", "styleValueC=1e-400"},
         "styleValueC '1e-400' is out of range"},
        {"empty value", {"dimstyle", "--set", "styleValueD="}, "styleValueD needs a number"},
        {"unknown format", {"dimstyle", "--format", "yaml"}, "unknown format 'yaml'"},
        {"format missing", {"plot", "--cfg", "in", "--format"}, "--format needs a value"},
        {"plot without cfg", {"plot"}, "--cfg TEXT is required"},
        {"plot unknown option", {"plot", "--cfg", "in", "--to-flie"}, "unknown option '--to-flie'"},
        {"demo with an argument", {"demo", "--verbose"}, "unknown option '--verbose'"},
        {"key file missing",
         {"dimstyle", "--keys", "/nonexistent/velto/keys.txt"},
         "cannot open key file '/nonexistent/velto/keys.txt'"},
    };
    for (const BadInput& row : rows) {
        expectRefused(row);
    }
}

TEST(VeltoHostBadInput, MalformedKeyFileNamesItsLine) {
    const struct {
        const char* name;
        const char* contents;
        const char* message;  // after "<path>:"
    } rows[] = {
        {"one number", "1 0\r\n2\r\n", ":2: expected 'KEY METHOD-INDEX', got '2' ("},
        {"three numbers", "# keys\n\n1 0 7\n", ":3: expected 'KEY METHOD-INDEX'"},
        {"key not a number", "1 0\n2 1\nkey 2\n", ":3: KEY needs a whole number, not 'key'"},
        {"index not a number", "1 0.5\n", ":1: METHOD-INDEX needs a whole number, not '0.5'"},
        {"key beyond int", "-2147483649 0\n", ":1: KEY '-2147483649' is out of range"},
        {"index beyond int", "1 2147483648\n", ":1: METHOD-INDEX '2147483648' is out of range"},
        {"key 0", "1 0\n\n0 3\n", ":3: key 0 cannot be bound"},
        // Terminal control sequences (clear the screen, set the window title) and a
        // backslash reach the message escaped.
        {"escape sequences in a word", "1 0\n\x1b[2J\x1b]0;owned\x07 1\n",
         ":2: KEY needs a whole number, not '\\x1B[2J\\x1B]0;owned\\x07'"},
        {"escape sequences in a line",
         "\x1b[31m red\\ \x9b"
         "0m\n",
         ":1: expected 'KEY METHOD-INDEX', got '\\x1B[31m red\\x5C \\x9B0m'"},
        {"long line",
         "1 0\n1234567890123456789012345678901234567890123456789012345678901234567890"
         "12345678901 2 3\n",
         ":2: expected 'KEY METHOD-INDEX', got '12345678901234567890123456789012345678901234567890"
         "123456789012345678901234567890...'"},
    };
    for (const auto& row : rows) {
        // The file must stay in scope for both runs below, since each of them opens it by its
        // path.
        const TempFile file(row.contents);
        expectRefused({row.name, {"dimstyle", "--keys", file.path()}, row.message});
        // expectRefused keeps its run to itself, so the command runs again here. This time the
        // path and the message must be adjacent, which gives "<path>:3: ..." as one piece.
        const HostRun run = runHost({"dimstyle", "--keys", file.path()});
        EXPECT_NE(run.err.find(file.path() + row.message), std::string::npos) << run.err;
        // The newline that ends the message is allowed; other control bytes, DEL and bytes from
        // 0x80 up are not. The path is printed in the same message, so the temporary folder's name
        // has to be printable ASCII as well.
        const auto unprintable = [](char c) {
            return c != '\n' &&
                   (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F);
        };
        EXPECT_EQ(std::count_if(run.err.begin(), run.err.end(), unprintable), 0) << row.name;
    }
}

// A key file of more than 1 MiB is refused before it is read further; one of 1 MiB loads.
TEST(VeltoHostBadInput, KeyFilesAreCappedAtOneMebibyte) {
    const std::size_t mebibyte = 1 << 20;
    // One '#', mebibyte - 2 dashes and one newline make exactly 1048576 bytes. As the content is a
    // single comment, size is the only thing that could get it refused.
    const TempFile largest("#" + std::string(mebibyte - 2, '-') + "\n");
    EXPECT_EQ(runHost({"dimstyle", "--keys", largest.path()}).status, 0);
    // One dash more gives 1048577 bytes, the smallest size over the limit.
    const TempFile larger("#" + std::string(mebibyte - 1, '-') + "\n");
    expectRefused({"over 1 MiB", {"dimstyle", "--keys", larger.path()}, "is larger than 1 MiB"});
#if !defined(_WIN32)
    // This device never reports an end, so a reader that loaded the whole file before checking its
    // size would not come back. Windows has no such path, hence the condition.
    expectRefused({"endless",
                   {"dimstyle", "--keys", "/dev/zero"},
                   "key file '/dev/zero' is larger than 1 MiB"});
#endif
}

}  // namespace

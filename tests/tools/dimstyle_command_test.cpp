// velto-host dimstyle: its key-by-key output in every format, what it finds each entry
// reads, the matrix of families, record values set by name, and key files.
#include "csv.h"
#include "host_run.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using velto_test::csvColumnOf;
using velto_test::csvFields;
using velto_test::csvRows;
using velto_test::HostRun;
using velto_test::linesOf;
using velto_test::runHost;
using velto_test::TempFile;

namespace {

// The position of the CSV column id in the header of a run.
std::size_t columnOf(const HostRun& run, const std::string& id) {
    const std::size_t column = csvColumnOf(run, id);
    // A missing column gives the header's size, which this check reports by name. Most callers
    // then index their rows with at(), which throws for such a position instead of reading past
    // the end.
    EXPECT_LT(column, csvFields(linesOf(run.out).at(0)).size()) << "no column " << id;
    return column;
}

TEST(VeltoHostDimstyle, SmallKeyTableInEveryFormat) {
    // Index 1 is false for families 5 and 6, index 11 reads styleValueA, 92 has no predicate.
    const TempFile keys("7 1\n8 11  # a comment\n9 92\n");
    // The list ends with --format, so the loop below completes it by adding the name of the
    // format.
    const std::vector<std::string> common = {"dimstyle", "--keys", keys.path(),     "--family",
                                             "5",        "--set",  "styleValueA=2", "--format"};
    // The same three keys in each format. Key 8 is false although its condition holds for
    // styleValueA=2, because family 5 is among its false families. Key 9 has nothing to describe,
    // and each format shows that in its own way: "-" in text and markdown, an empty field in CSV,
    // null in JSON. CSV also quotes fields such as "5, 6" for their comma.
    const struct {
        const char* format;
        const char* expected;
    } rows[] = {
        {"text",
         "Key  Index  Reads           Record values  False families  Condition         Status      "
         "   Answer\n"
         "7    1      family          none           5, 6            true              eSuccess    "
         "   false\n"
         "8    11     record, family  styleValueA    1, 2, 5, 6      styleValueA != 0  eSuccess    "
         "   false\n"
         "9    92     -               -              -               -                 "
         "eNotAvailable  -\n"},
        {"csv",
         "key,index,reads,recordValues,falseFamilies,condition,status,answer\n"
         "7,1,family,none,\"5, 6\",true,eSuccess,false\n"
         "8,11,\"record, family\",styleValueA,\"1, 2, 5, 6\",styleValueA != 0,eSuccess,false\n"
         "9,92,,,,,eNotAvailable,\n"},
        {"json",
         "[\n"
         "  {\"key\": 7, \"index\": 1, \"reads\": \"family\", \"recordValues\": \"none\", "
         "\"falseFamilies\": \"5, 6\", \"condition\": \"true\", \"status\": \"eSuccess\", "
         "\"answer\": false},\n"
         "  {\"key\": 8, \"index\": 11, \"reads\": \"record, family\", \"recordValues\": "
         "\"styleValueA\", \"falseFamilies\": \"1, 2, 5, 6\", \"condition\": \"styleValueA != 0\", "
         "\"status\": \"eSuccess\", \"answer\": false},\n"
         "  {\"key\": 9, \"index\": 92, \"reads\": null, \"recordValues\": null, "
         "\"falseFamilies\": null, \"condition\": null, \"status\": \"eNotAvailable\", \"answer\": "
         "null}\n"
         "]\n"},
        {"markdown",
         "| Key | Index | Reads | Record values | False families | Condition | Status | Answer |\n"
         "|---|---|---|---|---|---|---|---|\n"
         "| 7 | 1 | family | none | 5, 6 | true | eSuccess | false |\n"
         "| 8 | 11 | record, family | styleValueA | 1, 2, 5, 6 | styleValueA != 0 | eSuccess | "
         "false |\n"
         "| 9 | 92 | - | - | - | - | eNotAvailable | - |\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        // A fresh copy for each format; appending to the shared list would pile the format names
        // up from row to row.
        std::vector<std::string> arguments = common;
        arguments.push_back(row.format);
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, row.expected);
    }
}

// Without --keys, key 1000 + index is bound to each method index from 0 to 92, so key 1092 belongs
// to index 92.
TEST(VeltoHostDimstyle, DefaultTableBindsEveryIndexToItsOwnKey) {
    const HostRun run = runHost({"dimstyle", "--format", "csv"});
    ASSERT_EQ(run.status, 0);
    const auto rows = csvRows(run);
    // The loop below uses plain indexing, so a wrong number of rows has to end the test here.
    ASSERT_EQ(rows.size(), 93u);
    for (int index = 0; index < 93; ++index) {
        EXPECT_EQ(rows[index][0], std::to_string(1000 + index));
        EXPECT_EQ(rows[index][1], std::to_string(index));
    }
}

// No family and no record value is given here. The three columns describe the entry itself, not
// the answer for one particular record.
TEST(VeltoHostDimstyle, FindsWhatEachEntryReadsAndItsFalseFamilies) {
    const HostRun run = runHost({"dimstyle", "--format", "csv"});
    ASSERT_EQ(run.status, 0);
    const auto rows = csvRows(run);
    ASSERT_EQ(rows.size(), 93u);
    const std::size_t reads = columnOf(run, "reads");
    const std::size_t values = columnOf(run, "recordValues");
    const std::size_t falseFamilies = columnOf(run, "falseFamilies");
    // A selection of entries for each kind of result: reading nothing, the family, the record or
    // both. "never" stands for no false family among 1 to 6. Index 47 is the narrow case, false
    // for all of these but 2. Index 92 has no predicate, so its fields are empty.
    const struct {
        int index;
        const char* reads;
        const char* values;
        const char* falseFamilies;
    } expected[] = {
        {0, "nothing", "none", "never"},
        {1, "family", "none", "5, 6"},
        {5, "record, family", "styleFlagC, styleFlagD", "5"},
        {10, "family", "none", "1, 2, 3, 4, 5"},
        {11, "record, family", "styleValueA", "1, 2, 5, 6"},
        {12, "family", "none", "1, 2, 5, 6"},
        {16, "record, family", "styleFlagE, styleFlagF", "3, 4, 6"},
        {28, "record", "styleValueB", "never"},
        {39, "nothing", "none", "never"},
        {40, "record", "styleValueC", "never"},
        {47, "family", "none", "1, 3, 4, 5, 6"},
        {52, "record, family", "styleCodeB", "6"},
        {53, "record, family", "styleCodeB", "2, 6"},
        {65, "record, family", "styleFlagA", "2, 6"},
        {70, "record, family", "styleFlagA, styleCodeA", "2, 6"},
        {77, "record, family", "styleFlagA, styleValueB, styleFlagB, styleFlagG", "2, 6"},
        {81, "record, family", "styleFlagA, styleCodeA, styleValueB, styleFlagB, styleFlagG",
         "2, 6"},
        {83, "record, family", "styleFlagB, styleCodeB, styleFlagG", "6"},
        {84, "record, family", "styleFlagB, styleValueD, styleFlagG, styleValueE", "6"},
        {86, "family", "none", "6"},
        {87, "record, family", "styleFlagB, styleFlagG", "6"},
        {92, "", "", ""},
    };
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.index);
        // The default table puts index n in row n, so the index can be used to pick the row.
        EXPECT_EQ(rows[entry.index].at(reads), entry.reads);
        EXPECT_EQ(rows[entry.index].at(values), entry.values);
        EXPECT_EQ(rows[entry.index].at(falseFamilies), entry.falseFamilies);
    }
}

// The indices that answer true in one column of the matrix.
std::set<int> trueIn(const HostRun& run, const std::string& column) {
    // Also works on the output for a single family when given its answer column, since the index
    // is the second column there too.
    const std::size_t c = columnOf(run, column);
    std::set<int> indices;
    for (const auto& row : csvRows(run)) {
        // Any other cell is passed over, including the empty one of an entry without an answer.
        if (row.at(c) == "true") {
            indices.insert(std::stoi(row.at(1)));
        }
    }
    return indices;
}

std::set<int> range(int first, int last) {
    std::set<int> indices;
    // Both ends belong to the range: range(54, 59) holds six indices. It is empty when first is
    // greater than last.
    for (int i = first; i <= last; ++i) {
        indices.insert(i);
    }
    return indices;
}

// The union of the parts; an index that occurs in several of them counts once.
std::set<int> join(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// Compares complete sets, so an index that turns true unexpectedly fails the test just like one
// that is missing. The lists agree with the false families above: index 10 is false for 1 to 5 and
// appears for family 6 only, and index 86 is false for 6 and appears for family 5 only.
TEST(VeltoHostDimstyle, MatrixFamiliesFiveAndSix) {
    // Entries that read nothing or the family only, and answer true for family 5 or 6.
    const std::set<int> plainFor5 =
        join({{0, 3, 4, 14, 19, 20, 24, 25, 26, 31, 39, 51}, range(54, 59), {64, 85, 86}});
    const std::set<int> plainFor6 = {0, 7, 10, 19, 20, 24, 25, 26, 31, 39};
    // A new record; then one for which every value condition except codeB's "none of 1, 3,
    // 4, 5, 6" and "not 4" holds.
    const std::vector<std::string> rich = {"--set", "styleFlagA=true", "--set", "styleCodeA=3",
                                           "--set", "styleValueA=1",   "--set", "styleValueB=-1.5",
                                           "--set", "styleValueC=2",   "--set", "styleFlagB=true",
                                           "--set", "styleCodeB=4"};
    // The second row shows the record at work. Index 28 reads styleValueB and joins both families
    // once that is -1.5; index 40 does the same with styleValueC at 2. For family 5, index 52
    // holds with a new record but drops out when styleCodeB is 4, and index 53 comes in instead.
    const struct {
        const char* name;
        std::vector<std::string> settings;
        std::set<int> family5, family6;
    } rows[] = {
        {"new record", {}, join({plainFor5, {6, 16, 18, 52, 62, 63}}), join({plainFor6, {5, 17}})},
        {"rich record", rich,
         join({plainFor5, {6, 16, 18, 28, 40, 53, 60, 61}, range(65, 84), {87, 88, 89}}),
         join({plainFor6, {5, 17, 28, 40}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // --matrix covers all families in one run and is refused together with --family, so no
        // family is given here.
        std::vector<std::string> arguments = {"dimstyle", "--matrix", "--format", "csv"};
        arguments.insert(arguments.end(), row.settings.begin(), row.settings.end());
        const HostRun run = runHost(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(trueIn(run, "family5"), row.family5);
        EXPECT_EQ(trueIn(run, "family6"), row.family6);
    }
}

// One column of the matrix speaks for all families outside 1 to 6. The test asks for such families
// one at a time and expects the same answers: 0 and 7 lie next to the range, -1 is negative, and
// 2147483647 is the largest int.
TEST(VeltoHostDimstyle, MatrixOtherColumnStandsForFamiliesOutsideOneToSix) {
    const HostRun matrix = runHost({"dimstyle", "--matrix", "--format", "csv"});
    ASSERT_EQ(matrix.status, 0);
    const std::set<int> other = trueIn(matrix, "other");
    for (const char* family : {"0", "-1", "7", "2147483647"}) {
        SCOPED_TRACE(family);
        const HostRun run = runHost({"dimstyle", "--family", family, "--format", "csv"});
        ASSERT_EQ(run.status, 0);
        // Collected anew for each family, so that answers from an earlier one cannot hide a
        // missing index.
        std::set<int> answeredTrue;
        for (const auto& row : csvRows(run)) {
            if (row.at(columnOf(run, "answer")) == "true") {
                answeredTrue.insert(std::stoi(row.at(1)));
            }
        }
        EXPECT_EQ(answeredTrue, other);
    }
}

// The answer for one method index with the given family and settings.
std::string answerOf(int index, const std::string& family, const std::vector<std::string>& sets) {
    std::vector<std::string> arguments = {"dimstyle", "--format", "csv", "--family", family};
    // Each setting becomes its own --set pair, in the order given. The order counts when the same
    // name is set twice.
    for (const std::string& set : sets) {
        arguments.push_back("--set");
        arguments.push_back(set);
    }
    const HostRun run = runHost(arguments);
    // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void.
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run);
    // The check of the size guards the plain indexing by method index. "no output" equals neither
    // "true" nor "false", so a failed run shows up as a readable mismatch.
    return rows.size() == 93 ? rows[index].at(columnOf(run, "answer")) : "no output";
}

TEST(VeltoHostDimstyle, SetValuesReachTheRecord) {
    // The family in each row is one for which the entry is not always false, so the record decides
    // the answer: index 11 is false for 1, 2, 5 and 6 and is asked with 3 or 0. Comparisons are
    // exact: 1e-300 is not zero, and 1 differs from 1.0000001. Negative zero and nan both count as
    // zero. In "flag set then cleared" the later setting wins.
    const struct {
        const char* name;
        int index;
        const char* family;
        std::vector<std::string> sets;
        const char* answer;
    } rows[] = {
        {"valueA tiny", 11, "3", {"styleValueA=1e-300"}, "true"},
        {"valueA negative zero", 11, "3", {"styleValueA=-0.0"}, "false"},
        {"valueA nan counts as zero", 11, "0", {"styleValueA=nan"}, "false"},
        {"valueB below zero", 77, "1", {"styleFlagA=1", "styleValueB=-1"}, "true"},
        {"valueB zero", 77, "1", {"styleFlagA=1", "styleValueB=0"}, "false"},
        {"codeA 5", 70, "1", {"styleFlagA=true", "styleCodeA=5"}, "true"},
        {"codeA 6", 70, "1", {"styleFlagA=true", "styleCodeA=6"}, "false"},
        {"codeB negative", 52, "1", {"styleCodeB=-1"}, "true"},
        {"codeB 3", 52, "1", {"styleCodeB=3"}, "false"},
        {"flags C and D", 5, "0", {"styleFlagC=true", "styleFlagD=true"}, "false"},
        {"flag C alone", 5, "0", {"styleFlagC=true"}, "true"},
        {"flag set then cleared", 65, "1", {"styleFlagA=true", "styleFlagA=false"}, "false"},
        {"valueD differs from valueE",
         84,
         "1",
         {"styleFlagG=true", "styleValueD=1", "styleValueE=1.0000001"},
         "true"},
        {"valueD equals valueE",
         84,
         "1",
         {"styleFlagG=true", "styleValueD=2.5", "styleValueE=2.5"},
         "false"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(answerOf(row.index, row.family, row.sets), row.answer);
    }
}

TEST(VeltoHostDimstyle, KeyBoundTwiceAnswersWithItsFirstBinding) {
    const TempFile keys("5 1\n6 0\n5 0\n");
    const HostRun run = runHost({"dimstyle", "--keys", keys.path(), "--family", "6"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Key  Index  Reads    Record values  False families  Condition  Status    Answer\n"
              "5    1      family   none           5, 6            true       eSuccess  false\n"
              "6    0      nothing  none           never           true       eSuccess  true\n");
    EXPECT_EQ(run.err,
              "velto-host dimstyle: note: line 3 binds key 5 again; the binding of line 1 "
              "answers\n");
}

// Index 93 is the first one past the table, and loading stops there. Key 4 names the valid index 0
// and is still described, but it was never bound and so has no answer. Keys 1 and 2 came earlier
// and keep theirs.
TEST(VeltoHostDimstyle, KeysAfterABadMethodIndexAreNotBound) {
    const TempFile keys("1 0\n2 1\n3 93\n4 0\n5 -1\n");
    const HostRun run = runHost({"dimstyle", "--keys", keys.path()});
    // Status 1 and not 2: the file itself is well formed, but loading it failed. The table is
    // printed all the same.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        "Key  Index  Reads    Record values  False families  Condition  Status         Answer\n"
        "1    0      nothing  none           never           true       eSuccess       true\n"
        "2    1      family   none           5, 6            true       eSuccess       true\n"
        "3    93     -        -              -               -          eNotAvailable  -\n"
        "4    0      nothing  none           never           true       eNotAvailable  -\n"
        "5    -1     -        -              -               -          eNotAvailable  -\n");
}

// The first file holds two bad indices, 93 and -1, and the message names just the first. Its line
// is 3 because the blank line counts.
TEST(VeltoHostDimstyle, BadMethodIndexIsNamedWithItsLine) {
    const struct {
        const char* contents;
        const char* message;
    } rows[] = {
        {"1 0\n\n3 93\n4 -1\n",
         "velto-host dimstyle: line 3 binds key 3 to method index 93, outside 0 to 92; "
         "loading the key table failed with eNotAvailable\n"},
        {"7 -1\n",
         "velto-host dimstyle: line 1 binds key 7 to method index -1, outside 0 to 92; "
         "loading the key table failed with eNotAvailable\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.contents);
        const TempFile keys(row.contents);
        const HostRun run = runHost({"dimstyle", "--keys", keys.path(), "--format", "csv"});
        EXPECT_EQ(run.status, 1);
        // The complete error text is compared, so a second message or a note would fail the test.
        EXPECT_EQ(run.err, row.message);
    }
}

// A file with nothing but a comment and a blank line is valid and binds no key. The JSON output
// must still be a complete document, hence the empty array.
TEST(VeltoHostDimstyle, EmptyKeyFileLoadsNothing) {
    const TempFile keys("# no keys\n\n");
    const HostRun run = runHost({"dimstyle", "--keys", keys.path(), "--format", "json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "[]\n");
}

}  // namespace

// The conditions that velto-host prints for the rule entries say what the library answers:
// each printed condition, with the printed false families, is evaluated over the probe records
// (or plot configurations) and families, and compared with the library's own answers.
#include "condition_expression.h"
#include "csv.h"
#include "host_run.h"

#include <dimstyle_profile.h>
#include <key_file.h>

#include <velto15.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using velto_test::ConditionExpression;
using velto_test::ConditionValue;
using velto_test::csvColumnOf;
using velto_test::csvRows;
using velto_test::HostRun;
using velto_test::runHost;

namespace {

using Record = KyDbDimStyleTableRecord;

// The record's queries by name; a condition's name is the slot of its query here.
const struct {
    // Must be spelled as the printed conditions spell it, since recordSlot compares the whole
    // name.
    const char* name;
    // Converts each result to double, so that flags, codes and values all fit the number field of
    // a ConditionValue.
    double (*read)(const Record&);
} kQueries[] = {
    {"styleFlagA", [](const Record& r) -> double { return r.styleFlagA(); }},
    {"styleCodeA", [](const Record& r) -> double { return r.styleCodeA(); }},
    {"styleValueA", [](const Record& r) -> double { return r.styleValueA(); }},
    {"styleValueB", [](const Record& r) -> double { return r.styleValueB(); }},
    {"styleFlagB", [](const Record& r) -> double { return r.styleFlagB(); }},
    {"styleCodeB", [](const Record& r) -> double { return r.styleCodeB(); }},
    {"styleValueC", [](const Record& r) -> double { return r.styleValueC(); }},
    {"styleFlagC", [](const Record& r) -> double { return r.styleFlagC(); }},
    {"styleFlagD", [](const Record& r) -> double { return r.styleFlagD(); }},
    {"styleFlagE", [](const Record& r) -> double { return r.styleFlagE(); }},
    {"styleFlagF", [](const Record& r) -> double { return r.styleFlagF(); }},
    {"styleValueD", [](const Record& r) -> double { return r.styleValueD(); }},
    {"styleFlagG", [](const Record& r) -> double { return r.styleFlagG(); }},
    {"styleValueE", [](const Record& r) -> double { return r.styleValueE(); }},
};

// Gives the position in kQueries, the same one under which readRecord stores the value, or -1 for
// a name that is not there.
int recordSlot(const std::string& name) {
    for (std::size_t q = 0; q < std::size(kQueries); ++q) {
        if (name == kQueries[q].name) {
            return static_cast<int>(q);
        }
    }
    return -1;
}

// Overwrites the numbers in place and does not resize, so values must already have one element for
// each query.
void readRecord(const Record& record, std::vector<ConditionValue>& values) {
    for (std::size_t q = 0; q < std::size(kQueries); ++q) {
        values[q].number = kQueries[q].read(record);
    }
}

// "2, 6" as {2, 6}; "never" as none; "every family" as 1 to 6 (and no other family answers).
std::set<int> familiesOf(const std::string& text) {
    std::set<int> families;
    std::istringstream in(text);
    // For "2, 6" the first read takes 2, ignore drops the comma, and the next read skips the blank
    // and takes 6. The read after that fails and ends the loop.
    for (int family = 0; in >> family; in.ignore(1)) {
        families.insert(family);
    }
    return families;
}

// Takes conditions and false families from the printed CSV, loads the library with the default
// keys, and compares both sides for the probe records. An entry should answer true when its
// condition holds and the family is not among its false ones.
TEST(VeltoHostConditions, DimstyleConditionsGiveTheLibrarysAnswers) {
    const HostRun run = runHost({"dimstyle", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run);
    ASSERT_EQ(rows.size(), 93u);
    const std::size_t conditionColumn = csvColumnOf(run, "condition");
    const std::size_t familiesColumn = csvColumnOf(run, "falseFamilies");

    velto_host::KeyTable keys = velto_host::defaultKeyTable(93);
    // Points into keys, which therefore has to outlive the pointer and keep its entries unchanged.
    RuleKeyMappingStruct* table = keys.entries.data();
    KyDmDimstyleRules rules;
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    // 0, 7 and -1 lie outside the families 1 to 6, so there the condition alone should decide.
    const int families[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    // Of seven records in a row, one runs all nine families and six run family 0 only: 15 calls
    // for each entry instead of 63.
    constexpr std::size_t kFamilyStride = 7;

    struct Entry {
        // Kept because an entry without a condition is skipped, after which the position in
        // entries no longer equals the method index.
        int index;
        std::string text;
        std::unique_ptr<ConditionExpression> condition;
        std::set<int> falseFamilies;
        // Checked once per record, so the limit of three can be passed: an entry with two
        // mismatches may still add nine on a record that runs every family.
        int mismatches;
    };
    std::vector<Entry> entries;
    Record record;
    for (int index = 0; index < 93; ++index) {
        SCOPED_TRACE("method index " + std::to_string(index));
        const std::string& text = rows[index].at(conditionColumn);
        bool answer = false;
        if (text.empty()) {
            // No condition printed: the entry answers nothing.
            EXPECT_EQ(rules.Editable(velto_host::kDefaultKeyBase + index, answer, &record),
                      Torv::eNotAvailable);
            continue;
        }
        auto condition = std::make_unique<ConditionExpression>(text, recordSlot);
        ASSERT_EQ(condition->error(), "");
        entries.push_back(
            {index, text, std::move(condition), familiesOf(rows[index].at(familiesColumn)), 0});
    }
    // Exactly one of the 93 rows has no condition.
    ASSERT_EQ(entries.size(), 92u);

    // Records outer, entries inner: each record is built and read once.
    std::vector<ConditionValue> values(std::size(kQueries));
    for (std::size_t n = 0; n < velto_host::probeRecordCount(); ++n) {
        velto_host::setProbeRecord(record, n);
        readRecord(record, values);
        // Every record with family 0; every family with every record of a stride prime to the
        // radices of the probe records, so that each value still takes every choice.
        const bool everyFamily = n % kFamilyStride == 0;
        for (Entry& entry : entries) {
            if (entry.mismatches >= 3) {
                continue;  // reported enough
            }
            // The condition does not depend on the family, so one evaluation serves the whole
            // inner loop.
            const bool holds = entry.condition->holds(values);
            for (int family : families) {
                if (family != 0 && !everyFamily) {
                    continue;
                }
                rules.setDimstyleFamily(family);
                bool answer = false;
                const Torv::ErrorStatus status =
                    rules.Editable(velto_host::kDefaultKeyBase + entry.index, answer, &record);
                // A status other than eSuccess counts as a mismatch whatever the answer. With
                // false families {2, 6} and a condition that holds, family 2 must answer false and
                // family 0 true.
                if (status != Torv::eSuccess ||
                    answer != (holds && entry.falseFamilies.count(family) == 0)) {
                    // Does not leave the test, so the remaining families and entries are still
                    // compared.
                    ADD_FAILURE() << "method index " << entry.index << ", '" << entry.text
                                  << "', false families {" << rows[entry.index].at(familiesColumn)
                                  << "}: family " << family << ", probe record " << n << " answers "
                                  << answer << " with status " << status;
                    ++entry.mismatches;
                }
            }
        }
    }
}

// Does the same for the plot rules, with ten names and both flag values, so 20 combinations for
// each condition. Only the condition column of the output is used.
TEST(VeltoHostConditions, PlotConditionsGiveTheLibrarysAnswers) {
    const HostRun run = runHost({"plot", "--cfg", "mm", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run);
    ASSERT_EQ(rows.size(), 6u);
    const std::size_t conditionColumn = csvColumnOf(run, "condition");

    velto_host::KeyTable keys = velto_host::defaultKeyTable(6);
    RuleKeyMappingStruct* table = keys.entries.data();
    WyHcRules rules;
    ASSERT_EQ(rules.LoadRules(kRuleOnState, table), Torv::eSuccess);
    // Slot 0 is the configuration text and slot 1 the flag, matching how values is filled below.
    const auto slotOf = [](const std::string& name) {
        return name == "plotCfg" ? 0 : name == "plotToFile" ? 1 : -1;
    };
    // Mixes names that match in some spelling with near misses such as "inch" and "none ". An
    // empty name would not fit here, because OnState answers it with eNullPointer and the loop
    // requires eSuccess.
    const char* const configurations[] = {"in",   "IN",   "mm", "Mm",    "None",
                                          "NONE", "inch", "m",  "none ", "x"};
    std::vector<ConditionValue> values(2);
    values[0].isText = true;
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE("method index " + std::to_string(index));
        const std::string& text = rows[index].at(conditionColumn);
        const int key = velto_host::kDefaultKeyBase + index;
        bool answer = false;
        if (text.empty()) {
            EXPECT_EQ(rules.PTFCheckBox(key, answer), Torv::eNotAvailable);
            continue;
        }
        const ConditionExpression condition(text, slotOf);
        ASSERT_EQ(condition.error(), "");
        for (const char* name : configurations) {
            for (bool toFile : {false, true}) {
                SCOPED_TRACE(std::string("plotCfg ") + name + (toFile ? ", to file" : ""));
                CString cfg(name);
                rules.setPlotCfg(cfg);
                rules.setPlotToFile(toFile);
                // The name goes in as spelled, so holds has to ignore case itself: "IN" must
                // satisfy a condition on "in", as it does in the library.
                values[0].text = name;
                values[1].number = toFile;
                const bool expected = condition.holds(values);
                // The status is required first, so that answer is compared only after a call that
                // succeeded.
                ASSERT_EQ(rules.OnState(key, answer), Torv::eSuccess);
                EXPECT_EQ(answer, expected) << "OnState, '" << text << "'";
                ASSERT_EQ(rules.PTFCheckBox(key, answer), Torv::eSuccess);
                EXPECT_EQ(answer, expected) << "PTFCheckBox, '" << text << "'";
            }
        }
    }
}

}  // namespace

// velto-host dimstyle: the answers of a dimension-style rule set for a family and a record,
// key by key or as a grid of families.
#include "commands.h"
#include "dimstyle_profile.h"
#include "key_file.h"
#include "output_table.h"
#include "record_fields.h"
#include "rule_conditions.h"
#include "status_names.h"

#include <velto15.h>

#include <map>
#include <optional>
#include <string>

namespace velto_host {

namespace {

// Builds a record, a family and a key table from the options, loads the table into a rule set and
// prints what it answers, either one row per key with a profile of its entry or a grid over the
// families. The rows are settled by firstBindings before loading, and both layouts query the same
// loaded rule set, whose family is state that has to be set before Editable is called. The status
// of loading is kept until the table has been printed, so a partly loaded table still shows its
// answers before the command ends with 1.
const char kHelp[] =
    "usage: velto-host dimstyle [--family N] [--set NAME=VALUE ...] [--keys FILE]\n"
    "                           [--matrix] [--format text|csv|json|markdown]\n"
    "\n"
    "Loads a key table into a dimension-style rule set, gives it a family and a record,\n"
    "and prints for every key what Editable answers.\n"
    "\n"
    "  --family N        the dimension family (default 0); 1 to 6 are the families the\n"
    "                    rules single out, every other value is treated alike\n"
    "  --set NAME=VALUE  one value of the record; may be given for each of the fourteen:\n"
    "                    styleFlagA styleCodeA styleValueA styleValueB styleFlagB\n"
    "                    styleCodeB styleValueC styleFlagC styleFlagD styleFlagE\n"
    "                    styleFlagF styleValueD styleFlagG styleValueE\n"
    "                    flags take true/false/1/0, codes whole numbers, values numbers;\n"
    "                    a new record has every flag false, every code 0, every value 0\n"
    "  --keys FILE       the key table: one 'KEY METHOD-INDEX' pair a line, '#' comments;\n"
    "                    by default method index i (0 to 92) is bound to key 1000 + i,\n"
    "                    velto-host's own choice of keys (a dialog binds its own)\n"
    "  --matrix          a grid of the answers for families 1 to 6 and for any other\n"
    "                    family, instead of the one family (--family does not apply)\n"
    "  --format F        text (default), csv, json or markdown\n"
    "\n"
    "Columns: the key, its method index, what the entry reads (nothing, family, record),\n"
    "which of the fourteen record values it reads, the families for which it answers\n"
    "false, its condition on the record, and Editable's status and answer. What an entry\n"
    "reads and its false families are found by querying it over all families and a set of\n"
    "probe records; the condition is the library's description of the entry, in the names\n"
    "of the record's queries (NaN counts as 0). An entry answers true exactly when its\n"
    "condition holds and the family is none of its false families. Exit status 0; 1 when\n"
    "the key table did not load; 2 for bad input.\n";

struct Options {
    int family = 0;
    // Tells an explicit --family 0 from the default 0, so that --matrix can refuse both options
    // together even then.
    bool familyGiven = false;
    bool matrix = false;
    Format format = Format::kText;
    std::optional<std::string> keyFile;
    // Starts as a new record; each --set changes one value of it while the options are read.
    KyDbDimStyleTableRecord record;
};

Options parseOptions(ArgumentCursor& args) {
    Options options;
    while (!args.done()) {
        const std::string option = args.next();
        if (option == "--family") {
            options.family = args.intValueOf(option);
            options.familyGiven = true;
        } else if (option == "--set") {
            applyRecordSetting(options.record, args.valueOf(option));
        } else if (option == "--keys") {
            options.keyFile = args.valueOf(option);
        } else if (option == "--matrix") {
            options.matrix = true;
        } else if (option == "--format") {
            options.format = parseFormat(args.valueOf(option));
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    // Tested after the loop, so the two options are refused in whichever order they are given.
    if (options.matrix && options.familyGiven) {
        throw UsageError("--matrix shows every family: leave out --family");
    }
    return options;
}

// The first line of each key; later lines that bind it again are left out of the output,
// since the first binding answers for the key.
std::vector<std::size_t> firstBindings(const KeyTable& keys, std::ostream& err) {
    std::vector<std::size_t> rows;
    std::map<int, std::size_t> seen;
    // The last entry is not a binding and is left out. Writing i + 1 < size() also copes with an
    // empty table, where size() - 1 would wrap around to a huge number.
    for (std::size_t i = 0; i + 1 < keys.entries.size(); ++i) {
        const auto [first, isNew] = seen.emplace(keys.entries[i].key, i);
        if (isNew) {
            rows.push_back(i);
        } else {
            // Goes to err, so that csv or json on out stays free of notes.
            err << "velto-host dimstyle: note: line " << keys.lines[i] << " binds key "
                << keys.entries[i].key << " again; the binding of line "
                << keys.lines[first->second] << " answers\n";
        }
    }
    return rows;
}

// "line L binds key K to method index I, outside 0 to 92; " for the first pair of keys whose
// method index names no entry, which is where loading stops; empty when there is none.
std::string unknownIndexNote(const KeyTable& keys) {
    // Goes through every pair in table order, repeated keys included, and not just the rows that
    // are printed.
    for (std::size_t i = 0; i + 1 < keys.entries.size(); ++i) {
        const RuleKeyMappingStruct& entry = keys.entries[i];
        if (entry.methodIndex < 0 || entry.methodIndex >= kDimstyleEntryCount) {
            // The text ends in "; " so that the caller can put it in front of its message without
            // a test. With 93 entries, index 93 is the first one reported as outside 0 to 92.
            return "line " + std::to_string(keys.lines[i]) + " binds key " +
                   std::to_string(entry.key) + " to method index " +
                   std::to_string(entry.methodIndex) + ", outside 0 to " +
                   std::to_string(kDimstyleEntryCount - 1) + "; ";
        }
    }
    return "";
}

Cell answerCell(Torv::ErrorStatus status, bool answer) {
    // The answer means something only after success. A failed query gives a missing cell, so a key
    // that was not bound doesn't look like one that is locked.
    return status == Torv::eSuccess ? Cell::boolean(answer) : Cell::missing();
}

// The condition text of an entry, missing for one without a description.
Cell conditionCell(const std::string& condition) {
    return condition.empty() ? Cell::missing() : Cell::text(condition);
}

Table keyTable(KyDmDimstyleRules& rules, const Options& options, const KeyTable& keys,
               const std::vector<std::size_t>& rows) {
    // Built in row order, because dimstyleProfiles returns one profile per index in the order
    // given; that is what lets profiles[i] belong to rows[i] below.
    std::vector<int> indices;
    for (std::size_t row : rows) {
        indices.push_back(keys.entries[row].methodIndex);
    }
    // Asked for in one call since profiling goes through the whole set of probe records, and one
    // pass serves all the entries. An index outside the range gets a blank profile.
    const std::vector<EntryProfile> profiles = dimstyleProfiles(indices);
    Table table;
    table.columns = {{"key", "Key"},
                     {"index", "Index"},
                     {"reads", "Reads"},
                     {"recordValues", "Record values"},
                     {"falseFamilies", "False families"},
                     {"condition", "Condition"},
                     {"status", "Status"},
                     {"answer", "Answer"}};
    // Set once, as it holds for every row; the profiling above used a rule set of its own and left
    // this one alone.
    rules.setDimstyleFamily(options.family);
    // A copy, since the options are const and Editable takes a pointer to a record it could
    // change.
    KyDbDimStyleTableRecord record = options.record;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RuleKeyMappingStruct& entry = keys.entries[rows[i]];
        const EntryProfile& profile = profiles[i];
        bool answer = false;
        // Asks by key, as a dialog would, so the status shows whether the key was really bound.
        // The profile and the condition are looked up by method index and can be present even
        // where this query fails.
        const Torv::ErrorStatus status = rules.Editable(entry.key, answer, &record);
        // The cells must follow the order of the columns above. Without an answering entry the
        // three profile texts would be empty strings, so missing cells take their place.
        table.rows.push_back(
            {Cell::number(entry.key), Cell::number(entry.methodIndex),
             profile.answers ? Cell::text(readsText(profile)) : Cell::missing(),
             profile.answers ? Cell::text(recordValuesText(profile)) : Cell::missing(),
             profile.answers ? Cell::text(falseFamiliesText(profile)) : Cell::missing(),
             conditionCell(dimstyleConditionText(entry.methodIndex)),
             Cell::text(statusName(status)), answerCell(status, answer)});
    }
    return table;
}

Table matrixTable(KyDmDimstyleRules& rules, const Options& options, const KeyTable& keys,
                  const std::vector<std::size_t>& rows) {
    Table table;
    table.columns = {{"key", "Key"}, {"index", "Index"}};
    // One column per family and then "other": the rows below must fill them in the same order.
    for (int family = kFirstFamily; family <= kLastFamily; ++family) {
        table.columns.push_back({"family" + std::to_string(family), std::to_string(family)});
    }
    table.columns.push_back({"other", "Other"});
    KyDbDimStyleTableRecord record = options.record;
    for (std::size_t row : rows) {
        const RuleKeyMappingStruct& entry = keys.entries[row];
        std::vector<Cell> cells = {Cell::number(entry.key), Cell::number(entry.methodIndex)};
        // Runs one step past the last family. With families 1 to 6, the pass for 7 asks with
        // kOtherFamily and fills the "other" column, so each row gets two cells and seven answers.
        for (int family = kFirstFamily; family <= kLastFamily + 1; ++family) {
            // Changes the state of the shared rule set and leaves it at kOtherFamily after each
            // row. No later code depends on it, since run builds only one of the two tables.
            rules.setDimstyleFamily(family <= kLastFamily ? family : kOtherFamily);
            bool answer = false;
            const Torv::ErrorStatus status = rules.Editable(entry.key, answer, &record);
            cells.push_back(answerCell(status, answer));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

int run(ArgumentCursor& args, std::ostream& out, std::ostream& err) {
    const Options options = parseOptions(args);
    // Without --keys, each method index of the rule set is bound once, so the output covers all
    // entries.
    KeyTable keys =
        options.keyFile ? readKeyFile(*options.keyFile) : defaultKeyTable(kDimstyleEntryCount);
    const std::vector<std::size_t> rows = firstBindings(keys, err);

    KyDmDimstyleRules rules;
    // Points into keys, which is neither changed nor resized after this.
    RuleKeyMappingStruct* table = keys.entries.data();
    // The result is only stored here; returning at once would hide the keys bound before loading
    // stopped.
    const Torv::ErrorStatus loaded = rules.LoadRules(kRuleEditable, table);
    writeTable(out,
               options.matrix ? matrixTable(rules, options, keys, rows)
                              : keyTable(rules, options, keys, rows),
               options.format);
    // The note names the pair that stopped loading if an index is out of range. If loading failed
    // for another reason, the note is empty and the status name alone explains it.
    if (loaded != Torv::eSuccess) {
        // The pairs before the failing one stay bound; the rows above show which answer.
        err << "velto-host dimstyle: " << unknownIndexNote(keys)
            << "loading the key table failed with " << statusName(loaded) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// run and kHelp are the ones in the anonymous namespace above, which is why other subcommands can
// use the same two names without a clash.
const Command kDimstyleCommand = {"dimstyle", "what a dimension-style rule set answers, key by key",
                                  kHelp, run};

}  // namespace velto_host

// velto-host plot: the six plot entries through OnState and PTFCheckBox.
#include "commands.h"
#include "key_file.h"
#include "output_table.h"
#include "rule_conditions.h"
#include "status_names.h"

#include <velto15.h>

#include <optional>
#include <string>

namespace velto_host {

namespace {

// Shows what a plot rule set answers, one row for each plot method index. run parses the options,
// loads a key table into the rule set, gives it the configuration and the plot-to-file flag, then
// puts both queries to every key and prints the collected table. Bad options throw UsageError
// before the rule set exists, and a failed load returns 1 before anything is written to out.
constexpr int kPlotEntryCount = 6;  // method indices 0 to 5

const char kHelp[] =
    "usage: velto-host plot --cfg TEXT [--to-file] [--format text|csv|json|markdown]\n"
    "\n"
    "Loads the six plot method indices (0 to 5, bound to keys 1000 to 1005, velto-host's\n"
    "own choice of keys) into a plot rule set, gives it a plot configuration and the\n"
    "plot-to-file flag, and prints for every key its condition (from the library's\n"
    "description of the entry; names compare over their whole length, letter case\n"
    "ignored) and what OnState and PTFCheckBox answer. OnState answers eNullPointer while\n"
    "the configuration is empty.\n"
    "\n"
    "  --cfg TEXT   the plot configuration name (may be empty: --cfg \"\")\n"
    "  --to-file    set the plot-to-file flag (default: not set)\n"
    "  --format F   text (default), csv, json or markdown\n"
    "\n"
    "Exit status 0; 1 when the key table did not load; 2 for bad input.\n";

struct Options {
    // Optional, so that an empty name given with --cfg "" is told apart from no --cfg at all,
    // which parseOptions refuses.
    std::optional<std::string> cfg;
    bool toFile = false;
    Format format = Format::kText;
};

// When --cfg or --format is repeated, the last one wins.
Options parseOptions(ArgumentCursor& args) {
    Options options;
    while (!args.done()) {
        const std::string option = args.next();
        if (option == "--cfg") {
            options.cfg = args.valueOf(option);
        } else if (option == "--to-file") {
            options.toFile = true;
        } else if (option == "--format") {
            options.format = parseFormat(args.valueOf(option));
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!options.cfg) {
        throw UsageError("--cfg TEXT is required");
    }
    return options;
}

// Adds two cells, a status and its answer, to match a pair of columns in run. The answer counts
// only with eSuccess; otherwise its cell is missing, so the false that run starts from is not
// shown as an answer.
void addAnswer(std::vector<Cell>& cells, Torv::ErrorStatus status, bool answer) {
    cells.push_back(Cell::text(statusName(status)));
    cells.push_back(status == Torv::eSuccess ? Cell::boolean(answer) : Cell::missing());
}

int run(ArgumentCursor& args, std::ostream& out, std::ostream& err) {
    const Options options = parseOptions(args);
    KeyTable keys = defaultKeyTable(kPlotEntryCount);
    // Points into storage owned by keys, which is declared before rules and so is destroyed after
    // it.
    RuleKeyMappingStruct* keyTable = keys.entries.data();
    WyHcRules rules;
    const Torv::ErrorStatus loaded = rules.LoadRules(kRuleOnState, keyTable);
    if (loaded != Torv::eSuccess) {
        err << "velto-host plot: loading the key table failed with " << statusName(loaded) << "\n";
        return 1;
    }
    // parseOptions throws when cfg holds no value, so it can be dereferenced here.
    CString cfg(options.cfg->c_str());
    rules.setPlotCfg(cfg);
    rules.setPlotToFile(options.toFile);

    Table table;
    // The cells of a row are pushed in this order: three at once, then two from each addAnswer
    // call.
    table.columns = {{"key", "Key"},
                     {"index", "Index"},
                     {"condition", "Condition"},
                     {"onStateStatus", "OnState status"},
                     {"onState", "OnState"},
                     {"ptfCheckBoxStatus", "PTFCheckBox status"},
                     {"ptfCheckBox", "PTFCheckBox"}};
    for (int index = 0; index < kPlotEntryCount; ++index) {
        const int key = kDefaultKeyBase + index;
        const std::string condition = plotConditionText(index);
        std::vector<Cell> cells = {Cell::number(key), Cell::number(index),
                                   condition.empty() ? Cell::missing() : Cell::text(condition)};
        bool onState = false;
        const Torv::ErrorStatus onStateStatus = rules.OnState(key, onState);
        addAnswer(cells, onStateStatus, onState);
        bool plotToFile = false;
        const Torv::ErrorStatus plotToFileStatus = rules.PTFCheckBox(key, plotToFile);
        addAnswer(cells, plotToFileStatus, plotToFile);
        table.rows.push_back(std::move(cells));
    }
    writeTable(out, table, options.format);
    // A query that answers an error does not change the exit status; the error stands in its row.
    return 0;
}

}  // namespace

const Command kPlotCommand = {"plot", "what a plot rule set answers for a plot configuration",
                              kHelp, run};

}  // namespace velto_host

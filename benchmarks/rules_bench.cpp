// Rule queries and loading against the plain design (a std::map of heap rules) and the limit
// (a direct array of predicates indexed by key, then the indirect call).
#include <benchmark/benchmark.h>

#include <velto15/dimstyle_rules.h>
#include <velto15/plot_rules.h>
#include <velto15/rules.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "inputs.h"
#include "rules/dimstyle_rule_methods.h"
#include "rules/plot_rule_methods.h"

namespace {

// Dialog control identifiers: 93 keys between 1001 and 1300 with irregular gaps.
constexpr int kFirstKey = 1001;
constexpr int kKeySpan = 300;
constexpr int kKeyCount = 93;

// The dialog's keys in the order its key table lists them (not sorted).
std::vector<int> dialogKeys() {
    std::vector<int> span(kKeySpan);
    std::iota(span.begin(), span.end(), kFirstKey);
    std::shuffle(span.begin(), span.end(), bench::generator());
    span.resize(kKeyCount);
    return span;
}

const std::vector<int>& keys() {
    static const std::vector<int> k = dialogKeys();
    return k;
}

// The key table: key i bound to method index i modulo methodsWithPredicate, ended by key 0.
std::vector<RuleKeyMappingStruct> keyTable(int methodsWithPredicate) {
    std::vector<RuleKeyMappingStruct> table;
    for (int i = 0; i < kKeyCount; ++i) {
        table.push_back({keys()[static_cast<std::size_t>(i)], i % methodsWithPredicate});
    }
    table.push_back({0, 0});
    return table;
}

// kInputCount queries, each of a bound key drawn at random.
std::vector<int> queryOrder() {
    std::uniform_int_distribution<int> pick(0, kKeyCount - 1);
    std::vector<int> order(bench::kInputCount);
    for (int& key : order) {
        key = keys()[static_cast<std::size_t>(pick(bench::generator()))];
    }
    return order;
}

const std::vector<int>& queries() {
    static const std::vector<int> q = queryOrder();
    return q;
}

// The timed loop of a query benchmark: query(key, answer) of keys drawn from queries(), and
// the allocations per query.
template <typename Query>
void timeQueries(benchmark::State& state, const Query& query) {
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        bool answer;
        benchmark::DoNotOptimize(query(queries()[bench::nextInput(i)], answer));
        benchmark::DoNotOptimize(answer);
    }
    allocations.report(state);
}

// The plain design: an ordered map from key to one heap rule per key.
class MapRuleTable {
  public:
    MapRuleTable() = default;
    MapRuleTable(const MapRuleTable&) = delete;
    MapRuleTable& operator=(const MapRuleTable&) = delete;
    ~MapRuleTable() {
        for (auto& entry : rules_) {
            delete entry.second;
        }
    }

    Torv::ErrorStatus load(int type, const RuleMethodMappingStruct* methods, int methodCount,
                           const RuleKeyMappingStruct* keys) {
        for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
            const int index = pair->methodIndex;
            if (index < 0 || index >= methodCount || methods[index].methodIndex != index) {
                return Torv::eNotAvailable;
            }
            auto* rule = new KyDmRule(type, methods[index].method);
            if (!rules_.emplace(pair->key, rule).second) {
                delete rule;
            }
        }
        return Torv::eSuccess;
    }

    Torv::ErrorStatus check(int type, int key, bool& result) const {
        const auto entry = rules_.find(key);
        if (entry == rules_.end() || entry->second->type() != type ||
            !entry->second->isImplemented()) {
            return Torv::eNotAvailable;
        }
        return entry->second->method()(result);
    }

  private:
    std::map<int, KyDmRule*> rules_;
};

// The limit: the predicate of every key in an array indexed by key.
class DirectIndex {
  public:
    DirectIndex(const RuleMethodMappingStruct* methods, const RuleKeyMappingStruct* keys)
        : predicates_(kKeySpan, nullptr) {
        for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
            predicates_[static_cast<std::size_t>(pair->key - kFirstKey)] =
                methods[pair->methodIndex].method;
        }
    }
    Torv::ErrorStatus call(int key, bool& result) const {
        return predicates_[static_cast<std::size_t>(key - kFirstKey)](result);
    }

  private:
    std::vector<RuleMethod> predicates_;
};

// A record whose values lead the predicates down different paths.
KyDbDimStyleTableRecord& styleRecord() {
    static KyDbDimStyleTableRecord record = [] {
        KyDbDimStyleTableRecord r;
        r.setStyleFlagA(true);
        r.setStyleCodeA(3);
        r.setStyleValueA(0.18);
        r.setStyleValueB(-1.0);
        r.setStyleFlagC(true);
        r.setStyleCodeB(4);
        r.setStyleValueC(2.5);
        r.setStyleFlagG(true);
        return r;
    }();
    return record;
}

constexpr int kDimstyleFamily = 2;
constexpr int kDimstylePredicates = kDimstyleRuleMethodCount - 1;  // the last entry has none

// A loaded dimension-style rule set that is current for the predicates.
struct DimstyleDialog {
    DimstyleDialog() : table(keyTable(kDimstylePredicates)) {
        RuleKeyMappingStruct* first = table.data();
        loadStatus = rules.LoadRules(kRuleEditable, first);
        rules.setDimstyleFamily(kDimstyleFamily);
        rules.setDimstyleData(&styleRecord());
        gpCurrentDimstyleRules = &rules;
    }
    // True when every query is answered, so that the loop measures the full path.
    bool answersAll() {
        bool answer = false;
        for (int key : queries()) {
            if (rules.Editable(key, answer, &styleRecord()) != Torv::eSuccess) {
                return false;
            }
        }
        return loadStatus == Torv::eSuccess;
    }
    std::vector<RuleKeyMappingStruct> table;
    KyDmDimstyleRules rules;
    Torv::ErrorStatus loadStatus;
};

void Editable_velto(benchmark::State& state) {
    DimstyleDialog dialog;
    if (!dialog.answersAll()) {
        state.SkipWithError("a query was not answered");
        return;
    }
    KyDbDimStyleTableRecord* record = &styleRecord();
    timeQueries(state,
                [&](int key, bool& answer) { return dialog.rules.Editable(key, answer, record); });
}
BENCHMARK(Editable_velto)->Name("Editable/velto");

void Editable_map(benchmark::State& state) {
    DimstyleDialog dialog;
    MapRuleTable map;
    if (map.load(kRuleEditable, gDimstyleRuleMethods, kDimstyleRuleMethodCount,
                 dialog.table.data()) != Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state, [&](int key, bool& answer) {
        // As Editable: make the rule set current, then check.
        gpCurrentDimstyleRules = &dialog.rules;
        return map.check(kRuleEditable, key, answer);
    });
}
BENCHMARK(Editable_map)->Name("Editable/std_map");

void Editable_directIndex(benchmark::State& state) {
    DimstyleDialog dialog;
    const DirectIndex direct(gDimstyleRuleMethods, dialog.table.data());
    timeQueries(state, [&](int key, bool& answer) { return direct.call(key, answer); });
}
BENCHMARK(Editable_directIndex)->Name("Editable/direct_index");

// The bare lookup: check of a rule table whose predicates only answer, so that the cost of
// finding the rule is not hidden behind the work of the predicates. Four predicates, so that
// the indirect call cannot be predicted either.
template <bool Answer, Torv::ErrorStatus Status>
Torv::ErrorStatus answerOnly(bool& answer) {
    answer = Answer;
    return Status;
}
constexpr int kBareMethodCount = 5;
constexpr int kBarePredicates = kBareMethodCount - 1;
const RuleMethodMappingStruct kBareMethods[kBareMethodCount] = {
    {0, answerOnly<true, Torv::eSuccess>},
    {1, answerOnly<false, Torv::eSuccess>},
    {2, answerOnly<true, Torv::eNotAvailable>},
    {3, answerOnly<false, Torv::eNotAvailable>},
    {4, nullptr},
};

class BareRules : public KyDmRules {
  public:
    Torv::ErrorStatus load(std::vector<RuleKeyMappingStruct>& table) {
        const RuleMethodMappingStruct* methods = kBareMethods;
        RuleKeyMappingStruct* keys = table.data();
        return LoadRules(kRuleEditable, methods, kBareMethodCount, keys);
    }
};

void Check_velto(benchmark::State& state) {
    std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    BareRules rules;
    if (rules.load(table) != Torv::eSuccess) {
        state.SkipWithError("the rules did not load");
        return;
    }
    timeQueries(state,
                [&](int key, bool& answer) { return rules.check(kRuleEditable, key, answer); });
}
BENCHMARK(Check_velto)->Name("check/velto");

void Check_map(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    MapRuleTable map;
    if (map.load(kRuleEditable, kBareMethods, kBareMethodCount, table.data()) != Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state,
                [&](int key, bool& answer) { return map.check(kRuleEditable, key, answer); });
}
BENCHMARK(Check_map)->Name("check/std_map");

void Check_directIndex(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    const DirectIndex direct(kBareMethods, table.data());
    timeQueries(state, [&](int key, bool& answer) { return direct.call(key, answer); });
}
BENCHMARK(Check_directIndex)->Name("check/direct_index");

constexpr int kPlotPredicates = kHcRuleMethodCount - 1;

// A loaded plot rule set with a configuration name and the plot-to-file flag set.
struct PlotDialog {
    PlotDialog() : table(keyTable(kPlotPredicates)) {
        RuleKeyMappingStruct* first = table.data();
        loadStatus = rules.LoadRules(kRuleOnState, first);
        CString cfg("MM");
        rules.setPlotCfg(cfg);
        rules.setPlotToFile(true);
        gpCurrentHcRules = &rules;
    }
    bool answersAll() {
        bool answer = false;
        for (int key : queries()) {
            if (rules.OnState(key, answer) != Torv::eSuccess ||
                rules.PTFCheckBox(key, answer) != Torv::eSuccess) {
                return false;
            }
        }
        return loadStatus == Torv::eSuccess;
    }
    std::vector<RuleKeyMappingStruct> table;
    WyHcRules rules;
    Torv::ErrorStatus loadStatus;
};

template <Torv::ErrorStatus (WyHcRules::*Query)(int, bool&)>
void PlotQuery_velto(benchmark::State& state) {
    PlotDialog dialog;
    if (!dialog.answersAll()) {
        state.SkipWithError("a query was not answered");
        return;
    }
    timeQueries(state, [&](int key, bool& answer) { return (dialog.rules.*Query)(key, answer); });
}
BENCHMARK_TEMPLATE(PlotQuery_velto, &WyHcRules::OnState)->Name("OnState/velto");
BENCHMARK_TEMPLATE(PlotQuery_velto, &WyHcRules::PTFCheckBox)->Name("PTFCheckBox/velto");

void PlotQuery_map(benchmark::State& state) {
    PlotDialog dialog;
    MapRuleTable map;
    if (map.load(kRuleOnState, gHcRuleMethods, kHcRuleMethodCount, dialog.table.data()) !=
        Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state, [&](int key, bool& answer) {
        gpCurrentHcRules = &dialog.rules;
        return map.check(kRuleOnState, key, answer);
    });
}
BENCHMARK(PlotQuery_map)->Name("OnState/std_map");
BENCHMARK(PlotQuery_map)->Name("PTFCheckBox/std_map");

void PlotQuery_directIndex(benchmark::State& state) {
    PlotDialog dialog;
    const DirectIndex direct(gHcRuleMethods, dialog.table.data());
    timeQueries(state, [&](int key, bool& answer) { return direct.call(key, answer); });
}
BENCHMARK(PlotQuery_directIndex)->Name("OnState/direct_index");
BENCHMARK(PlotQuery_directIndex)->Name("PTFCheckBox/direct_index");

// Loading: a new rule set, one load of the 93-key table, and its destruction.
void LoadRules_velto(benchmark::State& state) {
    std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    AllocationCounter allocations;
    for (auto _ : state) {
        KyDmDimstyleRules rules;
        RuleKeyMappingStruct* first = table.data();
        benchmark::DoNotOptimize(rules.LoadRules(kRuleEditable, first));
        benchmark::DoNotOptimize(rules);
    }
    allocations.report(state);
}
BENCHMARK(LoadRules_velto)->Name("LoadRules/velto");

// The same pairs, their method indices checked, into a vector reserved for them, stably
// sorted by key, the first binding of each key kept.
void LoadRules_sortedVector(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    AllocationCounter allocations;
    for (auto _ : state) {
        std::size_t count = 0;
        while (table[count].key != 0) {
            ++count;
        }
        std::vector<std::pair<int, KyDmRule>> rules;
        rules.reserve(count);
        for (const RuleKeyMappingStruct* pair = table.data(); pair->key != 0; ++pair) {
            const int index = pair->methodIndex;
            if (index < 0 || index >= kDimstyleRuleMethodCount ||
                gDimstyleRuleMethods[index].methodIndex != index) {
                break;
            }
            rules.emplace_back(pair->key,
                               KyDmRule(kRuleEditable, gDimstyleRuleMethods[index].method));
        }
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(rules.begin(), rules.end(), byKey);
        const auto sameKey = [](const auto& a, const auto& b) { return a.first == b.first; };
        rules.erase(std::unique(rules.begin(), rules.end(), sameKey), rules.end());
        benchmark::DoNotOptimize(rules.data());
    }
    allocations.report(state);
}
BENCHMARK(LoadRules_sortedVector)->Name("LoadRules/sorted_vector");

void LoadRules_map(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    AllocationCounter allocations;
    for (auto _ : state) {
        MapRuleTable map;
        benchmark::DoNotOptimize(
            map.load(kRuleEditable, gDimstyleRuleMethods, kDimstyleRuleMethodCount, table.data()));
    }
    allocations.report(state);
}
BENCHMARK(LoadRules_map)->Name("LoadRules/std_map");

}  // namespace

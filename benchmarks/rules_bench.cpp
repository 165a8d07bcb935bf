// Rule queries and loading against the plain design (a std::map of heap rules) and the limit
// (a direct array of predicates indexed by key, then the indirect call).
#include <benchmark/benchmark.h>

#include <kyhost/dimstyle_record.h>
#include <velto15/dimstyle_rules.h>
#include <velto15/plot_rules.h>
#include <velto15/rules.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "heap_bytes.h"
#include "inputs.h"
#include "rule_designs.h"
#include "rules/dimstyle_description.h"
#include "rules/dimstyle_rule_methods.h"
#include "rules/plot_rule_methods.h"
#include "support/branch_hints.h"

using velto_bench::AllocationCounter;

namespace {

using velto_bench::DirectIndex;
using velto_bench::MapRuleTable;
using velto_bench::styleRecord;

// Dialog control identifiers: 93 keys between 1001 and 1300 with irregular gaps.
constexpr int kFirstKey = 1001;
constexpr int kKeySpan = 300;
constexpr int kKeyCount = 93;

// The dialog's keys in the order its key table lists them (not sorted).
std::vector<int> dialogKeys() {
    std::vector<int> span(kKeySpan);
    std::iota(span.begin(), span.end(), kFirstKey);
    std::shuffle(span.begin(), span.end(), velto_bench::generator());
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

// The orders in which a benchmark asks its keys.
enum class Order {
    kRandom,  // bound keys drawn at random: nothing for the processor to learn
    kDialog,  // a dialog asking every key in table order, again and again
};

// kInputCount queries of bound keys in the given order.
std::vector<int> queryOrder(Order order) {
    std::uniform_int_distribution<int> pick(0, kKeyCount - 1);
    std::vector<int> sequence(velto_bench::kInputCount);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const std::size_t k = order == Order::kRandom
                                  ? static_cast<std::size_t>(pick(velto_bench::generator()))
                                  : i % static_cast<std::size_t>(kKeyCount);
        sequence[i] = keys()[k];
    }
    return sequence;
}

const std::vector<int>& queries(Order order) {
    static const std::vector<int> random = queryOrder(Order::kRandom);
    static const std::vector<int> dialog = queryOrder(Order::kDialog);
    return order == Order::kRandom ? random : dialog;
}

// The timed loop of a query benchmark: query(key, answer) of keys in the given order, and
// the allocations per query.
template <typename Query>
void timeQueries(benchmark::State& state, Order order, const Query& query) {
    const std::vector<int>& sequence = queries(order);
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        bool answer;
        benchmark::DoNotOptimize(query(sequence[velto_bench::nextInput(i)], answer));
        benchmark::DoNotOptimize(answer);
    }
    allocations.report(state);
}

constexpr int kDimstyleFamily = 2;
constexpr int kDimstylePredicates =
    velto_detail::kDimstyleRuleMethodCount - 1;  // the last entry has none

// A loaded dimension-style rule set that is current for the predicates.
struct DimstyleDialog {
    DimstyleDialog() : table(keyTable(kDimstylePredicates)) {
        RuleKeyMappingStruct* first = table.data();
        loadStatus = rules.LoadRules(kRuleEditable, first);
        rules.setDimstyleFamily(kDimstyleFamily);
        rules.setDimstyleData(&styleRecord());
        gpCurrentDimstyleRules = &rules;
    }
    // True when every key is answered, so that the loop measures the full path.
    bool answersAll() {
        bool answer = false;
        for (int key : keys()) {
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

void Editable_velto(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    if (!dialog.answersAll()) {
        state.SkipWithError("a query was not answered");
        return;
    }
    KyDbDimStyleTableRecord* record = &styleRecord();
    timeQueries(state, order,
                [&](int key, bool& answer) { return dialog.rules.Editable(key, answer, record); });
}

void Editable_map(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    MapRuleTable map;
    if (map.load(kRuleEditable, velto_detail::gDimstyleRuleMethods,
                 velto_detail::kDimstyleRuleMethodCount, dialog.table.data()) != Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state, order, [&](int key, bool& answer) {
        // As Editable: make the rule set current, then check.
        gpCurrentDimstyleRules = &dialog.rules;
        return map.check(kRuleEditable, key, answer);
    });
}

void Editable_directIndex(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    const DirectIndex direct(velto_detail::gDimstyleRuleMethods, dialog.table.data(), kFirstKey,
                             kKeySpan);
    timeQueries(state, order, [&](int key, bool& answer) { return direct.call(key, answer); });
}

// The floor of a described query: the description of every key in an array indexed by key,
// answered without any check (no current rule set, no record test, no type or key test).
void Editable_describedFloor(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    std::vector<velto_detail::RuleDescription> described(kKeySpan);
    for (const RuleKeyMappingStruct* pair = dialog.table.data(); pair->key != 0; ++pair) {
        described[static_cast<std::size_t>(pair->key - kFirstKey)] =
            velto_detail::kDimstyleDescriptions[pair->methodIndex];
    }
    const KyDbDimStyleTableRecord& record = styleRecord();
    timeQueries(state, order, [&](int key, bool& answer) {
        answer = velto_detail::describedAnswer(described[static_cast<std::size_t>(key - kFirstKey)],
                                               kDimstyleFamily, record);
        return Torv::eSuccess;
    });
}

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

void Check_velto(benchmark::State& state, Order order) {
    std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    BareRules rules;
    if (rules.load(table) != Torv::eSuccess) {
        state.SkipWithError("the rules did not load");
        return;
    }
    timeQueries(state, order,
                [&](int key, bool& answer) { return rules.check(kRuleEditable, key, answer); });
}

void Check_map(benchmark::State& state, Order order) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    MapRuleTable map;
    if (map.load(kRuleEditable, kBareMethods, kBareMethodCount, table.data()) != Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state, order,
                [&](int key, bool& answer) { return map.check(kRuleEditable, key, answer); });
}

void Check_directIndex(benchmark::State& state, Order order) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    const DirectIndex direct(kBareMethods, table.data(), kFirstKey, kKeySpan);
    timeQueries(state, order, [&](int key, bool& answer) { return direct.call(key, answer); });
}

// The limit as a host meets it: the direct index reached through one call that is not
// inlined, as a call of an exported function is not.
VELTO_NOINLINE Torv::ErrorStatus callOutOfLine(const DirectIndex& direct, int key, bool& answer) {
    return direct.call(key, answer);
}

void Check_directIndexCall(benchmark::State& state, Order order) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kBarePredicates);
    const DirectIndex direct(kBareMethods, table.data(), kFirstKey, kKeySpan);
    timeQueries(state, order,
                [&](int key, bool& answer) { return callOutOfLine(direct, key, answer); });
}

constexpr int kPlotPredicates = velto_detail::kHcRuleMethodCount - 1;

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
        for (int key : keys()) {
            if (rules.OnState(key, answer) != Torv::eSuccess ||
                rules.PTFCheckBox(key, answer) != Torv::eSuccess) {
                return false;
            }
        }
        return loadStatus == Torv::eSuccess;
    }
    // The steps of the query before its rule is found: make the rule set current and, for
    // OnState only, refuse an empty plot configuration.
    template <bool TestsCfg>
    bool begin() {
        gpCurrentHcRules = &rules;
        return !TestsCfg || rules.plotCfg().GetLength() != 0;
    }
    std::vector<RuleKeyMappingStruct> table;
    WyHcRules rules;
    Torv::ErrorStatus loadStatus;
};

template <Torv::ErrorStatus (WyHcRules::*Query)(int, bool&)>
void PlotQuery_velto(benchmark::State& state, Order order) {
    PlotDialog dialog;
    if (!dialog.answersAll()) {
        state.SkipWithError("a query was not answered");
        return;
    }
    timeQueries(state, order,
                [&](int key, bool& answer) { return (dialog.rules.*Query)(key, answer); });
}

// The baselines do the steps of OnState (TestsCfg) or PTFCheckBox before their lookup.
template <bool TestsCfg>
void PlotQuery_map(benchmark::State& state, Order order) {
    PlotDialog dialog;
    MapRuleTable map;
    if (map.load(kRuleOnState, velto_detail::gHcRuleMethods, velto_detail::kHcRuleMethodCount,
                 dialog.table.data()) != Torv::eSuccess) {
        state.SkipWithError("the map did not load");
        return;
    }
    timeQueries(state, order, [&](int key, bool& answer) {
        if (!dialog.begin<TestsCfg>()) {
            return Torv::eNullPointer;
        }
        return map.check(kRuleOnState, key, answer);
    });
}

template <bool TestsCfg>
void PlotQuery_directIndex(benchmark::State& state, Order order) {
    PlotDialog dialog;
    const DirectIndex direct(velto_detail::gHcRuleMethods, dialog.table.data(), kFirstKey,
                             kKeySpan);
    timeQueries(state, order, [&](int key, bool& answer) {
        if (!dialog.begin<TestsCfg>()) {
            return Torv::eNullPointer;
        }
        return direct.call(key, answer);
    });
}

// Every query benchmark in both orders, named <query>.<order>/<implementation>.
int registerQueries() {
    using Run = void (*)(benchmark::State&, Order);
    const char* const implementations[] = {"velto", "std_map", "direct_index", "described_floor",
                                           "direct_index_call"};
    constexpr int kImplementations = sizeof(implementations) / sizeof(implementations[0]);
    const struct {
        const char* name;
        Run runs[kImplementations];  // in the order of implementations; null where a query has none
    } queries[] = {
        {"Editable", {Editable_velto, Editable_map, Editable_directIndex, Editable_describedFloor}},
        {"check", {Check_velto, Check_map, Check_directIndex, nullptr, Check_directIndexCall}},
        {"OnState",
         {PlotQuery_velto<&WyHcRules::OnState>, PlotQuery_map<true>, PlotQuery_directIndex<true>}},
        {"PTFCheckBox",
         {PlotQuery_velto<&WyHcRules::PTFCheckBox>, PlotQuery_map<false>,
          PlotQuery_directIndex<false>}},
    };
    const struct {
        const char* name;
        Order order;
    } orders[] = {{"random", Order::kRandom}, {"dialog", Order::kDialog}};
    int count = 0;
    for (const auto& query : queries) {
        for (const auto& order : orders) {
            for (int i = 0; i < kImplementations; ++i) {
                if (query.runs[i] == nullptr) {
                    continue;
                }
                const std::string name =
                    std::string(query.name) + "." + order.name + "/" + implementations[i];
                benchmark::RegisterBenchmark(name.c_str(), query.runs[i], order.order);
                ++count;
            }
        }
    }
    return count;
}
[[maybe_unused]] const int gQueryBenchmarks = registerQueries();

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
            if (index < 0 || index >= velto_detail::kDimstyleRuleMethodCount ||
                velto_detail::gDimstyleRuleMethods[index].methodIndex != index) {
                break;
            }
            rules.emplace_back(
                pair->key,
                KyDmRule(kRuleEditable, velto_detail::gDimstyleRuleMethods[index].method));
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
        benchmark::DoNotOptimize(map.load(kRuleEditable, velto_detail::gDimstyleRuleMethods,
                                          velto_detail::kDimstyleRuleMethodCount, table.data()));
    }
    allocations.report(state);
}
BENCHMARK(LoadRules_map)->Name("LoadRules/std_map");

// What a host feels (shown by benchmarks/host_costs, not by ratios): one refresh of the
// whole dialog, Editable of its 93 controls, in random and in table order.
template <typename Query>
void timeRefreshes(benchmark::State& state, Order order, const Query& query) {
    const std::vector<int>& sequence = queries(order);
    std::size_t i = 0;
    for (auto _ : state) {
        for (int control = 0; control < kKeyCount; ++control) {
            bool answer;
            benchmark::DoNotOptimize(query(sequence[velto_bench::nextInput(i)], answer));
            benchmark::DoNotOptimize(answer);
        }
    }
}

void Refresh_velto(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    KyDbDimStyleTableRecord* record = &styleRecord();
    timeRefreshes(state, order, [&](int key, bool& answer) {
        return dialog.rules.Editable(key, answer, record);
    });
}

void Refresh_directIndex(benchmark::State& state, Order order) {
    DimstyleDialog dialog;
    const DirectIndex direct(velto_detail::gDimstyleRuleMethods, dialog.table.data(), kFirstKey,
                             kKeySpan);
    timeRefreshes(state, order, [&](int key, bool& answer) { return direct.call(key, answer); });
}

BENCHMARK_CAPTURE(Refresh_velto, random, Order::kRandom)->Name("host.refresh.random/velto");
BENCHMARK_CAPTURE(Refresh_directIndex, random, Order::kRandom)
    ->Name("host.refresh.random/direct_index");
BENCHMARK_CAPTURE(Refresh_velto, table, Order::kDialog)->Name("host.refresh.table/velto");
BENCHMARK_CAPTURE(Refresh_directIndex, table, Order::kDialog)
    ->Name("host.refresh.table/direct_index");

// The heap bytes (with the allocator's own overhead) of the dialog's 93 rules, loaded into
// the library, into the map design and into a direct index: the counter "bytes".
template <typename Build>
void measureMemory(benchmark::State& state, const Build& build) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = velto_bench::heapBytesOf(build);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Memory_velto(benchmark::State& state) {
    std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    measureMemory(state, [&] {
        auto rules = std::make_unique<KyDmDimstyleRules>();
        RuleKeyMappingStruct* first = table.data();
        rules->LoadRules(kRuleEditable, first);
        return rules;
    });
}

void Memory_map(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    measureMemory(state, [&] {
        auto map = std::make_unique<MapRuleTable>();
        map->load(kRuleEditable, velto_detail::gDimstyleRuleMethods,
                  velto_detail::kDimstyleRuleMethodCount, table.data());
        return map;
    });
}

void Memory_directIndex(benchmark::State& state) {
    const std::vector<RuleKeyMappingStruct> table = keyTable(kDimstylePredicates);
    measureMemory(state, [&] {
        return std::make_unique<DirectIndex>(velto_detail::gDimstyleRuleMethods, table.data(),
                                             kFirstKey, kKeySpan);
    });
}

BENCHMARK(Memory_velto)->Name("host.memory/velto/93");
BENCHMARK(Memory_map)->Name("host.memory/std_map/93");
BENCHMARK(Memory_directIndex)->Name("host.memory/direct_index/93");

}  // namespace

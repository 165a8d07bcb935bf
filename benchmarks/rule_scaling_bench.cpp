// Rule sets of 10 to 10,000 keys, dense (as dialog control identifiers mostly are) and
// sparse: loading them in one call against one key per call, and Editable on sparse keys
// against Editable on dense keys of the same count.
#include <benchmark/benchmark.h>

#include <kyhost/dimstyle_record.h>
#include <velto15/dimstyle_rules.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "allocation_counter.h"
#include "heap_bytes.h"
#include "inputs.h"
#include "rule_designs.h"
#include "rules/dimstyle_rule_methods.h"

namespace {

using velto_bench::AllocationCounter;
using velto_bench::styleRecord;

constexpr long kSizes[] = {10, 100, 1000, 10000};

enum class Spacing {
    kDense,   // count keys among 3 * count consecutive ones, as a dialog's identifiers
    kSparse,  // count keys drawn from 1 to 2^30
};

// count distinct keys in random order.
std::vector<int> keysOf(std::size_t count, Spacing spacing) {
    std::mt19937_64 draw(20260615 + count);
    std::vector<int> keys;
    if (spacing == Spacing::kDense) {
        keys.resize(3 * count);
        std::iota(keys.begin(), keys.end(), 1001);
        std::shuffle(keys.begin(), keys.end(), draw);
        keys.resize(count);
        return keys;
    }
    std::uniform_int_distribution<int> pick(1, 1 << 30);
    std::unordered_set<int> seen;
    while (keys.size() < count) {
        const int key = pick(draw);
        if (seen.insert(key).second) {
            keys.push_back(key);
        }
    }
    return keys;
}

constexpr int kPredicates = velto_detail::kDimstyleRuleMethodCount - 1;  // the last has none

int methodOf(std::size_t i) {
    return static_cast<int>(i % static_cast<std::size_t>(kPredicates));
}

// The keys in one table, ended by key 0.
std::vector<RuleKeyMappingStruct> oneTable(const std::vector<int>& keys) {
    std::vector<RuleKeyMappingStruct> table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.push_back({keys[i], methodOf(i)});
    }
    table.push_back({0, 0});
    return table;
}

// One table per key, each of one pair and the end mark, one after the other.
std::vector<RuleKeyMappingStruct> tablePerKey(const std::vector<int>& keys) {
    std::vector<RuleKeyMappingStruct> tables;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        tables.push_back({keys[i], methodOf(i)});
        tables.push_back({0, 0});
    }
    return tables;
}

// The key tables of count keys, in one table or one per key, and the loads of them all.
class KeyLoads {
  public:
    KeyLoads(const std::vector<int>& keys, bool onePerCall)
        : tables_(onePerCall ? tablePerKey(keys) : oneTable(keys)),
          calls_(onePerCall ? keys.size() : 1),
          stride_(onePerCall ? 2 : 0) {}

    // The status of the last load.
    Torv::ErrorStatus loadInto(KyDmDimstyleRules& rules) {
        Torv::ErrorStatus status = Torv::eSuccess;
        for (std::size_t call = 0; call < calls_; ++call) {
            RuleKeyMappingStruct* table = tables_.data() + call * stride_;
            status = rules.LoadRules(kRuleEditable, table);
        }
        return status;
    }

  private:
    std::vector<RuleKeyMappingStruct> tables_;
    std::size_t calls_;
    std::size_t stride_;
};

// A new rule set, the keys loaded in one call or one per call, and its destruction.
void LoadKeys(benchmark::State& state, Spacing spacing, bool onePerCall) {
    const auto count = static_cast<std::size_t>(state.range(0));
    KeyLoads loads(keysOf(count, spacing), onePerCall);
    AllocationCounter allocations;
    for (auto _ : state) {
        KyDmDimstyleRules rules;
        if (loads.loadInto(rules) != Torv::eSuccess) {
            state.SkipWithError("a load failed");
            break;
        }
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(count));
    allocations.report(state);
}

// Editable of bound keys drawn at random from a rule set of count keys; shown per query.
void QueryKeys(benchmark::State& state, Spacing spacing) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<int> keys = keysOf(count, spacing);
    std::vector<RuleKeyMappingStruct> table = oneTable(keys);
    KyDmDimstyleRules rules;
    RuleKeyMappingStruct* first = table.data();
    KyDbDimStyleTableRecord* record = &styleRecord();
    rules.setDimstyleFamily(2);
    bool answer = false;
    if (rules.LoadRules(kRuleEditable, first) != Torv::eSuccess ||
        !std::all_of(keys.begin(), keys.end(), [&](int key) {
            return rules.Editable(key, answer, record) == Torv::eSuccess;
        })) {
        state.SkipWithError("a key was not answered");
        return;
    }
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    std::vector<int> sequence(velto_bench::kInputCount);
    for (int& key : sequence) {
        key = keys[pick(velto_bench::generator())];
    }
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rules.Editable(sequence[velto_bench::nextInput(i)], answer, record));
        benchmark::DoNotOptimize(answer);
    }
    state.counters["items"] = 1;  // shown per query, so that ratios compares the sizes
    allocations.report(state);
}

// The heap bytes per key of a rule set of count keys loaded in one call or one key per call:
// the counter "bytes_per_key" (shown by benchmarks/host_costs).
void MemoryPerKey(benchmark::State& state, Spacing spacing, bool onePerCall) {
    const auto count = static_cast<std::size_t>(state.range(0));
    KeyLoads loads(keysOf(count, spacing), onePerCall);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = velto_bench::heapBytesOf([&] {
            auto rules = std::make_unique<KyDmDimstyleRules>();
            if (loads.loadInto(*rules) != Torv::eSuccess) {
                state.SkipWithError("a load failed");
            }
            return rules;
        });
    }
    state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(count);
}

// Rows <path>/<implementation>/<count>: for loading, the library one key per call against
// one call; for queries, sparse keys against dense ones.
[[maybe_unused]] const bool gRegistered = [] {
    const struct {
        const char* path;
        Spacing spacing;
    } spacings[] = {{"dense", Spacing::kDense}, {"sparse", Spacing::kSparse}};
    for (const auto& s : spacings) {
        const std::string load = std::string("LoadRules.") + s.path + "/";
        auto* perCall =
            benchmark::RegisterBenchmark((load + "velto").c_str(), LoadKeys, s.spacing, true);
        auto* oneCall =
            benchmark::RegisterBenchmark((load + "one_call").c_str(), LoadKeys, s.spacing, false);
        for (long n : kSizes) {
            perCall->Arg(n);
            oneCall->Arg(n);
        }
    }
    std::vector<benchmark::internal::Benchmark*> memory;
    for (const auto& s : spacings) {
        const std::string path = std::string("host.memory.") + s.path;
        memory.push_back(benchmark::RegisterBenchmark((path + "/velto").c_str(), MemoryPerKey,
                                                      s.spacing, false));
        memory.push_back(benchmark::RegisterBenchmark((path + "_one_per_call/velto").c_str(),
                                                      MemoryPerKey, s.spacing, true));
    }
    auto* sparse =
        benchmark::RegisterBenchmark("Editable.sparse/velto", QueryKeys, Spacing::kSparse);
    auto* dense = benchmark::RegisterBenchmark("Editable.sparse/dense", QueryKeys, Spacing::kDense);
    for (long n : kSizes) {
        sparse->Arg(n);
        dense->Arg(n);
        for (auto* b : memory) {
            b->Arg(n);
        }
    }
    return true;
}();

}  // namespace

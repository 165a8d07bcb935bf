// Finding the rule of a key: tables of dense keys, which a query reaches through a direct
// index, and tables of sparse keys, which it searches, answer alike, also after further
// loads, after copies and when memory runs out.
#include <velto15.h>

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "allocation_watch.h"
#include "rule_test_support.h"

namespace {

using velto_test::AllocationWatch;
using velto_test::TestRules;

// Predicate i notes that it ran, so that a check shows which rule answered.
int gLastPredicate = -1;
template <int I>
Torv::ErrorStatus notePredicate(bool& answer) {
    gLastPredicate = I;
    answer = true;
    return Torv::eSuccess;
}
const RuleMethodMappingStruct kMethods[] = {
    {0, notePredicate<0>}, {1, notePredicate<1>}, {2, notePredicate<2>}, {3, nullptr}};
constexpr int kMethodCount = 4;

using Pairs = std::vector<RuleKeyMappingStruct>;

// pairs followed by the end mark, key 0.
Pairs keyTable(Pairs pairs) {
    pairs.push_back({0, 0});
    return pairs;
}

// Loads a key table that ends with key 0, with editable rules; allocates only in LoadRules.
Torv::ErrorStatus loadTable(TestRules& rules, Pairs& table) {
    return rules.load(kRuleEditable, kMethods, table.data());
}
Torv::ErrorStatus load(TestRules& rules, const Pairs& pairs) {
    Pairs table = keyTable(pairs);
    return loadTable(rules, table);
}

// The bindings a table should hold, key to method index; the first binding of a key wins.
using Model = std::map<int, int>;
void bindAll(Model& model, const Pairs& pairs) {
    for (const RuleKeyMappingStruct& pair : pairs) {
        model.emplace(pair.key, pair.methodIndex);
    }
}

// Every bound key, its neighbours, the ends of int, and every key across the span of the
// bound keys when that span is small.
std::vector<int> probesFor(const Model& model) {
    std::vector<int> probes = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    for (const auto& binding : model) {
        probes.push_back(binding.first);
        if (binding.first > INT_MIN) {
            probes.push_back(binding.first - 1);
        }
        if (binding.first < INT_MAX) {
            probes.push_back(binding.first + 1);
        }
    }
    if (!model.empty()) {
        const long long first = model.begin()->first;
        const long long last = model.rbegin()->first;
        for (long long key = first; last - first < 5000 && key <= last; ++key) {
            probes.push_back(static_cast<int>(key));
        }
    }
    return probes;
}

// True when every probe answers as the model says: a key bound to a predicate runs that
// predicate; any other key gets eNotAvailable and runs none.
bool answersAsModel(KyDmRules& rules, const Model& model) {
    for (int key : probesFor(model)) {
        gLastPredicate = -1;
        bool answer = false;
        const Torv::ErrorStatus status = rules.check(kRuleEditable, key, answer);
        const auto binding = model.find(key);
        const bool answers = binding != model.end() && kMethods[binding->second].method != nullptr;
        const bool ok = answers ? status == Torv::eSuccess && gLastPredicate == binding->second
                                : status == Torv::eNotAvailable && gLastPredicate == -1;
        if (!ok) {
            ADD_FAILURE() << "key " << key << ": status " << status << ", predicate "
                          << gLastPredicate;
            return false;
        }
    }
    return true;
}

// count keys from first on, step apart, bound to the methods in turn.
Pairs run(int first, int count, int step = 1) {
    Pairs pairs;
    for (int i = 0; i < count; ++i) {
        pairs.push_back({first + i * step, i % kMethodCount});
    }
    return pairs;
}

Pairs dialogKeys() {
    Pairs pairs = run(1001, 100, 3);  // 1001 to 1298 with gaps
    pairs.push_back({1001, 3});       // a second binding of 1001: the first one stays
    return pairs;
}

struct KeySet {
    const char* name;
    Pairs pairs;
};

const KeySet kKeySets[] = {
    {"dialog identifiers with gaps", dialogKeys()},
    {"negative keys", run(-20, 20)},  // -20 to -1
    {"both signs", {{-3, 0}, {-2, 1}, {2, 2}, {3, 0}, {1, 1}, {-1, 2}}},
    {"dense at the top of int", run(INT_MAX - 30, 31)},
    {"dense at the bottom of int", run(INT_MIN, 31)},
    {"sparse", {{1, 0}, {1000, 1}, {1000000, 2}, {-7, 0}, {50, 3}}},
    {"the ends of int", {{INT_MIN, 0}, {INT_MAX, 1}, {-1, 2}, {1, 0}}},
    {"one key", {{42, 1}}},
    {"spread over 4 keys a rule", {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {20, 1}}},
    {"spread over just more than 4 keys a rule", {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {21, 1}}},
};

TEST(RuleLookup, EveryKeySetAnswersAsItsBindings) {
    for (const KeySet& set : kKeySets) {
        SCOPED_TRACE(set.name);
        TestRules rules;
        ASSERT_EQ(load(rules, set.pairs), Torv::eSuccess);
        Model model;
        bindAll(model, set.pairs);
        EXPECT_TRUE(answersAsModel(rules, model));
    }
}

// 40 keys, step apart, each bound twice to different methods, the 80 pairs in scrambled
// order: position p holds binding (37 p mod 80) / 2 of the 40 keys. Loading must sort them
// without reordering the two bindings of a key, or the second would win.
Pairs scrambledDuplicates(int step) {
    constexpr int kKeys = 40;
    Pairs pairs;
    std::vector<bool> seen(kKeys, false);
    for (int p = 0; p < 2 * kKeys; ++p) {
        const int k = (37 * p) % (2 * kKeys) / 2;
        const int first = k % kMethodCount;
        const int method = seen[k] ? (first + 1) % kMethodCount : first;
        seen[k] = true;
        pairs.push_back({1000 + k * step, method});
    }
    return pairs;
}

TEST(RuleLookup, ScrambledDuplicatesAnswerFromTheirFirstBinding) {
    for (int step : {1, 1000}) {  // a direct index, and a hash table
        SCOPED_TRACE(step);
        const Pairs pairs = scrambledDuplicates(step);
        Model model;
        bindAll(model, pairs);
        ASSERT_EQ(model.size() * 2, pairs.size());
        TestRules rules;
        ASSERT_EQ(load(rules, pairs), Torv::eSuccess);
        EXPECT_TRUE(answersAsModel(rules, model));
        // A second load of the same pairs, reversed, changes nothing.
        ASSERT_EQ(load(rules, Pairs(pairs.rbegin(), pairs.rend())), Torv::eSuccess);
        EXPECT_TRUE(answersAsModel(rules, model));
    }
}

// Each pair in a load of its own, as a caller that binds one key at a time does.
std::vector<Pairs> onePerLoad(const Pairs& pairs) {
    std::vector<Pairs> loads;
    for (const RuleKeyMappingStruct& pair : pairs) {
        loads.push_back({pair});
    }
    return loads;
}

// count keys spread over [-2^30, 2^30] in a scrambled order.
Pairs scattered(int count) {
    Pairs pairs;
    for (int i = 0; i < count; ++i) {
        const int key = static_cast<int>((i * 2654435761u) % (1u << 31)) - (1 << 30);
        pairs.push_back({key != 0 ? key : 1, i % kMethodCount});
    }
    return pairs;
}

// The keys of pairs in reverse order.
Pairs reversed(Pairs pairs) {
    return Pairs(pairs.rbegin(), pairs.rend());
}

TEST(RuleLookup, LaterLoadsChangeHowDenseTheKeysAre) {
    const struct {
        const char* name;
        std::vector<Pairs> loads;
    } rows[] = {
        // One key per load: the block grows (up, down, as a hash table, from a hash table
        // into a direct index) or takes the key in place.
        {"one per load, ascending", onePerLoad(run(1, 300))},
        {"one per load, descending", onePerLoad(reversed(run(-300, 290)))},
        {"one per load, scattered", onePerLoad(scattered(300))},
        {"one per load, a dialog's keys", onePerLoad(dialogKeys())},
        {"scattered, then dense keys one per load",
         [] {
             std::vector<Pairs> loads = {scattered(40)};
             for (const Pairs& one : onePerLoad(run(5000, 400))) {
                 loads.push_back(one);
             }
             return loads;
         }()},
        {"dense, then a far key", {run(1, 10), {{1000000, 1}}, run(11, 5)}},
        {"sparse, then filled in", {{{1, 0}, {100, 1}}, run(2, 98)}},
        {"sparse, then a key below", {{{500, 0}, {900, 2}}, {{-100000, 1}}}},
        {"dense, then keys rebound", {run(1, 10), {{1, 2}, {5, 0}, {10, 1}, {11, 3}}}},
        {"dense, then keys rebound one per load", {run(1, 10), {{5, 2}}, {{1, 3}}, {{10, 0}}}},
        {"sparse, then keys rebound one per load",
         {scattered(40), {scattered(40)[7]}, {{scattered(40)[7].key, 3}}, {scattered(40)[0]}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestRules rules;
        Model model;
        for (const Pairs& pairs : row.loads) {
            ASSERT_EQ(load(rules, pairs), Torv::eSuccess);
            bindAll(model, pairs);
            EXPECT_TRUE(answersAsModel(rules, model));
        }
    }
}

TEST(RuleLookup, FailedLoadKeepsTheKeysBeforeTheBadIndex) {
    TestRules rules;
    ASSERT_EQ(load(rules, run(1, 10)), Torv::eSuccess);
    const Pairs pairs = {{20, 1}, {21, 2}, {22, kMethodCount}, {23, 0}};
    EXPECT_EQ(load(rules, pairs), Torv::eNotAvailable);
    Model model;
    bindAll(model, run(1, 10));
    bindAll(model, {pairs[0], pairs[1]});
    EXPECT_TRUE(answersAsModel(rules, model));
}

TEST(RuleLookup, LoadOfOneBadPairAddsNothing) {
    // Tables with room for one more rule of the key, so that only the method index stops it.
    const struct {
        const char* name;
        Pairs loaded;
        int key;
    } rows[] = {
        {"into a direct index", run(1, 10, 2), 4},  // 1 to 19 with gaps
        {"into a hash table", scattered(40), 1234567},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int index : {-1, kMethodCount}) {
            SCOPED_TRACE(index);
            TestRules rules;
            ASSERT_EQ(load(rules, row.loaded), Torv::eSuccess);
            EXPECT_EQ(load(rules, {{row.key, index}}), Torv::eNotAvailable);
            Model model;
            bindAll(model, row.loaded);
            EXPECT_TRUE(answersAsModel(rules, model));
            // The same key with a good index binds.
            ASSERT_EQ(load(rules, {{row.key, 1}}), Torv::eSuccess);
            bindAll(model, {{row.key, 1}});
            EXPECT_TRUE(answersAsModel(rules, model));
        }
    }
}

TEST(RuleLookup, CopiesAnswerAsTheirSourceAfterItIsGone) {
    for (const KeySet& source : kKeySets) {
        for (const KeySet& target : kKeySets) {
            SCOPED_TRACE(std::string(source.name) + " onto " + target.name);
            auto* original = new TestRules;
            ASSERT_EQ(load(*original, source.pairs), Torv::eSuccess);
            TestRules assigned;
            ASSERT_EQ(load(assigned, target.pairs), Torv::eSuccess);
            assigned = *original;
            TestRules copied(*original);
            delete original;
            Model model;
            bindAll(model, source.pairs);
            EXPECT_TRUE(answersAsModel(assigned, model));
            EXPECT_TRUE(answersAsModel(copied, model));
        }
    }
}

TEST(RuleLookup, LoadThatRunsOutOfMemoryLeavesATableThatAnswersAsBefore) {
    const struct {
        const char* name;
        Pairs earlier;  // loaded before, with memory
    } rows[] = {
        {"onto loaded rules", run(1, 3)},
        {"the first load", {}},
    };
    for (const auto& row : rows) {
        Model before;
        bindAll(before, row.earlier);
        Model after = before;
        bindAll(after, dialogKeys());
        bool succeeded = false;
        for (long limit = 0; !succeeded && limit < 100; ++limit) {
            SCOPED_TRACE(std::string(row.name) + ", allocations allowed: " + std::to_string(limit));
            TestRules rules;
            ASSERT_EQ(load(rules, row.earlier), Torv::eSuccess);
            Pairs table = keyTable(dialogKeys());
            Torv::ErrorStatus status;
            {
                AllocationWatch only(limit);
                status = loadTable(rules, table);
            }
            ASSERT_TRUE(status == Torv::eSuccess || status == Torv::eOutOfMemory) << status;
            succeeded = status == Torv::eSuccess;
            EXPECT_TRUE(answersAsModel(rules, succeeded ? after : before));
        }
        EXPECT_TRUE(succeeded) << row.name;
    }
}

TEST(RuleLookup, AssignmentThatRunsOutOfMemoryAnswersAsTheSourceOrNotAtAll) {
    const struct {
        const char* name;
        Pairs target;
        Pairs source;
    } rows[] = {
        {"many dialog keys onto a few", run(1, 3), dialogKeys()},
        // The target's index has room for the source's without allocating; its rules do not.
        {"more rules over a shorter span", {{1, 0}, {8, 1}}, run(1, 3)},
    };
    const Model none;
    for (const auto& row : rows) {
        TestRules source;
        ASSERT_EQ(load(source, row.source), Torv::eSuccess);
        Model model;
        bindAll(model, row.source);
        for (long limit = 0; limit < 4; ++limit) {
            SCOPED_TRACE(std::string(row.name) + ", allocations allowed: " + std::to_string(limit));
            TestRules target;
            ASSERT_EQ(load(target, row.target), Torv::eSuccess);
            {
                AllocationWatch only(limit);
                target = source;
            }
            bool answer = false;
            const bool holdsRules =
                target.check(kRuleEditable, row.source[0].key, answer) == Torv::eSuccess;
            EXPECT_TRUE(answersAsModel(target, holdsRules ? model : none));
            EXPECT_EQ(holdsRules, limit > 0);
        }
    }
}

}  // namespace

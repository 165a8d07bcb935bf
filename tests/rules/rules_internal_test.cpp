// White-box tests of the rules: what the queries and loads allocate, how they behave when
// memory runs out, the built-in dimension-style table, and the current-rule-set pointer.
#include <velto15.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "allocation_watch.h"
#include "rule_test_support.h"
#include "rules/dimstyle_rule_methods.h"
#include "rules/rule_table.h"

namespace {

using velto_test::AllocationWatch;
using velto_test::ask;
using velto_test::Outcome;
using velto_test::TestRules;

// A rule set with key 100 + i bound to every entry i of the dimension-style table.
void loadEveryEntry(KyDmDimstyleRules& rules) {
    RuleKeyMappingStruct keys[velto_detail::kDimstyleRuleMethodCount + 1];
    for (int i = 0; i < velto_detail::kDimstyleRuleMethodCount; ++i) {
        keys[i] = {100 + i, i};
    }
    keys[velto_detail::kDimstyleRuleMethodCount] = {0, 0};
    RuleKeyMappingStruct* table = keys;
    ASSERT_EQ(rules.LoadRules(1, table), Torv::eSuccess);
}

int answering(KyDmDimstyleRules& rules, int firstKey, int lastKey) {
    int count = 0;
    for (int key = firstKey; key <= lastKey; ++key) {
        bool answer = false;
        count += rules.check(1, key, answer) == Torv::eSuccess;
    }
    return count;
}

// A rule set holding keys[i] bound to entry i modulo the entries with a predicate, loaded in
// one call with the given type.
void loadKeys(KyDmDimstyleRules& rules, const std::vector<int>& keys, int type = 1) {
    std::vector<RuleKeyMappingStruct> table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.push_back(
            {keys[i], static_cast<int>(i) % (velto_detail::kDimstyleRuleMethodCount - 1)});
    }
    table.push_back({0, 0});
    RuleKeyMappingStruct* first = table.data();
    ASSERT_EQ(rules.LoadRules(type, first), Torv::eSuccess);
}

// count keys from 1 on whose search in a hash table of capacity slots starts at one slot.
std::vector<int> keysSharingTheirFirstProbe(std::uint32_t capacity, std::size_t count) {
    std::vector<int> keys;
    const std::uint32_t home = velto_detail::firstProbe(1, capacity);
    for (int key = 1; keys.size() < count; key += 7) {
        if (velto_detail::firstProbe(key, capacity) == home) {
            keys.push_back(key);
        }
    }
    return keys;
}

TEST(HashedRules, KeysPastTheirProbeWindowAnswerAsTheirPredicates) {
    constexpr std::size_t kKeys = 24;
    // The capacity that a hash table of kKeys rules loaded in one call gets.
    KyDmDimstyleRules scratch;
    std::vector<int> spread;
    for (std::size_t i = 0; i < kKeys; ++i) {
        spread.push_back(1 + static_cast<int>(i) * 100003);
    }
    loadKeys(scratch, spread);
    const std::uint32_t capacity = velto_detail::RuleTable::of(scratch).capacity;

    // One more key than are bound shares their first probe: it stays unbound.
    std::vector<int> keys = keysSharingTheirFirstProbe(capacity, kKeys + 1);
    const int unbound = keys.back();
    keys.pop_back();
    KyDmDimstyleRules rules;
    loadKeys(rules, keys);
    const velto_detail::RuleTable& table = velto_detail::RuleTable::of(rules);
    ASSERT_EQ(table.denseCount, 0u);
    ASSERT_EQ(table.capacity, capacity);  // so most keys lie past their window
    // The same keys loaded one per call, in reverse order: the table grows, and the rebuilds
    // meet rules out of the order of their first probes.
    KyDmDimstyleRules grown;
    for (std::size_t i = keys.size(); i-- > 0;) {
        RuleKeyMappingStruct one[] = {{keys[i], static_cast<int>(i) % 91}, {0, 0}};
        RuleKeyMappingStruct* first = one;
        ASSERT_EQ(grown.LoadRules(1, first), Torv::eSuccess);
    }

    KyDbDimStyleTableRecord record;
    record.setStyleFlagA(true);
    record.setStyleCodeB(4);
    for (KyDmDimstyleRules* set : {&rules, &grown}) {
        for (int family : {0, 2, 5}) {
            set->setDimstyleFamily(family);
            for (int key : keys) {
                SCOPED_TRACE(key);
                bool described = false;
                bool called = true;
                ASSERT_EQ(set->Editable(key, described, &record), Torv::eSuccess);
                ASSERT_EQ(set->check(1, key, called), Torv::eSuccess);
                EXPECT_EQ(described, called);
            }
            bool answer = true;
            EXPECT_EQ(set->Editable(unbound, answer, &record), Torv::eNotAvailable);
            EXPECT_EQ(set->check(1, unbound, answer), Torv::eNotAvailable);
            EXPECT_EQ(set->check(2, keys[0], answer), Torv::eNotAvailable);  // another type
            EXPECT_TRUE(answer);
        }
    }
}

// Key 0 ends a key table, so no rule has it, whatever the type: a slot of no rule holds key 0
// and type 0 and must not answer a query of them.
TEST(RuleTableSlots, KeyZeroOfTypeZeroIsNeverBound) {
    const struct {
        const char* name;
        std::vector<int> keys;
    } rows[] = {{"a direct index across key 0", {-2, -1, 1, 2}},
                {"a hash table", {-1000000, -7, 5, 99999, 12345678}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KyDmDimstyleRules rules;
        loadKeys(rules, row.keys, 0);
        bool answer = true;
        EXPECT_EQ(rules.check(0, 0, answer), Torv::eNotAvailable);
        EXPECT_TRUE(answer);
        EXPECT_EQ(rules.check(0, row.keys[0], answer), Torv::eSuccess);
    }
    KyDmDimstyleRules none;
    bool answer = true;
    EXPECT_EQ(none.check(0, 0, answer), Torv::eNotAvailable);
    EXPECT_TRUE(answer);
}

TEST(DimstyleMethodTable, EachEntryCarriesItsIndexAndOnlyTheLastLacksAPredicate) {
    for (int i = 0; i < velto_detail::kDimstyleRuleMethodCount; ++i) {
        EXPECT_EQ(velto_detail::gDimstyleRuleMethods[i].methodIndex, i);
        EXPECT_EQ(velto_detail::gDimstyleRuleMethods[i].method == nullptr,
                  i == velto_detail::kDimstyleRuleMethodCount - 1)
            << i;
    }
}

TEST(CurrentDimstyleRules, SetByEditableAndClearedWhenThatRuleSetIsDestroyed) {
    KyDbDimStyleTableRecord record;
    auto* first = new KyDmDimstyleRules;
    KyDmDimstyleRules second;
    bool answer = false;
    first->Editable(1, answer, nullptr);  // fails for want of a record, yet becomes current
    EXPECT_EQ(gpCurrentDimstyleRules, first);
    second.Editable(1, answer, &record);
    EXPECT_EQ(gpCurrentDimstyleRules, &second);
    delete first;  // not current: the pointer stays
    EXPECT_EQ(gpCurrentDimstyleRules, &second);
    {
        KyDmDimstyleRules third;
        third.Editable(1, answer, &record);
        EXPECT_EQ(gpCurrentDimstyleRules, &third);
    }
    EXPECT_EQ(gpCurrentDimstyleRules, nullptr);
}

TEST(RuleAllocation, QueriesAllocateNothing) {
    KyDmDimstyleRules rules;
    loadEveryEntry(rules);
    KyDbDimStyleTableRecord record;
    record.setStyleFlagA(true);
    record.setStyleFlagG(true);
    const int families[] = {INT_MIN, 0, 1, 2, 3, 4, 5, 6, INT_MAX};
    long allocations = 0;
    int successes = 0;
    {
        AllocationWatch watch;
        bool answer = false;
        for (int family : families) {
            rules.setDimstyleFamily(family);
            // Key 99 is unbound, 192 has no predicate, 193 is unbound.
            for (int key = 99; key <= 193; ++key) {
                successes += rules.Editable(key, answer, &record) == Torv::eSuccess;
                successes += rules.check(1, key, answer) == Torv::eSuccess;
                successes += rules.Editable(key, answer, nullptr) == Torv::eSuccess;
            }
        }
        allocations = watch.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(successes, 9 * 92 * 3);
}

TEST(RuleAllocation, LoadOfAFullDialogTableAllocatesAtMostThreeTimes) {
    // Dialog control keys with gaps, listed out of order, one of them bound twice.
    RuleKeyMappingStruct keys[velto_detail::kDimstyleRuleMethodCount + 2];
    for (int i = 0; i < velto_detail::kDimstyleRuleMethodCount; ++i) {
        keys[i] = {1001 + (i * 37) % 300, i};
    }
    keys[velto_detail::kDimstyleRuleMethodCount] = {1001, 5};
    keys[velto_detail::kDimstyleRuleMethodCount + 1] = {0, 0};
    RuleKeyMappingStruct* table = keys;
    KyDmDimstyleRules rules;
    Torv::ErrorStatus status;
    long allocations = 0;
    {
        AllocationWatch watch;
        status = rules.LoadRules(1, table);
        allocations = watch.count();
    }
    EXPECT_EQ(status, Torv::eSuccess);
    EXPECT_LE(allocations, 3);
    EXPECT_EQ(answering(rules, 1001, 1300), velto_detail::kDimstyleRuleMethodCount - 1);
}

TEST(RuleAllocation, KeysLoadedOneAtATimeGrowTheBlockGeometrically) {
    // A block copied for every load would take 10,000 allocations.
    const struct {
        const char* name;
        int step;
    } rows[] = {{"dense keys", 3}, {"sparse keys", 100003}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KyDmDimstyleRules rules;
        long allocations = 0;
        {
            AllocationWatch watch;
            for (int i = 0; i < 10000; ++i) {
                RuleKeyMappingStruct one[] = {{1 + i * row.step, i % 92}, {0, 0}};
                RuleKeyMappingStruct* table = one;
                ASSERT_EQ(rules.LoadRules(1, table), Torv::eSuccess);
            }
            allocations = watch.count();
        }
        EXPECT_LE(allocations, 64);
        int answered = 0;
        for (int i = 0; i < 10000; ++i) {
            bool answer = false;
            answered += rules.check(1, 1 + i * row.step, answer) == Torv::eSuccess;
        }
        EXPECT_EQ(answered, 10000);
    }
}

TEST(RuleAllocation, LoadThatFitsTheBlockAllocatesNothing) {
    KyDmDimstyleRules rules;
    RuleKeyMappingStruct ends[] = {{1, 0}, {4, 1}, {0, 0}};  // a direct index of 1 to 4
    RuleKeyMappingStruct* table = ends;
    ASSERT_EQ(rules.LoadRules(1, table), Torv::eSuccess);
    RuleKeyMappingStruct between[] = {{2, 2}, {3, 3}, {0, 0}};
    table = between;
    Torv::ErrorStatus status;
    {
        AllocationWatch watch(0);
        status = rules.LoadRules(1, table);
    }
    EXPECT_EQ(status, Torv::eSuccess);
    EXPECT_EQ(answering(rules, 1, 4), 4);
}

TEST(RuleAllocation, LoadThatRunsOutOfMemoryAddsNothing) {
    KyDmDimstyleRules rules;
    RuleKeyMappingStruct first[] = {{1, 0}, {0, 0}};
    RuleKeyMappingStruct* table = first;
    ASSERT_EQ(rules.LoadRules(1, table), Torv::eSuccess);

    // No memory for the new rules, which a load reserves all at once.
    RuleKeyMappingStruct many[41];
    for (int i = 0; i < 40; ++i) {
        many[i] = {10 + i, 0};
    }
    many[40] = {0, 0};
    table = many;
    Torv::ErrorStatus status;
    {
        AllocationWatch watch(0);
        status = rules.LoadRules(1, table);
    }
    EXPECT_EQ(status, Torv::eOutOfMemory);
    EXPECT_EQ(answering(rules, 1, 1), 1);
    EXPECT_EQ(answering(rules, 10, 49), 0);

    // The table is whole: the same load succeeds once memory is back.
    EXPECT_EQ(rules.LoadRules(1, table), Torv::eSuccess);
    EXPECT_EQ(answering(rules, 10, 49), 40);
}

Torv::ErrorStatus failWithNullId(bool&) {
    return Torv::eNullId;
}

// Predicates that each give another outcome, so that a query tells which entry a key holds.
const RuleMethodMappingStruct kDistinctMethods[] = {
    {0, velto_test::answerTrue}, {1, velto_test::answerFalse}, {2, failWithNullId}, {3, nullptr}};

// What a query of a key bound to entry i of kDistinctMethods gives, the answer starting true.
Outcome outcomeOfEntry(int i) {
    const Outcome outcomes[] = {{Torv::eSuccess, true},
                                {Torv::eSuccess, false},
                                {Torv::eNullId, true},
                                {Torv::eNotAvailable, true}};
    return outcomes[i];
}

// The rules a rule set should hold: key -> type and method entry, the first binding kept.
struct Binding {
    int type;
    int entry;
};
using Reference = std::map<int, Binding>;

// Every key of the reference answers of its type alone, as its entry; probed keys around
// them answer nothing. The hash table keeps every rule findable: no slot of no rule lies
// between a rule and its first probe, and rules lie in the order of their first probes.
void expectHolds(TestRules& rules, const Reference& reference, const std::vector<int>& probed) {
    for (const auto& bound : reference) {
        const Outcome got = ask(rules, bound.second.type, bound.first, true);
        const Outcome expected = outcomeOfEntry(bound.second.entry);
        ASSERT_EQ(got.status, expected.status) << "key " << bound.first;
        ASSERT_EQ(got.answer, expected.answer) << "key " << bound.first;
        ASSERT_EQ(ask(rules, bound.second.type + 1, bound.first, true).status, Torv::eNotAvailable)
            << "key " << bound.first << " of another type";
    }
    for (int key : probed) {
        if (reference.count(key) == 0) {
            ASSERT_EQ(ask(rules, 1, key, true).status, Torv::eNotAvailable) << "key " << key;
        }
    }
    const velto_detail::RuleTable& table = velto_detail::RuleTable::of(rules);
    ASSERT_EQ(table.ruleCount, reference.empty() ? 0u : reference.size());
    if (table.denseCount != 0 || reference.empty()) {
        return;
    }
    const auto keyAt = [&](std::uint32_t i) {
        return static_cast<int>(static_cast<std::uint32_t>(table.slots()[i].keyAndType));
    };
    const auto distanceAt = [&](std::uint32_t i) {
        const std::uint32_t first = velto_detail::firstProbe(keyAt(i), table.capacity);
        return i >= first ? i - first : i + table.capacity - first;
    };
    for (std::uint32_t i = 0; i < table.capacity; ++i) {
        const std::uint32_t before = i == 0 ? table.capacity - 1 : i - 1;
        if (keyAt(i) != 0 && distanceAt(i) != 0) {
            ASSERT_NE(keyAt(before), 0) << "a gap before slot " << i;
            ASSERT_LE(distanceAt(i), distanceAt(before) + 1) << "out of order at slot " << i;
        }
    }
}

// The pairs bound in the reference, the first binding of a key winning.
void remember(Reference& reference, int type, const std::vector<RuleKeyMappingStruct>& pairs) {
    for (const RuleKeyMappingStruct& pair : pairs) {
        reference.insert({pair.key, Binding{type, pair.methodIndex}});
    }
}

// Loads the pairs into the rules and the reference.
void loadBoth(TestRules& rules, Reference& reference, int type,
              std::vector<RuleKeyMappingStruct> pairs) {
    remember(reference, type, pairs);
    pairs.push_back({0, 0});
    ASSERT_EQ(rules.load(type, kDistinctMethods, pairs.data()), Torv::eSuccess);
}

TEST(RuleLoads, RandomLoadsOnePerCallAndInBatchesMatchAReferenceMap) {
    const struct {
        const char* name;
        int lowKey;
        int highKey;
    } spacings[] = {{"dense keys", 1, 3000},
                    {"sparse keys", -(1 << 30), 1 << 30},
                    {"keys of few values, many bound again", 1, 60}};
    for (const auto& spacing : spacings) {
        for (std::size_t batch : {std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
            SCOPED_TRACE(std::string(spacing.name) + ", batches of " + std::to_string(batch));
            std::mt19937 draw(1234 + static_cast<unsigned>(batch));
            std::uniform_int_distribution<int> pickKey(spacing.lowKey, spacing.highKey);
            std::uniform_int_distribution<int> pickEntry(0, 3);
            TestRules rules;
            Reference reference;
            std::vector<int> probed;
            for (int load = 0; load * batch < 1500; ++load) {
                std::vector<RuleKeyMappingStruct> pairs;
                for (std::size_t j = 0; j < batch; ++j) {
                    const int key = pickKey(draw);
                    if (key != 0) {
                        pairs.push_back({key, pickEntry(draw)});
                        probed.push_back(key + 1);
                    }
                }
                loadBoth(rules, reference, 1 + load % 3, pairs);
                if (load % 97 == 0) {
                    expectHolds(rules, reference, probed);
                }
            }
            expectHolds(rules, reference, probed);
        }
    }
}

// count keys from -1 down whose search in a hash table of capacity slots starts at home.
std::vector<int> keysWithFirstProbe(std::uint32_t capacity, std::uint32_t home, std::size_t count) {
    std::vector<int> keys;
    for (int key = -1; keys.size() < count; --key) {
        if (velto_detail::firstProbe(key, capacity) == home) {
            keys.push_back(key);
        }
    }
    return keys;
}

TEST(RuleLoads, RunsOfOneFirstProbeKeepTheFirstBindingAndTheirOrder) {
    // Spread keys and a run of keys sharing one first probe, loaded in one call into a hash
    // table of kKeys rules; then, one per call, every key of the run bound again (each
    // position of the run meets a key that holds a rule already), a few more keys that fit
    // without a new block: of that first probe, which join the run, and of the one before,
    // which move the whole run on (around the table's end for a run that wraps), and every
    // key bound again once more.
    constexpr std::size_t kKeys = 60;
    constexpr std::uint32_t kCapacity = kKeys * 5 / 3 + 1;
    constexpr std::uint32_t kLastFirstProbe = kCapacity - velto_detail::kLeastHashSlots;
    const struct {
        const char* name;
        std::uint32_t home;
        std::size_t run;
    } rows[] = {{"one key at the first slot", 0, 1},
                {"two keys at the first slot", 0, 2},
                {"two keys in the middle", kCapacity / 2, 2},
                {"a long run in the middle", kCapacity / 2, 9},
                {"a run from the last first probe, around the end", kLastFirstProbe, 9},
                {"a long run before the end, around it", kLastFirstProbe - 2, 12}};
    constexpr std::size_t kMore = 2;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> sharing = keysWithFirstProbe(kCapacity, row.home, row.run + kMore);
        const std::vector<int> run(sharing.begin(), sharing.begin() + row.run);
        std::vector<int> later(sharing.begin() + row.run, sharing.end());
        if (row.home > 0) {
            const std::vector<int> before = keysWithFirstProbe(kCapacity, row.home - 1, kMore);
            later.insert(later.end(), before.begin(), before.end());
            sharing.insert(sharing.end(), before.begin(), before.end());
        }
        // No spread key starts its search near the run's first probe: a short run's slots are
        // its own, and a long one runs into the spread keys' farther on.
        std::vector<RuleKeyMappingStruct> first;
        for (int key = 1; first.size() + run.size() < kKeys; key += 100003) {
            const std::uint32_t ahead =
                (velto_detail::firstProbe(key, kCapacity) + kCapacity - row.home) % kCapacity;
            if (ahead > 8 && ahead < kCapacity - 8) {
                first.push_back({key, key % 4});
            }
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            first.push_back({run[i], static_cast<int>(i % 4)});
        }
        TestRules rules;
        Reference reference;
        loadBoth(rules, reference, 1, first);
        ASSERT_EQ(velto_detail::RuleTable::of(rules).denseCount, 0u);
        ASSERT_EQ(velto_detail::RuleTable::of(rules).capacity, kCapacity);
        expectHolds(rules, reference, sharing);
        const auto bindAgain = [&] {
            for (int key : sharing) {
                if (reference.count(key) != 0) {
                    loadBoth(rules, reference, 1, {{key, (reference.at(key).entry + 1) % 4}});
                }
            }
            expectHolds(rules, reference, sharing);
        };
        bindAgain();
        for (std::size_t i = 0; i < later.size(); ++i) {
            loadBoth(rules, reference, 1, {{later[i], static_cast<int>(i % 4)}});
            expectHolds(rules, reference, sharing);
        }
        ASSERT_EQ(velto_detail::RuleTable::of(rules).capacity, kCapacity);  // no new block
        bindAgain();
    }
}

TEST(RuleLoads, ARunMovedOnAroundTheTableEndKeepsItsOrder) {
    // Twelve keys in one call: a hash table of 21 slots. Five of first probe 15 fill slots 15
    // to 19, seven of first probe 16 slot 20 and slots 0 to 5: a run around the end.
    constexpr std::uint32_t kCapacity = 12 * 5 / 3 + 1;
    const std::vector<int> fifteen = keysWithFirstProbe(kCapacity, 15, 6);
    const std::vector<int> sixteen = keysWithFirstProbe(kCapacity, 16, 7);
    std::vector<RuleKeyMappingStruct> first;
    for (std::size_t i = 0; i < 5; ++i) {
        first.push_back({fifteen[i], static_cast<int>(i % 4)});
    }
    for (std::size_t i = 0; i < sixteen.size(); ++i) {
        first.push_back({sixteen[i], static_cast<int>(i % 4)});
    }
    TestRules rules;
    Reference reference;
    loadBoth(rules, reference, 1, first);
    const velto_detail::RuleTable& table = velto_detail::RuleTable::of(rules);
    ASSERT_EQ(table.denseCount, 0u);
    ASSERT_EQ(table.capacity, kCapacity);
    // One more of first probe 15 takes slot 20 and moves the seven on, from slot 20 to 0.
    loadBoth(rules, reference, 1, {{fifteen[5], 3}});
    ASSERT_EQ(table.capacity, kCapacity);
    EXPECT_EQ(static_cast<int>(static_cast<std::uint32_t>(table.slots()[20].keyAndType)),
              fifteen[5]);
    std::vector<int> probed(fifteen.begin(), fifteen.end());
    probed.insert(probed.end(), sixteen.begin(), sixteen.end());
    expectHolds(rules, reference, probed);
    for (int key : probed) {
        loadBoth(rules, reference, 2, {{key, (reference.at(key).entry + 1) % 4}});
    }
    expectHolds(rules, reference, probed);
}

TEST(RuleLoads, GrowthTurnsAHashTableIntoADirectIndexAndBack) {
    TestRules rules;
    Reference reference;
    std::vector<int> probed;
    // Two keys far apart: a hash table; the keys between them one per call in random
    // order, each bound twice: a direct index once they are dense enough.
    loadBoth(rules, reference, 1, {{1, 0}, {400, 1}});
    std::vector<int> between;
    for (int key = 2; key < 400; ++key) {
        between.push_back(key);
    }
    std::shuffle(between.begin(), between.end(), std::mt19937(99));
    ASSERT_EQ(velto_detail::RuleTable::of(rules).denseCount, 0u);
    for (int key : between) {
        loadBoth(rules, reference, 1, {{key, key % 4}});
        loadBoth(rules, reference, 2, {{key, (key + 1) % 4}});  // loses to the first
    }
    EXPECT_NE(velto_detail::RuleTable::of(rules).denseCount, 0u);
    for (int key = -10; key < 410; ++key) {
        probed.push_back(key);
    }
    expectHolds(rules, reference, probed);
    // Keys far outside, one per call: a hash table again.
    for (int i = 1; i <= 50; ++i) {
        loadBoth(rules, reference, 3, {{i * 1000003, i % 4}, {i * -1000003, 3}});
        probed.push_back(i * 1000003 + 1);
    }
    EXPECT_EQ(velto_detail::RuleTable::of(rules).denseCount, 0u);
    expectHolds(rules, reference, probed);
}

TEST(RuleLoads, EveryLoadThatRunsOutOfMemoryLeavesTheRulesAsTheyWere) {
    const struct {
        const char* name;
        int step;
        std::size_t batch;
    } rows[] = {{"dense keys one per call", 3, 1},
                {"sparse keys one per call", 100003, 1},
                {"sparse keys in batches", 100003, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::mt19937 draw(7);
        std::uniform_int_distribution<int> pickKey(1, 2000);
        TestRules rules;
        Reference reference;
        std::vector<int> probed;
        int failures = 0;
        for (int load = 0; load < 400; ++load) {
            std::vector<RuleKeyMappingStruct> pairs;
            for (std::size_t j = 0; j < row.batch; ++j) {
                const int key = pickKey(draw) * row.step;
                pairs.push_back({key, key % 4});
                probed.push_back(key);
            }
            pairs.push_back({0, 0});
            Torv::ErrorStatus status;
            {
                AllocationWatch watch(0);
                status = rules.load(1, kDistinctMethods, pairs.data());
            }
            pairs.pop_back();
            if (status == Torv::eOutOfMemory) {
                ++failures;
                expectHolds(rules, reference, probed);  // the new keys among the unbound
                loadBoth(rules, reference, 1, pairs);   // the same load, with memory
            } else {
                ASSERT_EQ(status, Torv::eSuccess);
                remember(reference, 1, pairs);
            }
        }
        expectHolds(rules, reference, probed);
        EXPECT_GT(failures, 2);  // the table grew several times
    }
}

TEST(RuleAllocation, CopyThatRunsOutOfMemoryHoldsNoRules) {
    KyDbDimStyleTableRecord record;
    KyDmDimstyleRules source;
    loadEveryEntry(source);
    source.setDimstyleFamily(4);
    source.setDimstyleData(&record);
    // A target too small to take the source's rules without allocating.
    KyDmDimstyleRules target;
    RuleKeyMappingStruct one[] = {{100, 0}, {0, 0}};
    RuleKeyMappingStruct* table = one;
    ASSERT_EQ(target.LoadRules(1, table), Torv::eSuccess);

    KyDmDimstyleRules* copy = nullptr;
    {
        AllocationWatch watch(1);  // the copy object itself, not its rules
        copy = new KyDmDimstyleRules(source);
    }
    EXPECT_EQ(answering(*copy, 100, 192), 0);
    EXPECT_EQ(copy->dimstyleFamily(), 4);
    EXPECT_EQ(copy->dimstyleData(), &record);
    delete copy;

    {
        AllocationWatch watch(0);
        target = source;
    }
    EXPECT_EQ(answering(target, 100, 192), 0);
    EXPECT_EQ(target.dimstyleFamily(), 4);
    EXPECT_EQ(answering(source, 100, 192), 92);
}

}  // namespace

// The rule table: loading a key table against a method table, checking, copying.
#include <velto15.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "rule_test_support.h"

namespace {

using velto_test::answerFalse;
using velto_test::answerTrue;
using velto_test::ask;
using velto_test::Outcome;
using velto_test::TestRules;

// The argument stays unwritten, so a query that ends here must hand back the status and leave the
// caller's starting answer as it was.
Torv::ErrorStatus failWithNullId(bool&) {
    return Torv::eNullId;
}

// Four entries in the form of a built-in table: the last one has no predicate.
const RuleMethodMappingStruct kMethods[] = {
    {0, answerTrue}, {1, answerFalse}, {2, failWithNullId}, {3, nullptr}};

// A rule counts as implemented when it holds a predicate, whatever its type: only the on-state
// rule is given one here, and the copy loses it again through setMethod(nullptr) while keeping
// type 7.
TEST(Rule, ConstructorsFixTypeAndPredicate) {
    const KyDmRule plain;
    EXPECT_EQ(plain.type(), 0);
    EXPECT_FALSE(plain.isImplemented());
    const KyDmRuleEditable editable;
    EXPECT_EQ(editable.type(), 1);
    EXPECT_FALSE(editable.isImplemented());
    const KyDmRuleOnState onState(answerTrue);
    EXPECT_EQ(onState.type(), 2);
    EXPECT_TRUE(onState.isImplemented());

    // Assignment must carry over both the type and the predicate, replacing the 0 and null of a
    // plain rule.
    KyDmRule copy;
    copy = onState;
    EXPECT_EQ(copy.type(), 2);
    EXPECT_EQ(copy.method(), &answerTrue);
    copy.setType(7);
    copy.setMethod(nullptr);
    EXPECT_EQ(copy.type(), 7);
    EXPECT_FALSE(copy.isImplemented());
}

// Runs the same queries against both storage layouts, since the layout is chosen from the keys and
// a caller must not be able to tell which one answers.
TEST(RuleTable, LoadsAndChecks) {
    // The four keys alone span too many keys for a direct index; with twelve more bound around
    // them they get one. Key 0 and key 11 stay unbound in both.
    const struct {
        const char* name;
        // The closing pair carries index 99, far past the four methods, yet the load must succeed:
        // key 0 ends the table before its index is looked at.
        std::vector<RuleKeyMappingStruct> keys;
    } tables[] = {
        {"hash table", {{10, 0}, {-5, 1}, {30, 2}, {40, 3}, {0, 99}}},
        {"direct index",
         {{10, 0},
          {-5, 1},
          {30, 2},
          {40, 3},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {5, 0},
          {6, 0},
          {7, 0},
          {8, 0},
          {9, 0},
          {12, 0},
          {13, 0},
          {14, 0},
          {0, 99}}},
    };
    const struct {
        const char* name;
        int type;
        int key;
        // The value the answer holds before the query. Where a predicate succeeds it is the
        // opposite of the expected answer, so a predicate that was not called shows up; where the
        // query fails it must come back unchanged.
        bool before;
        Outcome expected;
    } rows[] = {
        {"true predicate", 1, 10, false, {Torv::eSuccess, true}},
        {"false predicate, negative key", 1, -5, true, {Torv::eSuccess, false}},
        {"predicate status passed through", 1, 30, true, {Torv::eNullId, true}},
        {"rule without predicate", 1, 40, true, {Torv::eNotAvailable, true}},
        {"key not bound", 1, 11, false, {Torv::eNotAvailable, false}},
        {"key 0 never bound", 1, 0, true, {Torv::eNotAvailable, true}},
        // A slot of no rule holds key 0 and type 0: asking for exactly those finds it.
        {"key 0 of type 0", 0, 0, true, {Torv::eNotAvailable, true}},
        {"other type", 2, 10, false, {Torv::eNotAvailable, false}},
        {"type none", 0, 10, false, {Torv::eNotAvailable, false}},
    };
    for (const auto& table : tables) {
        std::vector<RuleKeyMappingStruct> keys = table.keys;
        TestRules rules;
        ASSERT_EQ(rules.load(1, kMethods, keys.data()), Torv::eSuccess);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(table.name) + ": " + row.name);
            const Outcome got = ask(rules, row.type, row.key, row.before);
            EXPECT_EQ(got.status, row.expected.status);
            EXPECT_EQ(got.answer, row.expected.answer);
        }
    }
}

TEST(RuleTable, RulesOfAnyTypeAnswerOnlyTheirOwnType) {
    // Types of every sign and size share one word with the key: none may pass for another.
    const int types[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
    // Step 1 gives keys 1 to 6, step 100000 gives 1, 100001 and so on up to 500001.
    for (int step : {1, 100000}) {  // a direct index, and a hash table
        SCOPED_TRACE(step);
        TestRules rules;
        // A load gives one type to all its pairs, so six types take six loads into the same rule
        // set.
        for (int t = 0; t < 6; ++t) {
            RuleKeyMappingStruct keys[] = {{1 + t * step, 0}, {0, 0}};
            ASSERT_EQ(rules.load(types[t], kMethods, keys), Torv::eSuccess);
        }
        // Asks for each key under all six types: of the 36 queries only the six with the key's own
        // type may succeed.
        for (int t = 0; t < 6; ++t) {
            for (int asked = 0; asked < 6; ++asked) {
                const int key = 1 + t * step;
                const Outcome got = ask(rules, types[asked], key, false);
                EXPECT_EQ(got.status, asked == t ? Torv::eSuccess : Torv::eNotAvailable)
                    << "key " << key << " of type " << types[t] << " asked as " << types[asked];
            }
        }
    }
}

// A load stops at the first bad pair: pairs before it stay bound, and valid pairs after it are not
// reached. With the negative index at key 2, key 1 answers and key 3 does not, though its own pair
// is good.
TEST(RuleTable, LoadFailures) {
    // Entry 2 carries index 5, so a pair naming index 2 is within range and still refused. Index 3
    // is the first one past the end.
    const RuleMethodMappingStruct misnumbered[] = {
        {0, answerTrue}, {1, answerTrue}, {5, answerTrue}};
    const struct {
        const char* name;
        RuleKeyMappingStruct keys[4];
        const RuleMethodMappingStruct* methods;
        int bound;  // keys 1..bound answer afterwards
    } rows[] = {
        {"index past the end", {{1, 0}, {2, 1}, {3, 3}, {0, 0}}, misnumbered, 2},
        {"negative index", {{1, 0}, {2, -1}, {3, 0}, {0, 0}}, misnumbered, 1},
        {"entry carrying another index", {{1, 0}, {2, 1}, {3, 2}, {0, 0}}, misnumbered, 2},
        {"first pair bad", {{1, 9}, {2, 0}, {3, 0}, {0, 0}}, misnumbered, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestRules rules;
        RuleKeyMappingStruct keys[4];
        std::copy(std::begin(row.keys), std::end(row.keys), keys);
        EXPECT_EQ(rules.load(1, row.methods, 3, keys), Torv::eNotAvailable);
        for (int key = 1; key <= 3; ++key) {
            bool answer = false;
            EXPECT_EQ(rules.check(1, key, answer) == Torv::eSuccess, key <= row.bound) << key;
        }
    }
}

// A null key table or null method table is an error, while a table with no pairs before its end is
// a successful load of nothing.
TEST(RuleTable, NullTablesAndEmptyTable) {
    TestRules rules;
    RuleKeyMappingStruct* noKeys = nullptr;
    EXPECT_EQ(rules.load(1, kMethods, noKeys), Torv::eNotAvailable);
    RuleKeyMappingStruct keys[] = {{1, 0}, {0, 0}};
    EXPECT_EQ(rules.load(1, nullptr, 4, keys), Torv::eNotAvailable);
    // The pair for key 1 lies behind the end marker, so it must not be read and key 1 stays
    // unbound.
    RuleKeyMappingStruct empty[] = {{0, 0}, {1, 0}};
    EXPECT_EQ(rules.load(1, kMethods, empty), Torv::eSuccess);
    bool answer = false;
    EXPECT_EQ(rules.check(1, 1, answer), Torv::eNotAvailable);
}

// A key holds one rule across all types. Binding it again, in the same load or a later one, is
// skipped without an error, even when the later load has another type.
TEST(RuleTable, FirstBindingWins) {
    RuleKeyMappingStruct first[] = {{7, 1}, {8, 0}, {7, 0}, {0, 0}};
    TestRules rules;
    ASSERT_EQ(rules.load(1, kMethods, first), Torv::eSuccess);
    RuleKeyMappingStruct second[] = {{8, 1}, {9, 0}, {0, 0}};
    ASSERT_EQ(rules.load(2, kMethods, second), Torv::eSuccess);

    // The answer starts as true, so false proves that entry 1 ran and not entry 0 of the later
    // duplicate.
    EXPECT_EQ(ask(rules, 1, 7, true).answer, false);  // first pair of the same table
    EXPECT_EQ(ask(rules, 1, 8, false).answer, true);  // earlier load, its type kept
    // The second load did not add a type 2 rule beside the type 1 rule of key 8.
    EXPECT_EQ(ask(rules, 2, 8, false).status, Torv::eNotAvailable);
    EXPECT_EQ(ask(rules, 2, 9, false).answer, true);  // new key of the second load
}

TEST(RuleTable, FailedLoadKeepsEarlierLoads) {
    RuleKeyMappingStruct first[] = {{1, 1}, {2, 0}, {0, 0}};
    TestRules rules;
    ASSERT_EQ(rules.load(1, kMethods, first), Torv::eSuccess);
    // Key 3 is new, key 1 is already bound and keeps its old entry, and index 4 is one past the
    // four methods, which ends the load before key 5.
    RuleKeyMappingStruct second[] = {{3, 0}, {1, 0}, {4, 4}, {5, 0}, {0, 0}};
    EXPECT_EQ(rules.load(1, kMethods, second), Torv::eNotAvailable);

    EXPECT_EQ(ask(rules, 1, 1, true).answer, false);  // the earlier binding
    EXPECT_EQ(ask(rules, 1, 2, false).answer, true);
    EXPECT_EQ(ask(rules, 1, 3, false).answer, true);  // before the bad pair
    EXPECT_EQ(ask(rules, 1, 4, false).status, Torv::eNotAvailable);
    EXPECT_EQ(ask(rules, 1, 5, false).status, Torv::eNotAvailable);  // after it
}

// The source is deleted before the copies are queried, so a copy that merely shared its storage
// would read freed memory.
TEST(RuleTable, CopiesOwnTheirRules) {
    RuleKeyMappingStruct keys[] = {{1, 0}, {2, 1}, {0, 0}};
    auto* source = new TestRules;
    ASSERT_EQ(source->load(1, kMethods, keys), Torv::eSuccess);
    TestRules copy(*source);
    TestRules assigned;
    // The target starts with a key the source lacks: assignment must replace the old rules, not
    // merge into them, so key 3 is gone afterwards.
    RuleKeyMappingStruct other[] = {{3, 0}, {0, 0}};
    ASSERT_EQ(assigned.load(1, kMethods, other), Torv::eSuccess);
    assigned = *source;
    delete source;

    for (KyDmRules* rules : {static_cast<KyDmRules*>(&copy), static_cast<KyDmRules*>(&assigned)}) {
        EXPECT_EQ(ask(*rules, 1, 1, false).answer, true);
        EXPECT_EQ(ask(*rules, 1, 2, true).answer, false);
        EXPECT_EQ(ask(*rules, 1, 3, false).status, Torv::eNotAvailable);
    }
    // Assigning a rule set to itself must keep its rules; an assignment that released the target's
    // storage before reading the source would lose them.
    TestRules& self = assigned;
    assigned = self;
    EXPECT_EQ(ask(assigned, 1, 1, false).status, Torv::eSuccess);
}

}  // namespace

// The dimension-style rule set: loading, the Editable query, records, copies, and which rule
// set the predicates read.
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>

#include "rule_test_support.h"

namespace {

using velto_test::ask;
using velto_test::expectOutcome;
using velto_test::Outcome;

// Keys bound to a few entries whose answers tell the family and the record apart.
constexpr int kAlwaysTrue = 10;   // entry 0: true
constexpr int kNotFor56 = 11;     // entry 1: false for families 5 and 6
constexpr int kValueB = 28;       // entry 28: true when valueB is not zero
constexpr int kNoPredicate = 92;  // entry 92: no predicate
// Keys 10 and 11 differ from the entries they are bound to, so a key used as an index would not go
// unnoticed. The last pair ends the table.
RuleKeyMappingStruct kKeys[] = {
    {kAlwaysTrue, 0}, {kNotFor56, 1}, {kValueB, 28}, {kNoPredicate, 92}, {0, 0}};

// Type 1 makes the rules visible to Editable. Types 0 and 2 load with success as well, but
// Editable then finds nothing under the same keys.
Torv::ErrorStatus load(KyDmDimstyleRules& rules, int type = 1) {
    RuleKeyMappingStruct* table = kKeys;
    return rules.LoadRules(type, table);
}

// before is the value that answer holds when the query starts. Starting from the opposite of the
// expected answer shows that the query wrote it; on a failure the same value must come back.
Outcome editable(KyDmDimstyleRules& rules, int key, KyDbDimStyleTableRecord* record, bool before) {
    return ask([&](bool& answer) { return rules.Editable(key, answer, record); }, before);
}
// Takes no record, because check has no parameter for one. The predicates find it through the
// current rule set, which need not be the one passed here.
Outcome check(KyDmDimstyleRules& rules, int key, bool before) {
    return ask(rules, kRuleEditable, key, before);
}

TEST(DimstyleRules, NewRuleSetHasNoRecordAndFamilyZero) {
    KyDmDimstyleRules rules;
    EXPECT_EQ(rules.dimstyleFamily(), 0);
    EXPECT_EQ(rules.dimstyleData(), nullptr);
    // Loading binds keys only, so the same two values are expected again after it.
    ASSERT_EQ(load(rules), Torv::eSuccess);
    EXPECT_EQ(rules.dimstyleFamily(), 0);
    EXPECT_EQ(rules.dimstyleData(), nullptr);
}

TEST(DimstyleRules, EditableFailuresLeaveTheAnswer) {
    KyDbDimStyleTableRecord record;
    // The second row shows the order of the tests inside Editable: with both the record and the
    // key missing, eNullPointer wins over eNotAvailable.
    const struct {
        const char* name;
        int loadType;
        bool giveRecord;
        int key;
        Torv::ErrorStatus status;
    } rows[] = {
        {"no record", 1, false, kAlwaysTrue, Torv::eNullPointer},
        {"no record, unbound key", 1, false, 12345, Torv::eNullPointer},
        {"unbound key", 1, true, 12345, Torv::eNotAvailable},
        {"key 0", 1, true, 0, Torv::eNotAvailable},
        {"entry without predicate", 1, true, kNoPredicate, Torv::eNotAvailable},
        {"rules loaded as on-state rules", 2, true, kAlwaysTrue, Torv::eNotAvailable},
        {"rules loaded with type none", 0, true, kAlwaysTrue, Torv::eNotAvailable},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool before : {false, true}) {
            // A new rule set for each query. A record given once stays stored, so a shared rule
            // set could not show the cases without a record.
            KyDmDimstyleRules rules;
            // Loading has to succeed for the unsuited types as well, so that the failure under
            // test comes from the query.
            ASSERT_EQ(load(rules, row.loadType), Torv::eSuccess);
            expectOutcome(editable(rules, row.key, row.giveRecord ? &record : nullptr, before),
                          row.status, before);
        }
    }
}

TEST(DimstyleRules, RecordIsStoredUntilReplaced) {
    KyDmDimstyleRules rules;
    ASSERT_EQ(load(rules), Torv::eSuccess);
    KyDbDimStyleTableRecord zero;
    KyDbDimStyleTableRecord one;
    one.setStyleValueB(1.0);

    // The record passed to Editable is also stored, which the following queries with a null record
    // depend on.
    expectOutcome(editable(rules, kValueB, &one, false), Torv::eSuccess, true);
    EXPECT_EQ(rules.dimstyleData(), &one);
    // A null record keeps the stored one.
    expectOutcome(editable(rules, kValueB, nullptr, false), Torv::eSuccess, true);
    // Each query reads the record afresh.
    one.setStyleValueB(0.0);
    // The rule set holds a pointer and not a copy, so the change made through one is seen without
    // passing the record again.
    expectOutcome(editable(rules, kValueB, nullptr, true), Torv::eSuccess, false);
    one.setStyleValueB(-2.0);
    // one now holds -2.0, which would give true, so a false answer shows that zero has taken its
    // place.
    expectOutcome(editable(rules, kValueB, &zero, false), Torv::eSuccess, false);
    EXPECT_EQ(rules.dimstyleData(), &zero);

    rules.setDimstyleData(&one);
    expectOutcome(editable(rules, kValueB, nullptr, false), Torv::eSuccess, true);
    // Unlike a null record passed to Editable, a null given to the setter does clear the stored
    // one.
    rules.setDimstyleData(nullptr);
    expectOutcome(editable(rules, kAlwaysTrue, nullptr, false), Torv::eNullPointer, false);
}

TEST(DimstyleRules, FamilyIsStoredAsGiven) {
    KyDmDimstyleRules rules;
    ASSERT_EQ(load(rules), Torv::eSuccess);
    KyDbDimStyleTableRecord record;
    rules.setDimstyleFamily(5);
    EXPECT_EQ(rules.dimstyleFamily(), 5);
    expectOutcome(editable(rules, kNotFor56, &record, true), Torv::eSuccess, false);
    // The value is neither clamped nor refused. As it is neither 5 nor 6, kNotFor56 gives true.
    rules.setDimstyleFamily(-77);
    EXPECT_EQ(rules.dimstyleFamily(), -77);
    expectOutcome(editable(rules, kNotFor56, &record, false), Torv::eSuccess, true);
    // Loading again neither resets the family nor drops the record.
    ASSERT_EQ(load(rules), Torv::eSuccess);
    EXPECT_EQ(rules.dimstyleFamily(), -77);
    EXPECT_EQ(rules.dimstyleData(), &record);
}

TEST(DimstyleRules, LoadFailuresKeepEarlierKeys) {
    const struct {
        const char* name;
        int badIndex;
    } rows[] = {{"index 93, one past the table", 93}, {"negative index", -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KyDmDimstyleRules rules;
        // The bad index stands between two good ones. Key 1 is bound before the failure and stays;
        // key 3 comes after it and is never bound.
        RuleKeyMappingStruct keys[] = {{1, 0}, {2, row.badIndex}, {3, 0}, {0, 0}};
        RuleKeyMappingStruct* table = keys;
        EXPECT_EQ(rules.LoadRules(1, table), Torv::eNotAvailable);
        // The caller's pointer still points at the start of the table after the failure.
        EXPECT_EQ(table, keys);
        KyDbDimStyleTableRecord record;
        expectOutcome(editable(rules, 1, &record, false), Torv::eSuccess, true);
        expectOutcome(editable(rules, 3, &record, false), Torv::eNotAvailable, false);
    }
    KyDmDimstyleRules rules;
    // A null table is reported by status and not dereferenced.
    RuleKeyMappingStruct* none = nullptr;
    EXPECT_EQ(rules.LoadRules(1, none), Torv::eNotAvailable);
}

TEST(DimstyleRules, TwoRuleSetsQueriedInTurn) {
    KyDbDimStyleTableRecord recordA;
    recordA.setStyleValueB(1.0);
    KyDbDimStyleTableRecord recordB;
    KyDmDimstyleRules a;
    KyDmDimstyleRules b;
    ASSERT_EQ(load(a), Torv::eSuccess);
    ASSERT_EQ(load(b), Torv::eSuccess);
    // Family and record are chosen so that a and b give opposite answers to both keys. If one rule
    // set were judged by the state of the other, its answer would flip.
    a.setDimstyleFamily(5);
    b.setDimstyleFamily(1);
    a.setDimstyleData(&recordA);
    b.setDimstyleData(&recordB);

    // The second round asks a again after b has been current, so each rule set must make itself
    // current on every query.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        expectOutcome(editable(a, kNotFor56, nullptr, true), Torv::eSuccess, false);
        expectOutcome(editable(b, kNotFor56, nullptr, false), Torv::eSuccess, true);
        expectOutcome(editable(a, kValueB, nullptr, false), Torv::eSuccess, true);
        expectOutcome(editable(b, kValueB, nullptr, true), Torv::eSuccess, false);
    }
}

TEST(DimstyleRules, CopyRefersToTheSameRecordAndOutlivesItsSource) {
    KyDbDimStyleTableRecord record;
    record.setStyleValueB(3.0);
    // Held by pointer so that the source can be destroyed in the middle of the test while the copy
    // lives on.
    auto source = std::make_unique<KyDmDimstyleRules>();
    ASSERT_EQ(load(*source), Torv::eSuccess);
    source->setDimstyleFamily(3);
    source->setDimstyleData(&record);

    KyDmDimstyleRules copy(*source);
    EXPECT_EQ(copy.dimstyleFamily(), 3);
    EXPECT_EQ(copy.dimstyleData(), &record);
    // From here the two have different families, 5 and 3, so kNotFor56 gives false for the copy
    // and true for the source.
    copy.setDimstyleFamily(5);
    EXPECT_EQ(source->dimstyleFamily(), 3);
    // Rules added to the copy are its own.
    RuleKeyMappingStruct extra[] = {{77, 0}, {0, 0}};
    RuleKeyMappingStruct* table = extra;
    ASSERT_EQ(copy.LoadRules(1, table), Torv::eSuccess);
    expectOutcome(editable(*source, 77, nullptr, false), Torv::eNotAvailable, false);
    expectOutcome(editable(*source, kNotFor56, nullptr, false), Torv::eSuccess, true);

    // What follows works only if the copy owns its bindings. The record belongs to the test and
    // outlives both rule sets, which merely point to it.
    source.reset();
    expectOutcome(editable(copy, kNotFor56, nullptr, true), Torv::eSuccess, false);
    expectOutcome(editable(copy, kValueB, nullptr, false), Torv::eSuccess, true);
    expectOutcome(editable(copy, 77, nullptr, false), Torv::eSuccess, true);
    expectOutcome(editable(copy, kNoPredicate, nullptr, true), Torv::eNotAvailable, true);
}

TEST(DimstyleRules, AssignmentReplacesRulesFamilyAndRecord) {
    KyDbDimStyleTableRecord sourceRecord;
    sourceRecord.setStyleValueB(1.0);
    KyDbDimStyleTableRecord targetRecord;
    auto source = std::make_unique<KyDmDimstyleRules>();
    ASSERT_EQ(load(*source), Torv::eSuccess);
    source->setDimstyleFamily(6);
    source->setDimstyleData(&sourceRecord);

    KyDmDimstyleRules target;
    // The target first binds kNotFor56 to entry 0, which is always true. After the assignment the
    // key must lead to entry 1, which gives false for family 6, so an old binding left in place
    // would show.
    RuleKeyMappingStruct own[] = {{500, 0}, {kNotFor56, 0}, {0, 0}};
    RuleKeyMappingStruct* table = own;
    ASSERT_EQ(target.LoadRules(1, table), Torv::eSuccess);
    target.setDimstyleFamily(2);
    target.setDimstyleData(&targetRecord);

    target = *source;
    source.reset();
    EXPECT_EQ(target.dimstyleFamily(), 6);
    EXPECT_EQ(target.dimstyleData(), &sourceRecord);
    // Key 500 existed only in the target, so the assignment replaces the bindings and does not
    // merge them.
    expectOutcome(editable(target, 500, nullptr, false), Torv::eNotAvailable, false);
    expectOutcome(editable(target, kNotFor56, nullptr, true), Torv::eSuccess, false);
    expectOutcome(editable(target, kValueB, nullptr, false), Torv::eSuccess, true);

    KyDmDimstyleRules& self = target;
    // Self-assignment must not drop the bindings before copying them, or the last query would find
    // no rule.
    target = self;
    EXPECT_EQ(target.dimstyleFamily(), 6);
    EXPECT_EQ(target.dimstyleData(), &sourceRecord);
    expectOutcome(editable(target, kValueB, nullptr, false), Torv::eSuccess, true);
}

// A direct check runs the predicates against the rule set of the last Editable, if it still
// exists and has a record; otherwise they answer false.
TEST(DimstyleRules, DirectCheckReadsTheCurrentRuleSet) {
    KyDbDimStyleTableRecord record;
    record.setStyleValueB(1.0);
    // The reader keeps family 0 and has no record yet, so the answers it gives below must come
    // from the other rule set.
    KyDmDimstyleRules reader;
    ASSERT_EQ(load(reader), Torv::eSuccess);

    auto current = std::make_unique<KyDmDimstyleRules>();
    ASSERT_EQ(load(*current), Torv::eSuccess);
    current->setDimstyleFamily(5);
    expectOutcome(editable(*current, kAlwaysTrue, &record, false), Torv::eSuccess, true);
    // The key is looked up in reader, but the family 5 that makes the answer false belongs to
    // current.
    expectOutcome(check(reader, kNotFor56, true), Torv::eSuccess, false);
    expectOutcome(check(reader, kValueB, false), Torv::eSuccess, true);

    // Destroying a copy of the current rule set leaves the current one in place.
    { KyDmDimstyleRules copy(*current); }
    expectOutcome(check(reader, kAlwaysTrue, false), Torv::eSuccess, true);

    // The current rule set without a record.
    current->setDimstyleData(nullptr);
    // A missing record gives eSuccess with false here, while Editable reports eNullPointer and
    // leaves the answer alone.
    expectOutcome(check(reader, kAlwaysTrue, true), Torv::eSuccess, false);
    // Put back so that the false answers after the reset come from the destruction and not from a
    // missing record.
    current->setDimstyleData(&record);

    // Destroying the current rule set leaves no current rule set behind.
    current.reset();
    // Giving the reader a record does not make it current; only Editable does. Its valueB is 1.0,
    // so kValueB would give true if the record were used.
    reader.setDimstyleData(&record);
    expectOutcome(check(reader, kAlwaysTrue, true), Torv::eSuccess, false);
    expectOutcome(check(reader, kValueB, true), Torv::eSuccess, false);
    // An entry without a predicate fails with eNotAvailable and keeps the answer, even with no
    // current rule set.
    expectOutcome(check(reader, kNoPredicate, true), Torv::eNotAvailable, true);
}

}  // namespace

// Editable answers from the description that each built-in rule carries, and the predicates
// are made from the same descriptions; whether the answers are right, dimstyle_entries_test.cpp
// checks against rows of its own. Here Editable and the predicates agree: the same status and
// answer, the rule set made current, the answer left alone on failure. A rule set's own method
// table, whose indices coincide with built-in ones, keeps being answered by its own predicates.
#include <velto15.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "corner_combinations.h"
#include "rules/dimstyle_description.h"
#include "rules/dimstyle_rule_methods.h"

namespace {

using namespace velto_detail;
using velto_test::kIntCorners;

// One record per record condition, on which the condition holds, so that each entry answers
// true for every family but its false families.
KyDbDimStyleTableRecord holdingRecord(std::uint8_t condition) {
    KyDbDimStyleTableRecord r;
    switch (condition) {
        case kValueANonZero:
            r.setStyleValueA(1.0);
            break;
        case kValueBNonZero:
            r.setStyleValueB(-1.0);
            break;
        case kValueCNonZero:
            r.setStyleValueC(std::numeric_limits<double>::infinity());
            break;
        case kCodeBNoneOf13456:
            r.setStyleCodeB(INT_MIN);
            break;
        case kCodeBIs4Or5:
            r.setStyleCodeB(5);
            break;
        case kCodeBIs3Or4:
            r.setStyleCodeB(3);
            break;
        case kFlagA:
            r.setStyleFlagA(true);
            break;
        case kFlagACodeA346:
            r.setStyleFlagA(true);
            r.setStyleCodeA(6);
            break;
        case kFlagACodeANot46:
            r.setStyleFlagA(true);
            r.setStyleCodeA(7);
            break;
        case kFlagAAndM:
            r.setStyleFlagA(true);
            r.setStyleValueB(-1.0);
            break;
        case kFlagACodeA346AndM:
            r.setStyleFlagA(true);
            r.setStyleCodeA(3);
            r.setStyleFlagG(true);
            break;
        case kFlagACodeANot46AndM:
            r.setStyleFlagA(true);
            r.setStyleFlagB(true);
            break;
        case kFlagBOrG:
        case kCodeBNot4AndFlagBOrG:
            r.setStyleFlagG(true);
            break;
        case kCodeBIs4Or5OrFlagBOrG:
            r.setStyleCodeB(4);
            break;
        case kFlagBOrGWithDistinctDE:
            r.setStyleFlagG(true);
            r.setStyleValueD(1.0);
            break;
        case kCodeBIs3Or4AndFlagBOrG:
            r.setStyleCodeB(4);
            r.setStyleFlagB(true);
            break;
        default:
            break;  // the new record holds the other conditions
    }
    return r;
}

// Editable answers record conditions through kRecordAnswers, the predicates through
// recordConditionHolds: both agree for every code on the records that hold each condition.
TEST(DimstyleRecordAnswers, AgreeWithTheConditionOfTheirCode) {
    for (std::uint8_t on = kNoRecordCondition; on < kDimstyleConditionEnd; ++on) {
        const KyDbDimStyleTableRecord record = holdingRecord(on);
        for (std::uint8_t code = kNoRecordCondition; code < kDimstyleConditionEnd; ++code) {
            for (bool before : {false, true}) {
                bool answer = before;
                EXPECT_EQ(kRecordAnswers[code](record, answer, nullptr), Torv::eSuccess);
                EXPECT_EQ(answer, recordConditionHolds(code, record))
                    << "code " << int{code} << ", record of code " << int{on};
            }
        }
    }
}

// Every entry bound to a key of its own, the keys the parameter apart: consecutive keys get
// a direct index, keys far apart a hash table, which answers from the descriptions too.
class DimstyleDescription : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        std::vector<RuleKeyMappingStruct> keys;
        for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
            keys.push_back({keyOf(i), i});
        }
        keys.push_back({0, 0});
        RuleKeyMappingStruct* table = keys.data();
        ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    }
    int keyOf(int index) const { return 1000 + index * GetParam(); }
    KyDmDimstyleRules rules;
};

TEST_P(DimstyleDescription, EditableAgreesWithThePredicateOfEveryEntry) {
    for (int index = 0; index < kDimstyleRuleMethodCount; ++index) {
        KyDbDimStyleTableRecord record = holdingRecord(kDimstyleDescriptions[index].condition);
        const Torv::ErrorStatus status =
            gDimstyleRuleMethods[index].method != nullptr ? Torv::eSuccess : Torv::eNotAvailable;
        long mismatches = 0;
        std::string first;
        for (int family : kIntCorners) {
            rules.setDimstyleFamily(family);
            for (bool before : {false, true}) {
                gpCurrentDimstyleRules = nullptr;
                bool described = before;
                bool called = before;
                const Torv::ErrorStatus describedStatus =
                    rules.Editable(keyOf(index), described, &record);
                const bool current = gpCurrentDimstyleRules == &rules;
                const Torv::ErrorStatus calledStatus =
                    rules.check(kRuleEditable, keyOf(index), called);
                const bool leftAlone =
                    status == Torv::eSuccess || (described == before && called == before);
                if (describedStatus != status || calledStatus != status || described != called ||
                    !current || !leftAlone) {
                    if (mismatches++ == 0) {
                        std::ostringstream out;
                        out << "family " << family << ", answer before " << before << ": Editable "
                            << describedStatus << "/" << described << ", predicate " << calledStatus
                            << "/" << called << ", current " << current;
                        first = out.str();
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "entry " << index << ", first mismatch: " << first;
        // Guards the record: family 0 is never a false family, so an entry answers true.
        if (status == Torv::eSuccess) {
            rules.setDimstyleFamily(0);
            bool answer = false;
            EXPECT_EQ(rules.Editable(keyOf(index), answer, &record), Torv::eSuccess);
            EXPECT_TRUE(answer) << "entry " << index;
        }
    }
}

// Family codes outside 1 to 6 all answer as family 0, also those whose low bits spell one of
// the codes 1 to 6.
TEST_P(DimstyleDescription, FamiliesOutsideOneToSixAnswerAsFamilyZero) {
    const int families[] = {-2, -3, 9, 13, 14, 0x100 + 5, INT_MIN + 6};
    for (int index = 0; index < kDimstyleRuleMethodCount; ++index) {
        KyDbDimStyleTableRecord record = holdingRecord(kDimstyleDescriptions[index].condition);
        bool expected = false;
        rules.setDimstyleFamily(0);
        const Torv::ErrorStatus expectedStatus = rules.Editable(keyOf(index), expected, &record);
        for (int family : families) {
            rules.setDimstyleFamily(family);
            bool answer = expected;
            EXPECT_EQ(rules.Editable(keyOf(index), answer, &record), expectedStatus)
                << "entry " << index << ", family " << family;
            EXPECT_EQ(answer, expected) << "entry " << index << ", family " << family;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeySpacings, DimstyleDescription, ::testing::Values(1, 100003),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "DirectIndex" : "HashTable";
                         });

// count keys whose searches start at one slot of a hash table of capacity slots.
std::vector<int> keysOfOneFirstProbe(std::uint32_t capacity, std::size_t count) {
    std::vector<int> keys;
    const std::uint32_t home = firstProbe(1, capacity);
    for (int key = 1; keys.size() < count; key += 13) {
        if (firstProbe(key, capacity) == home) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The keys loaded in one call into rules with the given type, key i bound to methods[i].
void loadBound(KyDmDimstyleRules& rules, int type, const std::vector<int>& keys,
               const std::vector<int>& methods) {
    std::vector<RuleKeyMappingStruct> table;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.push_back({keys[i], methods[i]});
    }
    table.push_back({0, 0});
    RuleKeyMappingStruct* first = table.data();
    ASSERT_EQ(rules.LoadRules(type, first), Torv::eSuccess);
}

// The search for each key of a hash table, key i bound to methods[i]: it finds the key
// in the probe window, at its own slot with its own description, exactly when that slot lies
// fewer than kProbeWindow steps after the key's first probe. Returns a bit for each step at
// which a key was found.
unsigned expectFoundWhereTheyLie(const RuleTable& table, int type, const std::vector<int>& keys,
                                 const std::vector<int>& methods) {
    unsigned stepsSeen = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        const std::uint64_t wanted = keyAndType(keys[i], type);
        std::uint32_t slot = 0;
        while (slot < table.capacity && table.slots()[slot].keyAndType != wanted) {
            ++slot;
        }
        EXPECT_LT(slot, table.capacity) << "the key is bound";
        const std::uint32_t home = firstProbe(keys[i], table.capacity);
        const std::uint32_t step = (slot + table.capacity - home) % table.capacity;
        const RuleTable::Found found = table.findNear(wanted);
        EXPECT_EQ(found.inWindow, step < kProbeWindow) << "step " << step;
        if (found.inWindow) {
            stepsSeen |= 1u << step;
            const RuleDescription expected = kDimstyleDescriptions[methods[i]];
            EXPECT_EQ(found.index, slot);
            EXPECT_EQ(found.description.falseFamilies, expected.falseFamilies);
            EXPECT_EQ(found.description.condition, expected.condition);
        }
    }
    return stepsSeen;
}

// Keys that share their first probe lie at each step of the probe window and past it: those in
// the window are found there, the others are left to the far search, and Editable answers each
// as its predicate. Their entries differ in description, so that the description of a
// neighbour shows.
TEST(DimstyleHashTable, KeysAtEachStepOfTheProbeWindowAnswerFromTheirOwnSlot) {
    const std::vector<int> methods = {5, 11, 28, 52, 40, 6};
    KyDmDimstyleRules scratch;  // the capacity of a hash table of that many keys
    std::vector<int> spread;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        spread.push_back(1 + static_cast<int>(i) * 100003);
    }
    loadBound(scratch, kRuleEditable, spread, methods);
    const std::uint32_t capacity = RuleTable::of(scratch).capacity;
    std::vector<int> keys = keysOfOneFirstProbe(capacity, methods.size() + 1);
    const int unbound = keys.back();
    keys.pop_back();
    KyDmDimstyleRules rules;
    loadBound(rules, kRuleEditable, keys, methods);
    const RuleTable& table = RuleTable::of(rules);
    ASSERT_EQ(table.denseCount, 0u);
    ASSERT_EQ(table.capacity, capacity);
    const unsigned stepsSeen = expectFoundWhereTheyLie(table, kRuleEditable, keys, methods);

    KyDbDimStyleTableRecord record = holdingRecord(kValueBNonZero);
    record.setStyleFlagC(true);
    record.setStyleFlagD(true);
    for (int key : keys) {
        for (int family : {0, 1, 5, 6}) {
            rules.setDimstyleFamily(family);
            bool described = false;
            bool called = true;
            EXPECT_EQ(rules.Editable(key, described, &record), Torv::eSuccess);
            EXPECT_EQ(rules.check(kRuleEditable, key, called), Torv::eSuccess);
            EXPECT_EQ(described, called) << "key " << key << ", family " << family;
        }
    }
    ASSERT_EQ(stepsSeen, 0xfu) << "the keys lie at every step of the window";

    // Keys that the window does not hold for this query: none is found or answers.
    KyDmDimstyleRules otherType;
    loadBound(otherType, kRuleOnState, keys, methods);
    const struct {
        const char* name;
        KyDmDimstyleRules& rules;
        int key;
    } absent[] = {{"a key sharing the first probe, unbound", rules, unbound},
                  {"key 0", rules, 0},
                  {"a key bound with another type", otherType, keys[1]},
                  {"a key bound with another type, past the window", otherType, keys.back()}};
    for (const auto& row : absent) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(
            RuleTable::of(row.rules).findNear(keyAndType(row.key, kRuleEditable)).inWindow);
        bool answer = true;
        EXPECT_EQ(row.rules.Editable(row.key, answer, &record), Torv::eNotAvailable);
        EXPECT_TRUE(answer);
    }
}

// Larger hash tables of keys drawn at random, made in one load and grown by loads of one key
// each: every key is found where it lies, which shows that the search starts where the loads
// put the keys.
TEST(DimstyleHashTable, KeysOfLargerTablesAreFoundWhereTheyLie) {
    const std::vector<int> methods = {5, 11, 28, 52, 40, 6, 0, 90};
    std::mt19937 draw(20260615);
    std::set<int> drawn;
    while (drawn.size() < 700) {
        drawn.insert(static_cast<int>(draw() | 1u));
    }
    std::vector<int> keys(drawn.begin(), drawn.end());
    std::shuffle(keys.begin(), keys.end(), draw);
    std::vector<int> bound;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bound.push_back(methods[i % methods.size()]);
    }
    KyDmDimstyleRules oneLoad;
    loadBound(oneLoad, kRuleEditable, keys, bound);
    KyDmDimstyleRules grown;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        loadBound(grown, kRuleEditable, {keys[i]}, {bound[i]});
    }
    for (const KyDmDimstyleRules* rules : {&oneLoad, &grown}) {
        const RuleTable& table = RuleTable::of(*rules);
        ASSERT_EQ(table.denseCount, 0u);
        expectFoundWhereTheyLie(table, kRuleEditable, keys, bound);
    }
}

// Predicates of a method table of a caller's own, as long as the built-in one: predicate I
// notes that it ran and answers whether I is even; the one of kFailing fails without answering.
constexpr int kFailing = 5;
int gRan = -1;
template <int I>
Torv::ErrorStatus ownPredicate(bool& answer) {
    gRan = I;
    if (I == kFailing) {
        return Torv::eObjectErased;
    }
    answer = I % 2 == 0;
    return Torv::eSuccess;
}

struct OwnMethods {
    RuleMethodMappingStruct entries[kDimstyleRuleMethodCount];
};
template <std::size_t... I>
constexpr OwnMethods makeOwnMethods(std::index_sequence<I...>) {
    return OwnMethods{{RuleMethodMappingStruct{static_cast<int>(I), ownPredicate<I>}...}};
}
constexpr OwnMethods kOwnMethods =
    makeOwnMethods(std::make_index_sequence<kDimstyleRuleMethodCount>());

// A dimension-style rule set that also loads its own method table.
class OwnTableRules : public KyDmDimstyleRules {
  public:
    Torv::ErrorStatus loadOwn(std::vector<RuleKeyMappingStruct>& keys) {
        const RuleMethodMappingStruct* methods = kOwnMethods.entries;
        RuleKeyMappingStruct* table = keys.data();
        return KyDmRules::LoadRules(kRuleEditable, methods, kDimstyleRuleMethodCount, table);
    }
};

// Keys offset + i bound to method index i, with the end mark.
std::vector<RuleKeyMappingStruct> keysFrom(int offset) {
    std::vector<RuleKeyMappingStruct> keys;
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        keys.push_back({offset + i, i});
    }
    keys.push_back({0, 0});
    return keys;
}

// Every key from offset on runs its own predicate: its status, its answer or none.
void expectOwnPredicatesAnswer(OwnTableRules& rules, int offset, KyDbDimStyleTableRecord& record) {
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        SCOPED_TRACE(i);
        for (bool before : {false, true}) {
            gRan = -1;
            bool answer = before;
            const Torv::ErrorStatus status = rules.Editable(offset + i, answer, &record);
            EXPECT_EQ(gRan, i);
            EXPECT_EQ(status, i == kFailing ? Torv::eObjectErased : Torv::eSuccess);
            EXPECT_EQ(answer, i == kFailing ? before : i % 2 == 0);
        }
    }
}

// Every key from offset on answers as the built-in entry of its index in a plain rule set.
void expectBuiltInAnswers(OwnTableRules& rules, int offset, KyDbDimStyleTableRecord& record) {
    KyDmDimstyleRules plain;
    std::vector<RuleKeyMappingStruct> keys = keysFrom(offset);
    RuleKeyMappingStruct* table = keys.data();
    ASSERT_EQ(plain.LoadRules(kRuleEditable, table), Torv::eSuccess);
    plain.setDimstyleFamily(rules.dimstyleFamily());
    for (int i = 0; i < kDimstyleRuleMethodCount; ++i) {
        SCOPED_TRACE(i);
        bool expected = false;
        const Torv::ErrorStatus expectedStatus = plain.Editable(offset + i, expected, &record);
        gRan = -1;
        bool answer = !expected;
        const bool before = answer;
        const Torv::ErrorStatus status = rules.Editable(offset + i, answer, &record);
        EXPECT_EQ(status, expectedStatus);
        EXPECT_EQ(answer, expectedStatus == Torv::eSuccess ? expected : before);
        EXPECT_EQ(gRan, -1);
    }
}

class OwnMethodTable : public ::testing::TestWithParam<int> {
  protected:
    // A record on which the conditions of many entries hold, so that their answers vary with
    // the family.
    void SetUp() override {
        record = holdingRecord(kFlagACodeA346AndM);
        rules.setDimstyleFamily(GetParam());
    }
    OwnTableRules rules;
    KyDbDimStyleTableRecord record;
};

TEST_P(OwnMethodTable, OwnRulesRunTheirPredicatesWhereBuiltInIndicesCoincide) {
    std::vector<RuleKeyMappingStruct> own = keysFrom(2000);
    ASSERT_EQ(rules.loadOwn(own), Torv::eSuccess);
    expectOwnPredicatesAnswer(rules, 2000, record);
}

TEST_P(OwnMethodTable, OwnAndBuiltInRulesSideBySideAndInACopy) {
    std::vector<RuleKeyMappingStruct> builtIn = keysFrom(1000);
    RuleKeyMappingStruct* table = builtIn.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);
    std::vector<RuleKeyMappingStruct> own = keysFrom(2000);
    ASSERT_EQ(rules.loadOwn(own), Torv::eSuccess);
    // Keys bound by the own table first keep their own rules when the built-in table binds
    // them again.
    std::vector<RuleKeyMappingStruct> again = keysFrom(2000);
    table = again.data();
    ASSERT_EQ(rules.LoadRules(kRuleEditable, table), Torv::eSuccess);

    expectBuiltInAnswers(rules, 1000, record);
    expectOwnPredicatesAnswer(rules, 2000, record);
    OwnTableRules copy(rules);
    expectBuiltInAnswers(copy, 1000, record);
    expectOwnPredicatesAnswer(copy, 2000, record);
}

INSTANTIATE_TEST_SUITE_P(Families, OwnMethodTable, ::testing::Values(0, 2, 5, 6));

}  // namespace

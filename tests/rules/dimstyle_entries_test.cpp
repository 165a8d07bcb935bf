// Every entry of the dimension-style method table against the corner families and every
// combination of corner values of the record fields that the entry reads, asked both through
// Editable (which answers from the entry's description) and through check (which calls the
// entry's predicate). The expected answers come from the rows below.
#include <velto15.h>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "corner_combinations.h"

namespace {

using velto_test::forEachCorner;
using velto_test::kDoubleCornerCount;
using velto_test::kDoubleCorners;
using velto_test::kIntCornerCount;
using velto_test::kIntCorners;

// Stored into record fields and asked about, never compared with ==, since a NaN is unequal even
// to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The smallest positive double. It is not zero, so it shows that the rules compare exactly and
// without a tolerance: 0.0 against this value counts as different.
constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();

// The values of one record, written into a KyDbDimStyleTableRecord by store.
struct Values {
    // The defaults matter: Values{} is both the first background of the sweep and the starting
    // point of each named case, so a field that a case does not mention is false or zero.
    bool flagA = false, flagB = false, flagC = false, flagD = false;
    bool flagE = false, flagF = false, flagG = false;
    int codeA = 0, codeB = 0;
    double valueA = 0.0, valueB = 0.0, valueC = 0.0, valueD = 0.0, valueE = 0.0;
};

// Writes all fourteen fields on every call. The fixture reuses one record for all its queries, so
// a field skipped here would keep its value from the query before.
void store(const Values& v, KyDbDimStyleTableRecord& record) {
    record.setStyleFlagA(v.flagA);
    record.setStyleCodeA(v.codeA);
    record.setStyleValueA(v.valueA);
    record.setStyleValueB(v.valueB);
    record.setStyleFlagB(v.flagB);
    record.setStyleCodeB(v.codeB);
    record.setStyleValueC(v.valueC);
    record.setStyleFlagC(v.flagC);
    record.setStyleFlagD(v.flagD);
    record.setStyleFlagE(v.flagE);
    record.setStyleFlagF(v.flagF);
    record.setStyleValueD(v.valueD);
    record.setStyleFlagG(v.flagG);
    record.setStyleValueE(v.valueE);
}

// Text for failure messages. Flags print as 0 or 1 without separators, in the order A to G, so a
// record with only flagB set starts with "flags A..G 0100000".
std::string describe(const Values& v) {
    std::ostringstream out;
    out << "flags A..G " << v.flagA << v.flagB << v.flagC << v.flagD << v.flagE << v.flagF
        << v.flagG << ", codeA " << v.codeA << ", codeB " << v.codeB << ", values A..E " << v.valueA
        << ' ' << v.valueB << ' ' << v.valueC << ' ' << v.valueD << ' ' << v.valueE;
    return out.str();
}

// The record fields, as bits of the set of fields that a condition reads.
enum Field : unsigned {
    // One bit per field, so that a condition can name its fields with |. For example kFlagB |
    // kFlagG is 16 + 4096 = 4112. A new field needs a bit of its own, a row in kFields and a line
    // in store.
    kFlagA = 1u << 0,
    kCodeA = 1u << 1,
    kValueA = 1u << 2,
    kValueB = 1u << 3,
    kFlagB = 1u << 4,
    kCodeB = 1u << 5,
    kValueC = 1u << 6,
    kFlagC = 1u << 7,
    kFlagD = 1u << 8,
    kFlagE = 1u << 9,
    kFlagF = 1u << 10,
    kValueD = 1u << 11,
    kFlagG = 1u << 12,
    kValueE = 1u << 13,
};

// The corner values each field takes: flags both ways, codes and doubles from the shared
// corner tables.
struct FieldCorners {
    // Exactly one Field bit. forEachCombination tests it against the mask of fields to vary.
    unsigned field;
    // The number of corners; set may be called with 0 up to count - 1, and for codes and doubles a
    // larger index would read past the corner table.
    std::size_t count;
    // Writes one corner value into its field and leaves the rest of the Values alone. It is a
    // plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(Values&, std::size_t corner);
};
// One row per Field bit. If a bit had no row, forEachCombination would pass over it silently and
// the field would keep its background value. For flags, corner 0 is false and corner 1 is true.
const FieldCorners kFields[] = {
    {kFlagA, 2, [](Values& v, std::size_t i) { v.flagA = i == 1; }},
    {kCodeA, kIntCornerCount, [](Values& v, std::size_t i) { v.codeA = kIntCorners[i]; }},
    {kValueA, kDoubleCornerCount, [](Values& v, std::size_t i) { v.valueA = kDoubleCorners[i]; }},
    {kValueB, kDoubleCornerCount, [](Values& v, std::size_t i) { v.valueB = kDoubleCorners[i]; }},
    {kFlagB, 2, [](Values& v, std::size_t i) { v.flagB = i == 1; }},
    {kCodeB, kIntCornerCount, [](Values& v, std::size_t i) { v.codeB = kIntCorners[i]; }},
    {kValueC, kDoubleCornerCount, [](Values& v, std::size_t i) { v.valueC = kDoubleCorners[i]; }},
    {kFlagC, 2, [](Values& v, std::size_t i) { v.flagC = i == 1; }},
    {kFlagD, 2, [](Values& v, std::size_t i) { v.flagD = i == 1; }},
    {kFlagE, 2, [](Values& v, std::size_t i) { v.flagE = i == 1; }},
    {kFlagF, 2, [](Values& v, std::size_t i) { v.flagF = i == 1; }},
    {kValueD, kDoubleCornerCount, [](Values& v, std::size_t i) { v.valueD = kDoubleCorners[i]; }},
    {kFlagG, 2, [](Values& v, std::size_t i) { v.flagG = i == 1; }},
    {kValueE, kDoubleCornerCount, [](Values& v, std::size_t i) { v.valueE = kDoubleCorners[i]; }},
};

// Calls visit with every combination of corner values of the fields in reads; the other
// fields keep the values of background.
template <class Visit>
void forEachCombination(unsigned reads, const Values& background, Visit visit) {
    // The two lists run in parallel: fields[i] is the row whose corner count is counts[i]. With
    // reads equal to 0 both stay empty and no field is varied.
    std::vector<const FieldCorners*> fields;
    std::vector<std::size_t> counts;
    for (const FieldCorners& f : kFields) {
        // Picks the rows whose bit is in the mask. For kFlagB | kFlagG that gives counts {2, 2},
        // which is four combinations; a code or double field multiplies the number by the length
        // of its corner table.
        if ((reads & f.field) != 0) {
            fields.push_back(&f);
            counts.push_back(f.count);
        }
    }
    forEachCorner(counts, [&](const std::vector<std::size_t>& corner) {
        // Starts again from the background for each combination, so nothing set for the previous
        // one is left over.
        Values v = background;
        // corner[i] is an index into the corners of fields[i], not a value; set turns it into one.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->set(v, corner[i]);
        }
        visit(v);
    });
}

// How the rules compare doubles: a NaN counts as zero, as below zero, and as equal to the
// value it is compared with; -0.0 is zero and not below zero.
bool countsAsZero(double v) {
    // fpclassify reports both 0.0 and -0.0 as FP_ZERO, while a subnormal gets a class of its own
    // and so does not count as zero.
    const int kind = std::fpclassify(v);
    return kind == FP_ZERO || kind == FP_NAN;
}
bool countsAsBelowZero(double v) {
    // NaN is accepted first because its sign bit may be either way. The FP_ZERO test is needed
    // because signbit is also true for -0.0, which must not count as below zero.
    return std::isnan(v) || (std::signbit(v) && std::fpclassify(v) != FP_ZERO);
}
bool countAsDifferent(double a, double b) {
    // a != b alone would be true whenever one side is NaN, so both sides are tested first. 0.0 and
    // -0.0 compare equal and therefore do not differ.
    return !std::isnan(a) && !std::isnan(b) && a != b;
}
bool isOneOf(int code, std::initializer_list<int> codes) {
    // An empty list gives false, as no code can match it.
    for (int c : codes) {
        if (code == c) {
            return true;
        }
    }
    return false;
}
// flagB set, flagG set, or valueB below zero.
bool m(const Values& v) {
    // Any one of the three is enough. With both flags clear valueB decides alone: -1.0 and NaN
    // give true, 0.0 and -0.0 give false.
    return v.flagB || v.flagG || countsAsBelowZero(v.valueB);
}

// A record condition: the fields that it reads and when it holds.
struct Condition {
    // Used only in failure messages; the sweep never interprets it.
    const char* text;
    // Must name every field that holds looks at. A field left out would not be swept over its
    // corners and would take only its two background values.
    unsigned reads;
    // The expected answer of the record part alone; the family is judged separately through
    // falseFamilies.
    bool (*holds)(const Values&);
};

// Recognised by its address in the sweep, so rows without a record condition must point at this
// object and not at a copy. With no fields to read, only the family and the backgrounds vary.
const Condition kNone{"no record condition", 0, [](const Values&) { return true; }};
// Fails for one of the four flag combinations, the one with both set.
const Condition kCDNotBoth{"flagC and flagD not both set", kFlagC | kFlagD,
                           [](const Values& v) { return !v.flagC || !v.flagD; }};
const Condition kEFNotBoth{"flagE and flagF not both set", kFlagE | kFlagF,
                           [](const Values& v) { return !v.flagE || !v.flagF; }};
// Fails for 0.0, -0.0 and NaN; a subnormal or negative value satisfies it.
const Condition kValueANotZero{"valueA not zero", kValueA,
                               [](const Values& v) { return !countsAsZero(v.valueA); }};
const Condition kValueBNotZero{"valueB not zero", kValueB,
                               [](const Values& v) { return !countsAsZero(v.valueB); }};
const Condition kValueCNotZero{"valueC not zero", kValueC,
                               [](const Values& v) { return !countsAsZero(v.valueC); }};
// Codes outside 1 to 6 satisfy it as well as 2 does, so 0, 7 and negative codes give true.
const Condition kCodeBNoneOf13456{"codeB none of 1, 3, 4, 5, 6", kCodeB, [](const Values& v) {
                                      return !isOneOf(v.codeB, {1, 3, 4, 5, 6});
                                  }};
const Condition kCodeB45{"codeB 4 or 5", kCodeB, [](const Values& v) {
                             return isOneOf(v.codeB, {4, 5});
                         }};
// Overlaps kCodeB45 only at 4: code 3 satisfies just this one and code 5 just the other.
const Condition kCodeB34{"codeB 3 or 4", kCodeB, [](const Values& v) {
                             return isOneOf(v.codeB, {3, 4});
                         }};
const Condition kCodeBNot4{"codeB not 4", kCodeB, [](const Values& v) { return v.codeB != 4; }};
const Condition kFlagASet{"flagA set", kFlagA, [](const Values& v) { return v.flagA; }};
const Condition kFlagACodeA346{"flagA set, codeA 3, 4 or 6", kFlagA | kCodeA, [](const Values& v) {
                                   return v.flagA && isOneOf(v.codeA, {3, 4, 6});
                               }};
// Not the opposite of kFlagACodeA346. With flagA set, code 3 satisfies both, codes 4 and 6 only
// the other, and code 5 only this one. With flagA clear both fail whatever the code.
const Condition kFlagACodeANot46{"flagA set, codeA neither 4 nor 6", kFlagA | kCodeA,
                                 [](const Values& v) {
                                     return v.flagA && !isOneOf(v.codeA, {4, 6});
                                 }};
// The mask spells out the three fields that m reads besides flagA. If m came to read another
// field, the masks of all three conditions that call it would have to follow.
const Condition kFlagAM{"flagA set and M", kFlagA | kFlagB | kFlagG | kValueB,
                        [](const Values& v) { return v.flagA && m(v); }};
const Condition kFlagACodeA346M{"flagA set, codeA 3, 4 or 6, and M",
                                kFlagA | kCodeA | kFlagB | kFlagG | kValueB, [](const Values& v) {
                                    return v.flagA && isOneOf(v.codeA, {3, 4, 6}) && m(v);
                                }};
const Condition kFlagACodeANot46M{"flagA set, codeA neither 4 nor 6, and M",
                                  kFlagA | kCodeA | kFlagB | kFlagG | kValueB, [](const Values& v) {
                                      return v.flagA && !isOneOf(v.codeA, {4, 6}) && m(v);
                                  }};
const Condition kFlagBOrG{"flagB or flagG set", kFlagB | kFlagG,
                          [](const Values& v) { return v.flagB || v.flagG; }};
const Condition kCodeB45OrFlagBOrG{"codeB 4 or 5, or flagB or flagG set", kCodeB | kFlagB | kFlagG,
                                   [](const Values& v) {
                                       return isOneOf(v.codeB, {4, 5}) || v.flagB || v.flagG;
                                   }};
// valueD and valueE matter only while flagB is clear and flagG is set. With flagB set the
// condition holds even for equal values, and with both flags clear it fails even for different
// ones.
const Condition kFlagBOrGWithDEDiffering{
    "flagB set, or flagG set and valueD differing from valueE", kFlagB | kFlagG | kValueD | kValueE,
    [](const Values& v) { return v.flagB || (v.flagG && countAsDifferent(v.valueD, v.valueE)); }};
const Condition kCodeB34AndFlagBOrG{"codeB 3 or 4, and flagB or flagG set",
                                    kCodeB | kFlagB | kFlagG, [](const Values& v) {
                                        return isOneOf(v.codeB, {3, 4}) && (v.flagB || v.flagG);
                                    }};
// Meets kCodeB34AndFlagBOrG at code 3: with a flag set, 3 satisfies both, 4 only that one, and 0
// only this one.
const Condition kCodeBNot4AndFlagBOrG{
    "codeB not 4, and flagB or flagG set", kCodeB | kFlagB | kFlagG,
    [](const Values& v) { return v.codeB != 4 && (v.flagB || v.flagG); }};

// The false families as a set of bits 1 to 6.
unsigned families(std::initializer_list<int> codes) {
    // Bit n stands for family n, so families({5, 6}) is 32 + 64 = 96 and an empty list is 0. Bit 0
    // stays clear as long as the codes are 1 to 6.
    unsigned set = 0;
    for (int code : codes) {
        set |= 1u << code;
    }
    return set;
}

// The rows are written out by hand from what each method index is defined to answer, not
// taken from the library's descriptions (src/rules/dimstyle_description.h), which they check;
// docs/dimstyle-methods.md shows the same entries as the program answers them.
struct Entry {
    // Must equal the row's position. SetUp binds keys by position while the tests query by this
    // number, and RowsListEveryEntryInOrder checks that the two agree.
    int index;
    const Condition* condition;  // null: the entry has no predicate
    // Families for which the answer is false whatever the record holds. For the others the
    // condition alone decides.
    unsigned falseFamilies;
};

// Reading a row: entry 47 lists 1, 3, 4, 5 and 6, so within 1 to 6 only family 2 gives true. Entry
// 53 gives true only if the family is neither 2 nor 6 and codeB is 4 or 5.
const Entry kEntries[] = {
    {0, &kNone, families({})},
    {1, &kNone, families({5, 6})},
    {2, &kNone, families({5, 6})},
    {3, &kNone, families({3, 4, 6})},
    {4, &kNone, families({3, 4, 6})},
    {5, &kCDNotBoth, families({5})},
    {6, &kEFNotBoth, families({6})},
    {7, &kNone, families({5})},
    {8, &kNone, families({4, 5, 6})},
    {9, &kNone, families({5, 6})},
    {10, &kNone, families({1, 2, 3, 4, 5})},
    {11, &kValueANotZero, families({1, 2, 5, 6})},
    {12, &kNone, families({1, 2, 5, 6})},
    {13, &kCDNotBoth, families({3, 4, 5, 6})},
    {14, &kNone, families({3, 4, 6})},
    {15, &kEFNotBoth, families({3, 4, 5, 6})},
    {16, &kEFNotBoth, families({3, 4, 6})},
    {17, &kCDNotBoth, families({5})},
    {18, &kEFNotBoth, families({6})},
    {19, &kNone, families({})},
    {20, &kNone, families({})},
    {21, &kNone, families({5, 6})},
    {22, &kNone, families({5, 6})},
    {23, &kNone, families({5, 6})},
    {24, &kNone, families({})},
    {25, &kNone, families({})},
    {26, &kNone, families({})},
    {27, &kNone, families({3, 4, 5, 6})},
    {28, &kValueBNotZero, families({})},
    {29, &kNone, families({5, 6})},
    {30, &kNone, families({5, 6})},
    {31, &kNone, families({})},
    {32, &kNone, families({3, 4, 5, 6})},
    {33, &kNone, families({5, 6})},
    {34, &kNone, families({5, 6})},
    {35, &kNone, families({5, 6})},
    {36, &kNone, families({5, 6})},
    {37, &kNone, families({5, 6})},
    {38, &kNone, families({3, 4, 5, 6})},
    {39, &kNone, families({})},
    {40, &kValueCNotZero, families({})},
    {41, &kNone, families({3, 4, 5, 6})},
    {42, &kNone, families({5, 6})},
    {43, &kNone, families({5, 6})},
    {44, &kNone, families({5, 6})},
    {45, &kNone, families({5, 6})},
    {46, &kNone, families({5, 6})},
    {47, &kNone, families({1, 3, 4, 5, 6})},
    {48, &kNone, families({1, 3, 4, 5, 6})},
    {49, &kNone, families({1, 3, 4, 5, 6})},
    {50, &kNone, families({1, 3, 4, 5, 6})},
    {51, &kNone, families({2, 6})},
    {52, &kCodeBNoneOf13456, families({6})},
    {53, &kCodeB45, families({2, 6})},
    {54, &kNone, families({2, 6})},
    {55, &kNone, families({2, 6})},
    {56, &kNone, families({2, 6})},
    {57, &kNone, families({2, 6})},
    {58, &kNone, families({2, 6})},
    {59, &kNone, families({2, 6})},
    {60, &kCodeB34, families({2, 6})},
    {61, &kCodeB34, families({2, 6})},
    {62, &kCodeBNot4, families({6})},
    {63, &kCodeBNot4, families({6})},
    {64, &kNone, families({2, 6})},
    {65, &kFlagASet, families({2, 6})},
    {66, &kFlagASet, families({2, 6})},
    {67, &kFlagASet, families({2, 6})},
    {68, &kFlagACodeA346, families({2, 6})},
    {69, &kFlagACodeA346, families({2, 6})},
    {70, &kFlagACodeANot46, families({2, 6})},
    {71, &kFlagACodeANot46, families({2, 6})},
    {72, &kFlagASet, families({2, 6})},
    {73, &kFlagASet, families({2, 6})},
    {74, &kFlagASet, families({2, 6})},
    {75, &kFlagASet, families({2, 6})},
    {76, &kFlagASet, families({2, 6})},
    {77, &kFlagAM, families({2, 6})},
    {78, &kFlagACodeA346M, families({2, 6})},
    {79, &kFlagACodeA346M, families({2, 6})},
    {80, &kFlagACodeANot46M, families({2, 6})},
    {81, &kFlagACodeANot46M, families({2, 6})},
    {82, &kFlagBOrG, families({6})},
    {83, &kCodeB45OrFlagBOrG, families({6})},
    {84, &kFlagBOrGWithDEDiffering, families({6})},
    {85, &kNone, families({6})},
    {86, &kNone, families({6})},
    {87, &kFlagBOrG, families({6})},
    {88, &kCodeB34AndFlagBOrG, families({2, 6})},
    {89, &kCodeB34AndFlagBOrG, families({2, 6})},
    {90, &kCodeBNot4AndFlagBOrG, families({6})},
    {91, &kCodeBNot4AndFlagBOrG, families({6})},
    {92, nullptr, families({})},
};
// Also sets how many keys SetUp binds, so a row added to the table is bound without further
// changes. The count itself is pinned to 93 by a test.
constexpr int kEntryCount = sizeof(kEntries) / sizeof(kEntries[0]);

// Fields that an entry does not read take the values of one of these records.
Values everythingSet() {
    Values v;
    v.flagA = v.flagB = v.flagC = v.flagD = v.flagE = v.flagF = v.flagG = true;
    // Code 4 gives the opposite result to the default 0 in each code test of the conditions above,
    // so the two backgrounds differ there too.
    v.codeA = v.codeB = 4;
    v.valueA = v.valueB = v.valueC = v.valueD = v.valueE = kNaN;
    return v;
}
// Two contrasting records for the fields outside the mask. If an entry depended on a field that
// its row does not list, its answer could change between the backgrounds while the expected one
// stays the same.
const Values kBackgrounds[] = {Values{}, everythingSet()};

int keyOf(int index) {
    // The offset keeps keys and indices apart, so passing one for the other is noticed. It also
    // keeps key 0 free, which ends a mapping table and could not be bound to entry 0.
    return 1000 + index;
}

// A rule set with key 1000 + i bound to entry i, loaded as the dialogs load it.
class DimstyleEntries : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table is gone when SetUp returns, yet the tests query the rule set afterwards, so
        // they rely on LoadRules having taken over what it needs.
        std::vector<RuleKeyMappingStruct> keys;
        for (int i = 0; i < kEntryCount; ++i) {
            keys.push_back({keyOf(i), i});
        }
        // The terminator. LoadRules gets no length, so without this pair it would have no mark to
        // stop at.
        keys.push_back({0, 0});
        RuleKeyMappingStruct* table = keys.data();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no query runs on a rule
        // set that did not load.
        ASSERT_EQ(rules.LoadRules(1, table), Torv::eSuccess);
    }

    // The status and answer of one query, starting from the answer given.
    Torv::ErrorStatus ask(int index, int family, const Values& values, bool& answer) {
        // Record and family have to be in place before Editable, which computes its answer from
        // them.
        store(values, record);
        rules.setDimstyleFamily(family);
        return rules.Editable(keyOf(index), answer, &record);
    }

    // The same query through check, which calls the entry's predicate; it reads the family and
    // the record through the rule set that the last Editable made current.
    Torv::ErrorStatus askPredicate(int index, int family, const Values& values, bool& answer) {
        // The described answer is dropped here; callers that want it use ask directly.
        bool ignored = false;
        // check takes neither a record nor a family. Running the whole query first makes this
        // method independent of whatever was asked before it.
        ask(index, family, values, ignored);
        return rules.check(kRuleEditable, keyOf(index), answer);
    }

    // GoogleTest builds a new fixture for each test, so the rule set and record are shared between
    // the queries of one test but not between tests.
    KyDmDimstyleRules rules;
    KyDbDimStyleTableRecord record;
};

TEST_F(DimstyleEntries, RowsListEveryEntryInOrder) {
    // A literal on purpose: kEntryCount follows the table, so only a fixed number can notice a row
    // that was added or lost.
    ASSERT_EQ(kEntryCount, 93);
    for (int i = 0; i < kEntryCount; ++i) {
        EXPECT_EQ(kEntries[i].index, i);
    }
}

// Sweeps family corners, both backgrounds and the corner values of the fields read, and compares
// both ways of asking with the row. Failures are gathered per entry and reported once at its end.
TEST_F(DimstyleEntries, EveryEntryAnswersAsItsRow) {
    for (const Entry& entry : kEntries) {
        // Such a row has no expected answer to compare with; EntryWithoutPredicateLeavesTheAnswer
        // covers it.
        if (entry.condition == nullptr) {
            continue;
        }
        int mismatches = 0;
        std::string first;
        bool seen[2] = {false, false};  // the record condition failing and holding
        for (int family : kIntCorners) {
            // The range test comes first because the corner families may be negative or large, and
            // shifting by such a number is undefined. Families outside 1 to 6 are allowed by every
            // row. For families({5, 6}), which is 96, family 5 gives 96 & 32, not zero, so it is
            // stopped; family 3 gives 96 & 8 = 0 and passes.
            const bool familyAllowed =
                family < 1 || family > 6 || (entry.falseFamilies & (1u << family)) == 0;
            for (const Values& background : kBackgrounds) {
                forEachCombination(entry.condition->reads, background, [&](const Values& v) {
                    const bool holds = entry.condition->holds(v);
                    // The bool serves as the index, 0 for failing and 1 for holding. It is noted
                    // before the family is considered, so it tells only about the corner values.
                    seen[holds] = true;
                    const bool expected = familyAllowed && holds;
                    bool described = !expected;  // the query must overwrite it
                    bool called = !expected;
                    const Torv::ErrorStatus describedStatus =
                        ask(entry.index, family, v, described);
                    const Torv::ErrorStatus calledStatus =
                        askPredicate(entry.index, family, v, called);
                    // The status is compared too, because a false expected answer must still come
                    // with eSuccess.
                    if (describedStatus != Torv::eSuccess || described != expected ||
                        calledStatus != Torv::eSuccess || called != expected) {
                        // Counts every mismatch but formats only the first, since one wrong row
                        // can fail for a great many combinations.
                        if (mismatches++ == 0) {
                            std::ostringstream out;
                            out << "family " << family << ", " << describe(v) << ": Editable "
                                << describedStatus << "/" << described << ", predicate "
                                << calledStatus << "/" << called << ", expected " << expected;
                            first = out.str();
                        }
                    }
                });
            }
        }
        EXPECT_EQ(mismatches, 0) << "entry " << entry.index << " (" << entry.condition->text
                                 << "), first mismatch: " << first;
        // Guards the sweep itself: a condition that never failed or never held tested nothing.
        if (entry.condition != &kNone) {
            // kNone is excluded because it always holds, so seen[0] could never become true for
            // it.
            EXPECT_TRUE(seen[0] && seen[1]) << "entry " << entry.index;
        }
    }
}

TEST_F(DimstyleEntries, EntryWithoutPredicateLeavesTheAnswer) {
    for (int family : kIntCorners) {
        // Both starting values are tried: with one alone, a query that wrote that same value would
        // look as if it had left the answer untouched.
        for (bool before : {false, true}) {
            bool answer = before;
            EXPECT_EQ(ask(92, family, everythingSet(), answer), Torv::eNotAvailable) << family;
            EXPECT_EQ(answer, before) << family;
        }
    }
}

// Single cases read straight off the rules, as a check on the rows above.
TEST_F(DimstyleEntries, NamedCases) {
    // Builds a record from the defaults plus the change given, so each row below states only the
    // fields that matter to it.
    auto with = [](auto change) {
        Values v;
        change(v);
        return v;
    };
    // codeA stays 0 here, so entry 68 fails on the code and not on the flag.
    const Values flagA = with([](Values& v) { v.flagA = true; });
    const struct {
        const char* name;
        int index;
        int family;
        Values values;
        bool expected;
    } rows[] = {
        {"family 6 keeps entry 7", 7, 6, {}, true},
        {"family 6 keeps entry 10", 10, 6, {}, true},
        {"family 6 stops entry 9", 9, 6, {}, false},
        {"entry 12 under family 3", 12, 3, {}, true},
        {"entry 12 under family 2", 12, 2, {}, false},
        {"entry 47 under family 2", 47, 2, {}, true},
        {"entry 47 under family 1", 47, 1, {}, false},
        {"entry 11, subnormal, family 3", 11, 3, with([](Values& v) { v.valueA = kSubnormal; }),
         true},
        {"entry 11, -0.0, family 0", 11, 0, with([](Values& v) { v.valueA = -0.0; }), false},
        {"entry 11, NaN counts as zero", 11, 0, with([](Values& v) { v.valueA = kNaN; }), false},
        {"entry 28, -0.0, family 6", 28, 6, with([](Values& v) { v.valueB = -0.0; }), false},
        {"entry 40, 1.0, family 6", 40, 6, with([](Values& v) { v.valueC = 1.0; }), true},
        {"entry 77, valueB -1.0", 77, 1, with([](Values& v) {
             // Family 1 is not among the false families of entry 77, which are 2 and 6, so the
             // record alone decides this case and the ones after it for that entry.
             v.flagA = true;
             v.valueB = -1.0;
         }),
         true},
        {"entry 77, valueB -0.0", 77, 1, with([](Values& v) {
             v.flagA = true;
             v.valueB = -0.0;
         }),
         false},
        {"entry 77, NaN counts as below zero", 77, 1, with([](Values& v) {
             v.flagA = true;
             v.valueB = kNaN;
         }),
         true},
        {"entry 77 without flagA", 77, 1, with([](Values& v) { v.flagB = true; }), false},
        {"entry 84, flagG, equal values", 84, 1, with([](Values& v) {
             v.flagG = true;
             v.valueD = v.valueE = 2.5;
         }),
         false},
        {"entry 84, flagG, values a subnormal apart", 84, 1, with([](Values& v) {
             // valueD stays 0.0, so the two differ by the smallest possible amount and still count
             // as different.
             v.flagG = true;
             v.valueE = kSubnormal;
         }),
         true},
        {"entry 84, flagG, 0.0 and -0.0 are equal", 84, 1, with([](Values& v) {
             v.flagG = true;
             v.valueE = -0.0;
         }),
         false},
        {"entry 84, flagG, NaN counts as equal", 84, 1, with([](Values& v) {
             // A plain != would call NaN and 1.0 different and expect true; under the rules NaN
             // equals what it is compared with.
             v.flagG = true;
             v.valueD = kNaN;
             v.valueE = 1.0;
         }),
         false},
        {"entry 84, flagB, equal values", 84, 1, with([](Values& v) { v.flagB = true; }), true},
        {"entry 83, codeB 5", 83, 1, with([](Values& v) { v.codeB = 5; }), true},
        {"entry 83, codeB 3", 83, 1, with([](Values& v) { v.codeB = 3; }), false},
        {"entry 52, codeB 7", 52, 1, with([](Values& v) { v.codeB = 7; }), true},
        {"entry 52, codeB 1", 52, 1, with([](Values& v) { v.codeB = 1; }), false},
        {"entry 70, codeA 5", 70, 1, with([](Values& v) {
             v.flagA = true;
             v.codeA = 5;
         }),
         true},
        {"entry 70, codeA 6", 70, 1, with([](Values& v) {
             v.flagA = true;
             v.codeA = 6;
         }),
         false},
        {"entry 68, codeA 0", 68, 1, flagA, false},
        {"entry 68, codeA 6", 68, 1, with([](Values& v) {
             v.flagA = true;
             v.codeA = 6;
         }),
         true},
        {"entry 5, both flags", 5, 0, with([](Values& v) { v.flagC = v.flagD = true; }), false},
        {"entry 18, one flag, family 6", 18, 6, with([](Values& v) { v.flagE = true; }), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One of the two starting values is the opposite of the expected answer, so a query that
        // reports success without writing the answer fails.
        for (bool before : {false, true}) {
            bool answer = before;
            EXPECT_EQ(ask(row.index, row.family, row.values, answer), Torv::eSuccess);
            EXPECT_EQ(answer, row.expected);
        }
    }
}

}  // namespace

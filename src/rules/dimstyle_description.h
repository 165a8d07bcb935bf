// The dimension-style entries described as data: for each method index the families for which
// it answers false and the code of its condition on the style record. Both the predicates of
// the method table and the Editable query answer from this one table.
#ifndef VELTO_RULES_DIMSTYLE_DESCRIPTION_H
#define VELTO_RULES_DIMSTYLE_DESCRIPTION_H

#include <kyhost/dimstyle_record.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "rules/dimstyle_rule_methods.h"
#include "rules/rule_table.h"

namespace velto_detail {

// The conditions on the style record, one code per distinct test. M stands for: flagB set,
// flagG set, or valueB below zero.
enum DimstyleCondition : std::uint8_t {
    kNoRecordCondition = 1,  // the record is not read
    kFlagsCDNotBoth,
    kFlagsEFNotBoth,
    kValueANonZero,
    kValueBNonZero,
    kValueCNonZero,
    kCodeBNoneOf13456,
    kCodeBIs4Or5,
    kCodeBIs3Or4,
    kCodeBNot4,
    kFlagA,
    kFlagACodeA346,
    kFlagACodeANot46,
    kFlagAAndM,
    kFlagACodeA346AndM,
    kFlagACodeANot46AndM,
    kFlagBOrG,
    kCodeBIs4Or5OrFlagBOrG,
    kFlagBOrGWithDistinctDE,  // flagG counts only while valueD and valueE differ
    kCodeBIs3Or4AndFlagBOrG,
    kCodeBNot4AndFlagBOrG,
    kDimstyleConditionEnd  // one past the last code; not a condition
};
// Not an entry's condition: what the family test selects when the family is one of the entry's
// false families. It and kNoRecordCondition decide without the record.
constexpr std::uint8_t kFamilyExcluded = 0xff;
// describedAnswer tells the codes that decide without the record from the record conditions by
// one range test, for which they must lie at the ends of the byte's range: kNotDescribed and
// kNoRecordCondition below every record condition, kFamilyExcluded above.
static_assert(kNotDescribed == 0 && kNoRecordCondition == 1,
              "the codes that decide without the record lie below the record conditions");
static_assert(kFamilyExcluded == 0xff && kDimstyleConditionEnd <= kFamilyExcluded,
              "kFamilyExcluded is the byte's largest value, above every record condition");

// An entry that answers false for the family codes given (1 to 6) and otherwise as condition.
constexpr RuleDescription describe(std::initializer_list<int> falseFamilies,
                                   DimstyleCondition condition) {
    unsigned mask = 0;
    for (int family : falseFamilies) {
        mask |= 1u << family;
    }
    return RuleDescription{static_cast<std::uint8_t>(mask), condition};
}

// Entry i describes method index i; the last entry has no predicate and is not described.
inline constexpr RuleDescription kDimstyleDescriptions[kDimstyleRuleMethodCount] = {
    describe({}, kNoRecordCondition),               // 0
    describe({5, 6}, kNoRecordCondition),           // 1
    describe({5, 6}, kNoRecordCondition),           // 2
    describe({3, 4, 6}, kNoRecordCondition),        // 3
    describe({3, 4, 6}, kNoRecordCondition),        // 4
    describe({5}, kFlagsCDNotBoth),                 // 5
    describe({6}, kFlagsEFNotBoth),                 // 6
    describe({5}, kNoRecordCondition),              // 7
    describe({4, 5, 6}, kNoRecordCondition),        // 8
    describe({5, 6}, kNoRecordCondition),           // 9
    describe({1, 2, 3, 4, 5}, kNoRecordCondition),  // 10
    describe({1, 2, 5, 6}, kValueANonZero),         // 11
    describe({1, 2, 5, 6}, kNoRecordCondition),     // 12
    describe({3, 4, 5, 6}, kFlagsCDNotBoth),        // 13
    describe({3, 4, 6}, kNoRecordCondition),        // 14
    describe({3, 4, 5, 6}, kFlagsEFNotBoth),        // 15
    describe({3, 4, 6}, kFlagsEFNotBoth),           // 16
    describe({5}, kFlagsCDNotBoth),                 // 17
    describe({6}, kFlagsEFNotBoth),                 // 18
    describe({}, kNoRecordCondition),               // 19
    describe({}, kNoRecordCondition),               // 20
    describe({5, 6}, kNoRecordCondition),           // 21
    describe({5, 6}, kNoRecordCondition),           // 22
    describe({5, 6}, kNoRecordCondition),           // 23
    describe({}, kNoRecordCondition),               // 24
    describe({}, kNoRecordCondition),               // 25
    describe({}, kNoRecordCondition),               // 26
    describe({3, 4, 5, 6}, kNoRecordCondition),     // 27
    describe({}, kValueBNonZero),                   // 28
    describe({5, 6}, kNoRecordCondition),           // 29
    describe({5, 6}, kNoRecordCondition),           // 30
    describe({}, kNoRecordCondition),               // 31
    describe({3, 4, 5, 6}, kNoRecordCondition),     // 32
    describe({5, 6}, kNoRecordCondition),           // 33
    describe({5, 6}, kNoRecordCondition),           // 34
    describe({5, 6}, kNoRecordCondition),           // 35
    describe({5, 6}, kNoRecordCondition),           // 36
    describe({5, 6}, kNoRecordCondition),           // 37
    describe({3, 4, 5, 6}, kNoRecordCondition),     // 38
    describe({}, kNoRecordCondition),               // 39, answers as 31
    describe({}, kValueCNonZero),                   // 40
    describe({3, 4, 5, 6}, kNoRecordCondition),     // 41
    describe({5, 6}, kNoRecordCondition),           // 42
    describe({5, 6}, kNoRecordCondition),           // 43
    describe({5, 6}, kNoRecordCondition),           // 44
    describe({5, 6}, kNoRecordCondition),           // 45
    describe({5, 6}, kNoRecordCondition),           // 46
    describe({1, 3, 4, 5, 6}, kNoRecordCondition),  // 47
    describe({1, 3, 4, 5, 6}, kNoRecordCondition),  // 48
    describe({1, 3, 4, 5, 6}, kNoRecordCondition),  // 49
    describe({1, 3, 4, 5, 6}, kNoRecordCondition),  // 50
    describe({2, 6}, kNoRecordCondition),           // 51
    describe({6}, kCodeBNoneOf13456),               // 52
    describe({2, 6}, kCodeBIs4Or5),                 // 53
    describe({2, 6}, kNoRecordCondition),           // 54
    describe({2, 6}, kNoRecordCondition),           // 55
    describe({2, 6}, kNoRecordCondition),           // 56
    describe({2, 6}, kNoRecordCondition),           // 57
    describe({2, 6}, kNoRecordCondition),           // 58
    describe({2, 6}, kNoRecordCondition),           // 59
    describe({2, 6}, kCodeBIs3Or4),                 // 60
    describe({2, 6}, kCodeBIs3Or4),                 // 61
    describe({6}, kCodeBNot4),                      // 62
    describe({6}, kCodeBNot4),                      // 63
    describe({2, 6}, kNoRecordCondition),           // 64
    describe({2, 6}, kFlagA),                       // 65
    describe({2, 6}, kFlagA),                       // 66
    describe({2, 6}, kFlagA),                       // 67
    describe({2, 6}, kFlagACodeA346),               // 68
    describe({2, 6}, kFlagACodeA346),               // 69
    describe({2, 6}, kFlagACodeANot46),             // 70
    describe({2, 6}, kFlagACodeANot46),             // 71
    describe({2, 6}, kFlagA),                       // 72
    describe({2, 6}, kFlagA),                       // 73
    describe({2, 6}, kFlagA),                       // 74
    describe({2, 6}, kFlagA),                       // 75
    describe({2, 6}, kFlagA),                       // 76
    describe({2, 6}, kFlagAAndM),                   // 77
    describe({2, 6}, kFlagACodeA346AndM),           // 78
    describe({2, 6}, kFlagACodeA346AndM),           // 79
    describe({2, 6}, kFlagACodeANot46AndM),         // 80
    describe({2, 6}, kFlagACodeANot46AndM),         // 81
    describe({6}, kFlagBOrG),                       // 82
    describe({6}, kCodeBIs4Or5OrFlagBOrG),          // 83
    describe({6}, kFlagBOrGWithDistinctDE),         // 84
    describe({6}, kNoRecordCondition),              // 85
    describe({6}, kNoRecordCondition),              // 86
    describe({6}, kFlagBOrG),                       // 87
    describe({2, 6}, kCodeBIs3Or4AndFlagBOrG),      // 88
    describe({2, 6}, kCodeBIs3Or4AndFlagBOrG),      // 89
    describe({6}, kCodeBNot4AndFlagBOrG),           // 90
    describe({6}, kCodeBNot4AndFlagBOrG),           // 91
    RuleDescription{0, kNotDescribed},              // 92, no predicate
};

// 1 when family is one of the codes of falseFamilies, else 0; codes outside 1 to 6 never are.
// Without branches: the family of a random query is not predictable.
inline unsigned familyExcluded(std::uint8_t falseFamilies, int family) {
    // A code of 8 or more (a negative one too, being unsigned) shifts every bit of the mask
    // out.
    const unsigned shift = std::min(static_cast<unsigned>(family), 8u);
    return (static_cast<unsigned>(falseFamilies) >> shift) & 1u;
}

// Whether the record condition of this code holds for record, read through the record's
// queries. Values compare exactly: NaN counts as zero, as below zero and as equal to what it
// is compared with; -0.0 is zero and not below zero.
inline bool recordConditionHolds(std::uint8_t condition, const KyDbDimStyleTableRecord& r) {
    const auto isZero = [](double v) { return v == 0.0 || std::isnan(v); };
    const auto isBelowZero = [](double v) { return v < 0.0 || std::isnan(v); };
    const auto flagBOrG = [&r] { return r.styleFlagB() || r.styleFlagG(); };
    const auto m = [&] { return flagBOrG() || isBelowZero(r.styleValueB()); };
    const auto codeA346 = [&r] {
        const int code = r.styleCodeA();
        return code == 3 || code == 4 || code == 6;
    };
    const auto codeANot46 = [&r] {
        const int code = r.styleCodeA();
        return code != 4 && code != 6;
    };
    const auto codeBIs = [&r](int a, int b) {
        const int code = r.styleCodeB();
        return code == a || code == b;
    };
    switch (condition) {
        case kNoRecordCondition:
            return true;
        case kFlagsCDNotBoth:
            return !(r.styleFlagC() && r.styleFlagD());
        case kFlagsEFNotBoth:
            return !(r.styleFlagE() && r.styleFlagF());
        case kValueANonZero:
            return !isZero(r.styleValueA());
        case kValueBNonZero:
            return !isZero(r.styleValueB());
        case kValueCNonZero:
            return !isZero(r.styleValueC());
        case kCodeBNoneOf13456: {
            const int code = r.styleCodeB();
            return code != 1 && (code < 3 || code > 6);
        }
        case kCodeBIs4Or5:
            return codeBIs(4, 5);
        case kCodeBIs3Or4:
            return codeBIs(3, 4);
        case kCodeBNot4:
            return r.styleCodeB() != 4;
        case kFlagA:
            return r.styleFlagA();
        case kFlagACodeA346:
            return r.styleFlagA() && codeA346();
        case kFlagACodeANot46:
            return r.styleFlagA() && codeANot46();
        case kFlagAAndM:
            return r.styleFlagA() && m();
        case kFlagACodeA346AndM:
            return r.styleFlagA() && codeA346() && m();
        case kFlagACodeANot46AndM:
            return r.styleFlagA() && codeANot46() && m();
        case kFlagBOrG:
            return flagBOrG();
        case kCodeBIs4Or5OrFlagBOrG:
            return codeBIs(4, 5) || flagBOrG();
        case kFlagBOrGWithDistinctDE: {
            if (r.styleFlagB()) {
                return true;
            }
            if (!r.styleFlagG()) {
                return false;
            }
            const double d = r.styleValueD();
            const double e = r.styleValueE();
            return d < e || d > e;
        }
        case kCodeBIs3Or4AndFlagBOrG:
            return codeBIs(3, 4) && flagBOrG();
        case kCodeBNot4AndFlagBOrG:
            return r.styleCodeB() != 4 && flagBOrG();
        default:
            return false;  // kFamilyExcluded
    }
}

// The condition that decides a described entry for family: its record condition, or, when
// the family is one of its false families, kFamilyExcluded. The family test selects instead
// of branching: the family of a random query is not predictable.
inline std::uint8_t selectedCondition(RuleDescription description, int family) {
    const unsigned condition = description.condition;
    const unsigned excluded = 0u - familyExcluded(description.falseFamilies, family);
    return static_cast<std::uint8_t>(condition ^ ((condition ^ kFamilyExcluded) & excluded));
}

// Whether a selected condition decides without the record: one test for both codes that do,
// 1 and 0xff being the ends of the range of codes.
inline bool decidesWithoutRecord(std::uint8_t selected) {
    return static_cast<std::uint8_t>(selected - 2u) >= kFamilyExcluded - 2u;
}

// The answer of a described entry: the family test from the mask, then, only when the family
// allows it and the entry has one, the record condition. Most queries decide without the
// record.
inline bool describedAnswer(RuleDescription description, int family,
                            const KyDbDimStyleTableRecord& record) {
    const std::uint8_t selected = selectedCondition(description, family);
    if (decidesWithoutRecord(selected)) {
        return selected == kNoRecordCondition;
    }
    return recordConditionHolds(selected, record);
}

// answer = recordConditionHolds(condition, record), and eSuccess: kept out of line so that a
// query ends in a call to it instead of keeping a stack frame for the call.
Torv::ErrorStatus answerFromRecord(std::uint8_t condition, const KyDbDimStyleTableRecord& record,
                                   bool& answer);

// describedAnswer written to answer, with eSuccess, for a query that ends in it.
inline Torv::ErrorStatus answerDescribed(RuleDescription description, int family,
                                         const KyDbDimStyleTableRecord& record, bool& answer) {
    const std::uint8_t selected = selectedCondition(description, family);
    if (decidesWithoutRecord(selected)) {
        answer = selected == kNoRecordCondition;
        return Torv::eSuccess;
    }
    return answerFromRecord(selected, record, answer);
}

}  // namespace velto_detail

#endif  // VELTO_RULES_DIMSTYLE_DESCRIPTION_H

// The dimension-style entries described as data: for each method index the families for which
// it answers false and the code of its condition on the style record. Both the predicates of
// the method table and the Editable query answer from this one table.
#ifndef VELTO_RULES_DIMSTYLE_DESCRIPTION_H
#define VELTO_RULES_DIMSTYLE_DESCRIPTION_H

#include <kyhost/dimstyle_record.h>

#include <algorithm>
#include <array>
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

// The tests the record conditions share. Values compare exactly: NaN counts as zero, as below
// zero and as equal to what it is compared with; -0.0 is zero and not below zero.
namespace record_tests {
inline bool isZero(double v) {
    return v == 0.0 || std::isnan(v);
}
inline bool isBelowZero(double v) {
    return v < 0.0 || std::isnan(v);
}
inline bool flagBOrG(const KyDbDimStyleTableRecord& r) {
    return r.styleFlagB() || r.styleFlagG();
}
inline bool m(const KyDbDimStyleTableRecord& r) {
    return flagBOrG(r) || isBelowZero(r.styleValueB());
}
inline bool codeA346(const KyDbDimStyleTableRecord& r) {
    const int code = r.styleCodeA();
    return code == 3 || code == 4 || code == 6;
}
inline bool codeANot46(const KyDbDimStyleTableRecord& r) {
    const int code = r.styleCodeA();
    return code != 4 && code != 6;
}
inline bool codeBIs(const KyDbDimStyleTableRecord& r, int a, int b) {
    const int code = r.styleCodeB();
    return code == a || code == b;
}
}  // namespace record_tests

// Whether the record condition Condition holds for record, read through the record's queries;
// false for a code that is no record condition (kFamilyExcluded).
template <std::uint8_t Condition>
bool conditionHolds(const KyDbDimStyleTableRecord& r) {
    using namespace record_tests;
    if constexpr (Condition == kNoRecordCondition) {
        return true;
    } else if constexpr (Condition == kFlagsCDNotBoth) {
        return !(r.styleFlagC() && r.styleFlagD());
    } else if constexpr (Condition == kFlagsEFNotBoth) {
        return !(r.styleFlagE() && r.styleFlagF());
    } else if constexpr (Condition == kValueANonZero) {
        return !isZero(r.styleValueA());
    } else if constexpr (Condition == kValueBNonZero) {
        return !isZero(r.styleValueB());
    } else if constexpr (Condition == kValueCNonZero) {
        return !isZero(r.styleValueC());
    } else if constexpr (Condition == kCodeBNoneOf13456) {
        const int code = r.styleCodeB();
        return code != 1 && (code < 3 || code > 6);
    } else if constexpr (Condition == kCodeBIs4Or5) {
        return codeBIs(r, 4, 5);
    } else if constexpr (Condition == kCodeBIs3Or4) {
        return codeBIs(r, 3, 4);
    } else if constexpr (Condition == kCodeBNot4) {
        return r.styleCodeB() != 4;
    } else if constexpr (Condition == kFlagA) {
        return r.styleFlagA();
    } else if constexpr (Condition == kFlagACodeA346) {
        return r.styleFlagA() && codeA346(r);
    } else if constexpr (Condition == kFlagACodeANot46) {
        return r.styleFlagA() && codeANot46(r);
    } else if constexpr (Condition == kFlagAAndM) {
        return r.styleFlagA() && m(r);
    } else if constexpr (Condition == kFlagACodeA346AndM) {
        return r.styleFlagA() && codeA346(r) && m(r);
    } else if constexpr (Condition == kFlagACodeANot46AndM) {
        return r.styleFlagA() && codeANot46(r) && m(r);
    } else if constexpr (Condition == kFlagBOrG) {
        return flagBOrG(r);
    } else if constexpr (Condition == kCodeBIs4Or5OrFlagBOrG) {
        return codeBIs(r, 4, 5) || flagBOrG(r);
    } else if constexpr (Condition == kFlagBOrGWithDistinctDE) {
        if (r.styleFlagB()) {
            return true;
        }
        if (!r.styleFlagG()) {
            return false;
        }
        const double d = r.styleValueD();
        const double e = r.styleValueE();
        return d < e || d > e;
    } else if constexpr (Condition == kCodeBIs3Or4AndFlagBOrG) {
        return codeBIs(r, 3, 4) && flagBOrG(r);
    } else if constexpr (Condition == kCodeBNot4AndFlagBOrG) {
        return r.styleCodeB() != 4 && flagBOrG(r);
    } else {
        return false;
    }
}

// conditionHolds of a condition code known only at run time.
inline bool recordConditionHolds(std::uint8_t condition, const KyDbDimStyleTableRecord& r) {
    switch (condition) {
        case kNoRecordCondition:
            return conditionHolds<kNoRecordCondition>(r);
        case kFlagsCDNotBoth:
            return conditionHolds<kFlagsCDNotBoth>(r);
        case kFlagsEFNotBoth:
            return conditionHolds<kFlagsEFNotBoth>(r);
        case kValueANonZero:
            return conditionHolds<kValueANonZero>(r);
        case kValueBNonZero:
            return conditionHolds<kValueBNonZero>(r);
        case kValueCNonZero:
            return conditionHolds<kValueCNonZero>(r);
        case kCodeBNoneOf13456:
            return conditionHolds<kCodeBNoneOf13456>(r);
        case kCodeBIs4Or5:
            return conditionHolds<kCodeBIs4Or5>(r);
        case kCodeBIs3Or4:
            return conditionHolds<kCodeBIs3Or4>(r);
        case kCodeBNot4:
            return conditionHolds<kCodeBNot4>(r);
        case kFlagA:
            return conditionHolds<kFlagA>(r);
        case kFlagACodeA346:
            return conditionHolds<kFlagACodeA346>(r);
        case kFlagACodeANot46:
            return conditionHolds<kFlagACodeANot46>(r);
        case kFlagAAndM:
            return conditionHolds<kFlagAAndM>(r);
        case kFlagACodeA346AndM:
            return conditionHolds<kFlagACodeA346AndM>(r);
        case kFlagACodeANot46AndM:
            return conditionHolds<kFlagACodeANot46AndM>(r);
        case kFlagBOrG:
            return conditionHolds<kFlagBOrG>(r);
        case kCodeBIs4Or5OrFlagBOrG:
            return conditionHolds<kCodeBIs4Or5OrFlagBOrG>(r);
        case kFlagBOrGWithDistinctDE:
            return conditionHolds<kFlagBOrGWithDistinctDE>(r);
        case kCodeBIs3Or4AndFlagBOrG:
            return conditionHolds<kCodeBIs3Or4AndFlagBOrG>(r);
        case kCodeBNot4AndFlagBOrG:
            return conditionHolds<kCodeBNot4AndFlagBOrG>(r);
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

static_assert(conditionsBelow(kDimstyleDescriptions, kDimstyleConditionEnd),
              "every condition indexes kRecordAnswers");

// The bit of family in a falseFamilies mask; 0 for codes outside 0 to 7, which no mask holds,
// as familyExcluded treats them.
inline unsigned familyBit(int family) {
    return static_cast<unsigned>(family) < 8u ? 1u << static_cast<unsigned>(family) : 0u;
}

// The answer of a rule whose description's condition needs more than the family: for a
// record condition, answer = recordConditionHolds(condition, record) and eSuccess; for
// kNotDescribed, what method, the rule's predicate, gives and writes.
using RecordAnswer = Torv::ErrorStatus (*)(const KyDbDimStyleTableRecord& record, bool& answer,
                                           RuleMethod method);
// Entry c answers condition c; kNoRecordCondition's entry answers true.
using RecordAnswers = std::array<RecordAnswer, kDimstyleConditionEnd>;
extern const RecordAnswers kRecordAnswers;

// Editable's answer of a rule with description and predicate method, for the family whose
// familyBit is given: describedAnswer written to answer, with eSuccess, for a described rule;
// the predicate's status and answer for one that is not. The family test and the codes that
// decide without the record take one branch between them and no stack frame; the rest ends in
// one indirect jump through kRecordAnswers.
VELTO_ALWAYS_INLINE Torv::ErrorStatus answerDescribed(RuleDescription description,
                                                      unsigned familyBit,
                                                      const KyDbDimStyleTableRecord& record,
                                                      RuleMethod method, bool& answer) {
    const unsigned excluded = description.falseFamilies & familyBit;
    const unsigned withoutRecord = description.condition == kNoRecordCondition;
    if ((excluded | withoutRecord) != 0) {
        answer = excluded == 0;
        return Torv::eSuccess;
    }
    return kRecordAnswers[description.condition](record, answer, method);
}

}  // namespace velto_detail

#endif  // VELTO_RULES_DIMSTYLE_DESCRIPTION_H

// The dimension-style predicates and the method table that holds them. Every predicate
// answers true exactly when the family is none of its false families and its condition on
// the style record holds; it writes the answer on every path and returns eSuccess.
#include "rules/dimstyle_rule_methods.h"

#include <cmath>

namespace velto_detail {
namespace {

using Record = KyDbDimStyleTableRecord;

// Record values compare exactly, with no tolerance. NaN counts as zero, as below zero, and as
// equal to whatever it is compared with; -0.0 is zero and not below zero.
bool isZero(double value) {
    return value == 0.0 || std::isnan(value);
}
bool isBelowZero(double value) {
    return value < 0.0 || std::isnan(value);
}
bool differ(double a, double b) {
    return a < b || a > b;
}

template <int... Codes>
bool isAnyOf(int code) {
    return ((code == Codes) || ...);
}

// The record conditions, one per distinct test.
bool always(const Record&) {
    return true;
}
bool notBothFlagCD(const Record& r) {
    return !(r.styleFlagC() && r.styleFlagD());
}
bool notBothFlagEF(const Record& r) {
    return !(r.styleFlagE() && r.styleFlagF());
}
bool valueANonZero(const Record& r) {
    return !isZero(r.styleValueA());
}
bool valueBNonZero(const Record& r) {
    return !isZero(r.styleValueB());
}
bool valueCNonZero(const Record& r) {
    return !isZero(r.styleValueC());
}
bool codeBNoneOf13456(const Record& r) {
    return !isAnyOf<1, 3, 4, 5, 6>(r.styleCodeB());
}
bool codeBIs4Or5(const Record& r) {
    return isAnyOf<4, 5>(r.styleCodeB());
}
bool codeBIs3Or4(const Record& r) {
    return isAnyOf<3, 4>(r.styleCodeB());
}
bool codeBNot4(const Record& r) {
    return r.styleCodeB() != 4;
}
bool flagBOrG(const Record& r) {
    return r.styleFlagB() || r.styleFlagG();
}
// flagB or flagG set, or valueB below zero.
bool flagBOrGOrNegativeB(const Record& r) {
    return flagBOrG(r) || isBelowZero(r.styleValueB());
}
bool flagA(const Record& r) {
    return r.styleFlagA();
}
bool flagACodeA346(const Record& r) {
    return r.styleFlagA() && isAnyOf<3, 4, 6>(r.styleCodeA());
}
bool flagACodeANot46(const Record& r) {
    return r.styleFlagA() && !isAnyOf<4, 6>(r.styleCodeA());
}
bool flagAWithBGOrNegativeB(const Record& r) {
    return flagA(r) && flagBOrGOrNegativeB(r);
}
bool flagACodeA346WithBGOrNegativeB(const Record& r) {
    return flagACodeA346(r) && flagBOrGOrNegativeB(r);
}
bool flagACodeANot46WithBGOrNegativeB(const Record& r) {
    return flagACodeANot46(r) && flagBOrGOrNegativeB(r);
}
bool codeBIs4Or5OrFlagBOrG(const Record& r) {
    return codeBIs4Or5(r) || flagBOrG(r);
}
// flagG counts only while valueD and valueE differ.
bool flagBOrGWithDistinctDE(const Record& r) {
    return r.styleFlagB() || (r.styleFlagG() && differ(r.styleValueD(), r.styleValueE()));
}
bool codeBIs3Or4WithFlagBOrG(const Record& r) {
    return codeBIs3Or4(r) && flagBOrG(r);
}
bool codeBNot4WithFlagBOrG(const Record& r) {
    return codeBNot4(r) && flagBOrG(r);
}

// True unless family is one of FalseFamilies; with none, the family is not read.
template <int... FalseFamilies>
bool familyAllowed(const KyDmDimstyleRules& rules) {
    if constexpr (sizeof...(FalseFamilies) == 0) {
        return true;
    } else {
        return !isAnyOf<FalseFamilies...>(rules.dimstyleFamily());
    }
}

// One predicate per distinct (condition, false families); entries that answer identically
// share an instance. Without a current rule set or record, which only a direct check can
// cause, the answer is false.
template <bool (*Condition)(const Record&), int... FalseFamilies>
Torv::ErrorStatus rule(bool& answer) {
    const KyDmDimstyleRules* rules = gpCurrentDimstyleRules;
    const Record* record = rules != nullptr ? rules->dimstyleData() : nullptr;
    answer = record != nullptr && familyAllowed<FalseFamilies...>(*rules) && Condition(*record);
    return Torv::eSuccess;
}

}  // namespace

const RuleMethodMappingStruct gDimstyleRuleMethods[kDimstyleRuleMethodCount] = {
    {0, rule<always>},
    {1, rule<always, 5, 6>},
    {2, rule<always, 5, 6>},
    {3, rule<always, 3, 4, 6>},
    {4, rule<always, 3, 4, 6>},
    {5, rule<notBothFlagCD, 5>},
    {6, rule<notBothFlagEF, 6>},
    {7, rule<always, 5>},
    {8, rule<always, 4, 5, 6>},
    {9, rule<always, 5, 6>},
    {10, rule<always, 1, 2, 3, 4, 5>},
    {11, rule<valueANonZero, 1, 2, 5, 6>},
    {12, rule<always, 1, 2, 5, 6>},
    {13, rule<notBothFlagCD, 3, 4, 5, 6>},
    {14, rule<always, 3, 4, 6>},
    {15, rule<notBothFlagEF, 3, 4, 5, 6>},
    {16, rule<notBothFlagEF, 3, 4, 6>},
    {17, rule<notBothFlagCD, 5>},
    {18, rule<notBothFlagEF, 6>},
    {19, rule<always>},
    {20, rule<always>},
    {21, rule<always, 5, 6>},
    {22, rule<always, 5, 6>},
    {23, rule<always, 5, 6>},
    {24, rule<always>},
    {25, rule<always>},
    {26, rule<always>},
    {27, rule<always, 3, 4, 5, 6>},
    {28, rule<valueBNonZero>},
    {29, rule<always, 5, 6>},
    {30, rule<always, 5, 6>},
    {31, rule<always>},
    {32, rule<always, 3, 4, 5, 6>},
    {33, rule<always, 5, 6>},
    {34, rule<always, 5, 6>},
    {35, rule<always, 5, 6>},
    {36, rule<always, 5, 6>},
    {37, rule<always, 5, 6>},
    {38, rule<always, 3, 4, 5, 6>},
    {39, rule<always>},  // answers as entry 31
    {40, rule<valueCNonZero>},
    {41, rule<always, 3, 4, 5, 6>},
    {42, rule<always, 5, 6>},
    {43, rule<always, 5, 6>},
    {44, rule<always, 5, 6>},
    {45, rule<always, 5, 6>},
    {46, rule<always, 5, 6>},
    {47, rule<always, 1, 3, 4, 5, 6>},
    {48, rule<always, 1, 3, 4, 5, 6>},
    {49, rule<always, 1, 3, 4, 5, 6>},
    {50, rule<always, 1, 3, 4, 5, 6>},
    {51, rule<always, 2, 6>},
    {52, rule<codeBNoneOf13456, 6>},
    {53, rule<codeBIs4Or5, 2, 6>},
    {54, rule<always, 2, 6>},
    {55, rule<always, 2, 6>},
    {56, rule<always, 2, 6>},
    {57, rule<always, 2, 6>},
    {58, rule<always, 2, 6>},
    {59, rule<always, 2, 6>},
    {60, rule<codeBIs3Or4, 2, 6>},
    {61, rule<codeBIs3Or4, 2, 6>},
    {62, rule<codeBNot4, 6>},
    {63, rule<codeBNot4, 6>},
    {64, rule<always, 2, 6>},
    {65, rule<flagA, 2, 6>},
    {66, rule<flagA, 2, 6>},
    {67, rule<flagA, 2, 6>},
    {68, rule<flagACodeA346, 2, 6>},
    {69, rule<flagACodeA346, 2, 6>},
    {70, rule<flagACodeANot46, 2, 6>},
    {71, rule<flagACodeANot46, 2, 6>},
    {72, rule<flagA, 2, 6>},
    {73, rule<flagA, 2, 6>},
    {74, rule<flagA, 2, 6>},
    {75, rule<flagA, 2, 6>},
    {76, rule<flagA, 2, 6>},
    {77, rule<flagAWithBGOrNegativeB, 2, 6>},
    {78, rule<flagACodeA346WithBGOrNegativeB, 2, 6>},
    {79, rule<flagACodeA346WithBGOrNegativeB, 2, 6>},
    {80, rule<flagACodeANot46WithBGOrNegativeB, 2, 6>},
    {81, rule<flagACodeANot46WithBGOrNegativeB, 2, 6>},
    {82, rule<flagBOrG, 6>},
    {83, rule<codeBIs4Or5OrFlagBOrG, 6>},
    {84, rule<flagBOrGWithDistinctDE, 6>},
    {85, rule<always, 6>},
    {86, rule<always, 6>},
    {87, rule<flagBOrG, 6>},
    {88, rule<codeBIs3Or4WithFlagBOrG, 2, 6>},
    {89, rule<codeBIs3Or4WithFlagBOrG, 2, 6>},
    {90, rule<codeBNot4WithFlagBOrG, 6>},
    {91, rule<codeBNot4WithFlagBOrG, 6>},
    {92, nullptr},
};

}  // namespace velto_detail

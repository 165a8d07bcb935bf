// The dimension-style method table, its predicates made from the entries' descriptions. Every
// predicate answers true exactly when the family is none of its false families and its
// condition on the style record holds; it writes the answer on every path and returns eSuccess.
#include <cstddef>
#include <utility>

#include "rules/dimstyle_description.h"
#include "rules/dimstyle_rule_methods.h"
#include "rules/method_table.h"

namespace {

// The predicate of one description; entries with equal descriptions share it. Without a
// current rule set or record, which only a direct check can cause, the answer is false.
template <std::uint8_t FalseFamilies, std::uint8_t Condition>
Torv::ErrorStatus describedRule(bool& answer) {
    const KyDmDimstyleRules* rules = gpCurrentDimstyleRules;
    const KyDbDimStyleTableRecord* record = rules != nullptr ? rules->dimstyleData() : nullptr;
    answer = record != nullptr && velto_detail::describedAnswer({FalseFamilies, Condition},
                                                                rules->dimstyleFamily(), *record);
    return Torv::eSuccess;
}

// The predicate of method index I, none for an entry that is not described.
template <std::size_t I>
constexpr RuleMethod predicateOf() {
    constexpr velto_detail::RuleDescription description = velto_detail::kDimstyleDescriptions[I];
    if constexpr (description.condition == velto_detail::kNotDescribed) {
        return nullptr;
    } else {
        return describedRule<description.falseFamilies, description.condition>;
    }
}

constexpr auto kMethodTable = velto_detail::makeMethodTable(
    [](auto index) { return predicateOf<decltype(index)::value>(); },
    std::make_index_sequence<velto_detail::kDimstyleRuleMethodCount>());

}  // namespace

namespace velto_detail {

VELTO_NOINLINE Torv::ErrorStatus answerFromRecord(std::uint8_t condition,
                                                  const KyDbDimStyleTableRecord& record,
                                                  bool& answer) {
    answer = recordConditionHolds(condition, record);
    return Torv::eSuccess;
}

const RuleMethodMappingStruct (&gDimstyleRuleMethods)[kDimstyleRuleMethodCount] =
    kMethodTable.entries;

}  // namespace velto_detail

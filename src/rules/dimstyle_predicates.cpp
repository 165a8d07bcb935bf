// The dimension-style method table, its predicates made from the entries' descriptions. Every
// predicate answers true exactly when the family is none of its false families and its
// condition on the style record holds; it writes the answer on every path and returns eSuccess.
#include <cstddef>
#include <cstdint>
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

// The entry of condition C in kRecordAnswers.
template <std::uint8_t C>
Torv::ErrorStatus answerFromRecord(const KyDbDimStyleTableRecord& record, bool& answer,
                                   RuleMethod method) {
    if constexpr (C == velto_detail::kNotDescribed) {
        return method(answer);
    } else {
        answer = velto_detail::conditionHolds<C>(record);
        return Torv::eSuccess;
    }
}

template <std::size_t... C>
constexpr velto_detail::RecordAnswers makeRecordAnswers(std::index_sequence<C...>) {
    return {answerFromRecord<static_cast<std::uint8_t>(C)>...};
}

constexpr auto kMethodTable = velto_detail::makeMethodTable(
    [](auto index) { return predicateOf<decltype(index)::value>(); },
    std::make_index_sequence<velto_detail::kDimstyleRuleMethodCount>());

}  // namespace

namespace velto_detail {

const RecordAnswers kRecordAnswers =
    makeRecordAnswers(std::make_index_sequence<kDimstyleConditionEnd>());

const RuleMethodMappingStruct (&gDimstyleRuleMethods)[kDimstyleRuleMethodCount] =
    kMethodTable.entries;

}  // namespace velto_detail

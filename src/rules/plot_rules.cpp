// The plot rule set: its method table, its predicates and the rule set they read.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "rules/method_table.h"
#include "rules/plot_description.h"
#include "rules/plot_rule_methods.h"
#include "rules/rule_table.h"

WyHcRules* gpCurrentHcRules = nullptr;

namespace {

// The predicate of one description; entries with equal descriptions share it. False without a
// current rule set, which only a direct check can cause.
template <std::uint8_t Condition>
Torv::ErrorStatus describedPlotRule(bool& answer) {
    answer = gpCurrentHcRules != nullptr &&
             velto_detail::describedPlotAnswer(Condition, *gpCurrentHcRules);
    return Torv::eSuccess;
}

// The predicate of method index I, none for an entry that is not described.
template <std::size_t I>
constexpr RuleMethod plotPredicateOf() {
    constexpr std::uint8_t condition = velto_detail::kHcDescriptions[I].condition;
    if constexpr (condition == velto_detail::kNotDescribed) {
        return nullptr;
    } else {
        return describedPlotRule<condition>;
    }
}

constexpr auto kMethodTable = velto_detail::makeMethodTable(
    [](auto index) { return plotPredicateOf<decltype(index)::value>(); },
    std::make_index_sequence<velto_detail::kHcRuleMethodCount>());

// The entry of condition C in kPlotAnswers.
template <std::uint8_t C>
Torv::ErrorStatus answerPlotCondition(WyHcRules& rules, bool& answer, RuleMethod method) {
    if constexpr (C == velto_detail::kNotDescribed) {
        return method(answer);
    } else {
        answer = velto_detail::plotConditionHolds<C>(rules);
        return Torv::eSuccess;
    }
}

template <std::size_t... C>
constexpr velto_detail::PlotAnswers makePlotAnswers(std::index_sequence<C...>) {
    return {answerPlotCondition<static_cast<std::uint8_t>(C)>...};
}

}  // namespace

namespace velto_detail {

const RuleMethodMappingStruct (&gHcRuleMethods)[kHcRuleMethodCount] = kMethodTable.entries;

const PlotAnswers kPlotAnswers = makePlotAnswers(std::make_index_sequence<kPlotConditionEnd>());

}  // namespace velto_detail

WyHcRules::WyHcRules() : plotToFile_(false) {}

WyHcRules::WyHcRules(const WyHcRules& other)
    : KyDmRules(other), plotCfg_(other.plotCfg_), plotToFile_(other.plotToFile_) {}

WyHcRules& WyHcRules::operator=(const WyHcRules& other) {
    KyDmRules::operator=(other);
    plotCfg_ = other.plotCfg_;
    plotToFile_ = other.plotToFile_;
    return *this;
}

WyHcRules::~WyHcRules() {
    if (gpCurrentHcRules == this) {
        gpCurrentHcRules = nullptr;
    }
}

// Each rule carries the description of its entry, by which the queries answer without
// calling the predicate.
Torv::ErrorStatus WyHcRules::LoadRules(int type, RuleKeyMappingStruct*& table) {
    return velto_detail::RuleTable::load(*this, type, velto_detail::gHcRuleMethods,
                                         velto_detail::kHcRuleMethodCount, table,
                                         velto_detail::kHcDescriptions);
}

namespace {

// check of a plot query, each rule answered through kPlotAnswers by its condition: no frame,
// one indirect jump.
VELTO_ALWAYS_INLINE Torv::ErrorStatus checkPlotRule(WyHcRules& rules, int key, bool& answer) {
    return velto_detail::checkDescribed(
        rules, kRuleOnState, key, answer,
        [&rules](velto_detail::RuleDescription description, RuleMethod method, bool& result) {
            return velto_detail::kPlotAnswers[description.condition](rules, result, method);
        });
}

}  // namespace

Torv::ErrorStatus WyHcRules::OnState(int key, bool& answer) {
    gpCurrentHcRules = this;
    if (plotCfg_.GetLength() == 0) {
        return Torv::eNullPointer;
    }
    return checkPlotRule(*this, key, answer);
}

Torv::ErrorStatus WyHcRules::PTFCheckBox(int key, bool& answer) {
    gpCurrentHcRules = this;
    return checkPlotRule(*this, key, answer);
}

CString& WyHcRules::plotCfg() {
    return plotCfg_;
}

void WyHcRules::setPlotCfg(CString& cfg) {
    plotCfg_ = cfg;
}

bool WyHcRules::getPlotToFile() {
    return plotToFile_;
}

void WyHcRules::setPlotToFile(bool plotToFile) {
    plotToFile_ = plotToFile;
}

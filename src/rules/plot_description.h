// The plot entries described as data: for each method index what its predicate tests, the
// plot configuration against one name or the plot-to-file flag. The predicates of the plot
// method table and the plot queries answer from this one table.
#ifndef VELTO_RULES_PLOT_DESCRIPTION_H
#define VELTO_RULES_PLOT_DESCRIPTION_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/plot_rule_methods.h"
#include "rules/rule_table.h"

namespace velto_detail {

enum PlotCondition : std::uint8_t {
    kPlotCfgIsIn = 1,
    kPlotCfgIsMm,
    kPlotCfgIsNone,
    kPlotToFile,
    kPlotConditionEnd  // one past the last code; not a condition
};

// Entry i describes method index i; the last entry has no predicate and is not described.
inline constexpr RuleDescription kHcDescriptions[kHcRuleMethodCount] = {
    {0, kPlotCfgIsIn},   {0, kPlotCfgIsMm}, {0, kPlotCfgIsNone},
    {0, kPlotCfgIsNone}, {0, kPlotToFile},  {0, kNotDescribed},
};

inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when cfg is name over its whole length, ignoring ASCII letter case (independent of the
// C locale).
inline bool plotCfgIs(const CString& cfg, std::string_view name) {
    if (static_cast<std::size_t>(cfg.GetLength()) != name.size()) {
        return false;
    }
    const char* chars = cfg;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (asciiLower(chars[i]) != asciiLower(name[i])) {
            return false;
        }
    }
    return true;
}

// Whether the plot condition Condition holds for rules; false for a code that is none.
template <std::uint8_t Condition>
bool plotConditionHolds(WyHcRules& rules) {
    if constexpr (Condition == kPlotCfgIsIn) {
        return plotCfgIs(rules.plotCfg(), "in");
    } else if constexpr (Condition == kPlotCfgIsMm) {
        return plotCfgIs(rules.plotCfg(), "mm");
    } else if constexpr (Condition == kPlotCfgIsNone) {
        return plotCfgIs(rules.plotCfg(), "None");
    } else if constexpr (Condition == kPlotToFile) {
        return rules.getPlotToFile();
    } else {
        return false;
    }
}

// The answer of a described plot entry for rules.
inline bool describedPlotAnswer(std::uint8_t condition, WyHcRules& rules) {
    switch (condition) {
        case kPlotCfgIsIn:
            return plotConditionHolds<kPlotCfgIsIn>(rules);
        case kPlotCfgIsMm:
            return plotConditionHolds<kPlotCfgIsMm>(rules);
        case kPlotCfgIsNone:
            return plotConditionHolds<kPlotCfgIsNone>(rules);
        case kPlotToFile:
            return plotConditionHolds<kPlotToFile>(rules);
        default:
            return false;
    }
}

// The answer of a plot query's rule from its condition: answer = plotConditionHolds and
// eSuccess for a described rule; for kNotDescribed, what method, the rule's predicate, gives
// and writes. Entry c answers condition c.
using PlotAnswer = Torv::ErrorStatus (*)(WyHcRules& rules, bool& answer, RuleMethod method);
using PlotAnswers = std::array<PlotAnswer, kPlotConditionEnd>;
extern const PlotAnswers kPlotAnswers;

static_assert(conditionsBelow(kHcDescriptions, kPlotConditionEnd),
              "every condition indexes kPlotAnswers");

}  // namespace velto_detail

#endif  // VELTO_RULES_PLOT_DESCRIPTION_H

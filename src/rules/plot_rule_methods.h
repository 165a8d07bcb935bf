// The built-in plot method table and the rule set its predicates read; internal to the
// library.
#ifndef VELTO_RULES_PLOT_RULE_METHODS_H
#define VELTO_RULES_PLOT_RULE_METHODS_H

#include <velto15/plot_rules.h>

namespace velto_detail {

// Entry i carries methodIndex i; entries 0 to 4 hold a predicate, entry 5 none. The
// predicates are made from the descriptions of plot_description.h.
constexpr int kHcRuleMethodCount = 6;
extern const RuleMethodMappingStruct (&gHcRuleMethods)[kHcRuleMethodCount];

}  // namespace velto_detail

// The plot rule set whose query is running: the predicates take nothing but the answer and
// read the configuration and the flag through it. Null at start and once that set is gone.
extern WyHcRules* gpCurrentHcRules;

#endif  // VELTO_RULES_PLOT_RULE_METHODS_H

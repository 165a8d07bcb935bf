// The built-in dimension-style method table and the rule set its predicates read; internal to
// the library.
#ifndef VELTO_RULES_DIMSTYLE_RULE_METHODS_H
#define VELTO_RULES_DIMSTYLE_RULE_METHODS_H

#include <velto15/dimstyle_rules.h>

namespace velto_detail {

// Entry i carries methodIndex i; entries 0 to 91 hold a predicate, entry 92 none. The
// predicates are made from the descriptions of dimstyle_description.h.
constexpr int kDimstyleRuleMethodCount = 93;
extern const RuleMethodMappingStruct (&gDimstyleRuleMethods)[kDimstyleRuleMethodCount];

}  // namespace velto_detail

// The rule set whose Editable ran last, read by the predicates. Null at start and once that
// rule set is destroyed.
extern KyDmDimstyleRules* gpCurrentDimstyleRules;

#endif  // VELTO_RULES_DIMSTYLE_RULE_METHODS_H

// The conditions of the built-in rule entries as expressions, made from the description data
// from which the library's queries answer.
#ifndef VELTO_TOOLS_VELTO_HOST_RULE_CONDITIONS_H
#define VELTO_TOOLS_VELTO_HOST_RULE_CONDITIONS_H

#include <string>

namespace velto_host {

// The record condition of dimension-style entry index, in the names of the record's queries:
// "styleValueB != 0", "styleCodeB not in {1, 3, 4, 5, 6}", "styleFlagA && (styleFlagB ||
// styleFlagG || styleValueB < 0)"; "true" for an entry that reads no record value. Operators:
// ! && || == != < in {..} and not in {..}; values compare exactly, and NaN counts as 0, as below
// 0 and as equal to any value. Empty for an entry without a description (92) and outside 0
// to 92. The entry answers true exactly when this holds and the family is none of its false
// families.
std::string dimstyleConditionText(int index);

// The condition of plot entry index on the rule set: "plotCfg == \"mm\"" (the whole name,
// letter case ignored) or "plotToFile". Empty for an entry without a description (5) and
// outside 0 to 5.
std::string plotConditionText(int index);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_RULE_CONDITIONS_H

// The condition texts of the description codes of both rule sets.
#include "rule_conditions.h"

#include <rules/dimstyle_description.h>
#include <rules/plot_description.h>

#include <cstddef>

namespace velto_host {

namespace {

// Turns the condition code of a built-in rule entry into an expression to read. The two public
// functions check the index against the library's description table, take the entry's code from it
// and pass that to the text function of their rule set. An index outside the table and a code
// without a text both end as an empty string, so callers need only one test.
constexpr char kFlagBOrG[] = "(styleFlagB || styleFlagG)";
// Both constants bring their own parentheses because && binds tighter than ||. Without them,
// styleFlagA && styleFlagB || styleFlagG would also hold when styleFlagG alone is set.
constexpr char kM[] = "(styleFlagB || styleFlagG || styleValueB < 0)";

std::string dimstyleText(std::uint8_t condition) {
    // Ends in its own &&, so another condition must follow it. As a std::string it also lets +
    // join the char array kM.
    const std::string flagA = "styleFlagA && ";
    const std::string codeA346 = "styleCodeA in {3, 4, 6}";
    const std::string codeANot46 = "styleCodeA not in {4, 6}";
    switch (condition) {
        case velto_detail::kNoRecordCondition:
            return "true";
        case velto_detail::kFlagsCDNotBoth:
            return "!(styleFlagC && styleFlagD)";
        case velto_detail::kFlagsEFNotBoth:
            return "!(styleFlagE && styleFlagF)";
        case velto_detail::kValueANonZero:
            return "styleValueA != 0";
        case velto_detail::kValueBNonZero:
            return "styleValueB != 0";
        case velto_detail::kValueCNonZero:
            return "styleValueC != 0";
        case velto_detail::kCodeBNoneOf13456:
            return "styleCodeB not in {1, 3, 4, 5, 6}";
        case velto_detail::kCodeBIs4Or5:
            return "styleCodeB in {4, 5}";
        case velto_detail::kCodeBIs3Or4:
            return "styleCodeB in {3, 4}";
        case velto_detail::kCodeBNot4:
            return "styleCodeB != 4";
        case velto_detail::kFlagA:
            return "styleFlagA";
        case velto_detail::kFlagACodeA346:
            return flagA + codeA346;
        case velto_detail::kFlagACodeANot46:
            return flagA + codeANot46;
        case velto_detail::kFlagAAndM:
            return flagA + kM;
        case velto_detail::kFlagACodeA346AndM:
            return flagA + codeA346 + " && " + kM;
        case velto_detail::kFlagACodeANot46AndM:
            return flagA + codeANot46 + " && " + kM;
        case velto_detail::kFlagBOrG:
            // Stands alone, so it needs no parentheses, unlike the constant kFlagBOrG used inside
            // larger conditions.
            return "styleFlagB || styleFlagG";
        case velto_detail::kCodeBIs4Or5OrFlagBOrG:
            return "styleCodeB in {4, 5} || styleFlagB || styleFlagG";
        case velto_detail::kFlagBOrGWithDistinctDE:
            return "styleFlagB || (styleFlagG && styleValueD != styleValueE)";
        case velto_detail::kCodeBIs3Or4AndFlagBOrG:
            // One side has to be a std::string, since + cannot join two char arrays.
            return std::string("styleCodeB in {3, 4} && ") + kFlagBOrG;
        case velto_detail::kCodeBNot4AndFlagBOrG:
            return std::string("styleCodeB != 4 && ") + kFlagBOrG;
        default:
            return "";  // kNotDescribed
    }
}

std::string plotText(std::uint8_t condition) {
    switch (condition) {
        case velto_detail::kPlotCfgIsIn:
            return "plotCfg == \"in\"";
        case velto_detail::kPlotCfgIsMm:
            return "plotCfg == \"mm\"";
        case velto_detail::kPlotCfgIsNone:
            return "plotCfg == \"None\"";
        case velto_detail::kPlotToFile:
            return "plotToFile";
        default:
            return "";  // kNotDescribed
    }
}

}  // namespace

std::string dimstyleConditionText(int index) {
    // The bound is the table's own size, so an index equal to the size already gives the empty
    // text. The cast keeps the comparison between signed numbers.
    if (index < 0 || index >= static_cast<int>(std::size(velto_detail::kDimstyleDescriptions))) {
        return "";
    }
    return dimstyleText(velto_detail::kDimstyleDescriptions[index].condition);
}

std::string plotConditionText(int index) {
    // Checks against the plot table, whose length need not match that of the dimension-style one.
    if (index < 0 || index >= static_cast<int>(std::size(velto_detail::kHcDescriptions))) {
        return "";
    }
    return plotText(velto_detail::kHcDescriptions[index].condition);
}

}  // namespace velto_host

// The plot rule set: its method table, its predicates and the rule set they read.
#include "rules/plot_rule_methods.h"

#include <string_view>

WyHcRules* gpCurrentHcRules = nullptr;

namespace velto_detail {
namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the current plot configuration is name over its whole length, ignoring ASCII
// letter case (independent of the C locale). False without a current rule set.
bool plotCfgIs(std::string_view name) {
    if (gpCurrentHcRules == nullptr) {
        return false;
    }
    const CString& cfg = gpCurrentHcRules->plotCfg();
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

Torv::ErrorStatus isPlotCfgIn(bool& answer) {
    answer = plotCfgIs("in");
    return Torv::eSuccess;
}

Torv::ErrorStatus isPlotCfgMm(bool& answer) {
    answer = plotCfgIs("mm");
    return Torv::eSuccess;
}

Torv::ErrorStatus isPlotCfgNone(bool& answer) {
    answer = plotCfgIs("None");
    return Torv::eSuccess;
}

Torv::ErrorStatus isPlotToFile(bool& answer) {
    answer = gpCurrentHcRules != nullptr && gpCurrentHcRules->getPlotToFile();
    return Torv::eSuccess;
}

}  // namespace

const RuleMethodMappingStruct gHcRuleMethods[kHcRuleMethodCount] = {
    {0, isPlotCfgIn},   {1, isPlotCfgMm},  {2, isPlotCfgNone},
    {3, isPlotCfgNone}, {4, isPlotToFile}, {5, nullptr},
};

}  // namespace velto_detail

using velto_detail::gHcRuleMethods;
using velto_detail::kHcRuleMethodCount;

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

Torv::ErrorStatus WyHcRules::LoadRules(int type, RuleKeyMappingStruct*& table) {
    const RuleMethodMappingStruct* methods = gHcRuleMethods;
    return KyDmRules::LoadRules(type, methods, kHcRuleMethodCount, table);
}

Torv::ErrorStatus WyHcRules::OnState(int key, bool& answer) {
    gpCurrentHcRules = this;
    if (plotCfg_.GetLength() == 0) {
        return Torv::eNullPointer;
    }
    return check(kRuleOnState, key, answer);
}

Torv::ErrorStatus WyHcRules::PTFCheckBox(int key, bool& answer) {
    gpCurrentHcRules = this;
    return check(kRuleOnState, key, answer);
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

// The dimension-style rule set: loading against the built-in table and the Editable query.
#include <velto15/dimstyle_rules.h>

#include "rules/dimstyle_rule_methods.h"

using velto_detail::gDimstyleRuleMethods;
using velto_detail::kDimstyleRuleMethodCount;

KyDmDimstyleRules* gpCurrentDimstyleRules = nullptr;

KyDmDimstyleRules::KyDmDimstyleRules() : record_(nullptr), family_(0) {}

KyDmDimstyleRules::KyDmDimstyleRules(const KyDmDimstyleRules& other)
    : KyDmRules(other), record_(other.record_), family_(other.family_) {}

KyDmDimstyleRules& KyDmDimstyleRules::operator=(const KyDmDimstyleRules& other) {
    KyDmRules::operator=(other);
    record_ = other.record_;
    family_ = other.family_;
    return *this;
}

KyDmDimstyleRules::~KyDmDimstyleRules() {
    // The predicates must never reach a rule set that is gone.
    if (gpCurrentDimstyleRules == this) {
        gpCurrentDimstyleRules = nullptr;
    }
}

Torv::ErrorStatus KyDmDimstyleRules::LoadRules(int type, RuleKeyMappingStruct*& table) {
    const RuleMethodMappingStruct* methods = gDimstyleRuleMethods;
    return KyDmRules::LoadRules(type, methods, kDimstyleRuleMethodCount, table);
}

Torv::ErrorStatus KyDmDimstyleRules::Editable(int key, bool& answer,
                                              KyDbDimStyleTableRecord* record) {
    gpCurrentDimstyleRules = this;
    if (record != nullptr) {
        record_ = record;
    }
    if (record_ == nullptr) {
        return Torv::eNullPointer;
    }
    return check(kRuleEditable, key, answer);
}

int KyDmDimstyleRules::dimstyleFamily() const {
    return family_;
}

void KyDmDimstyleRules::setDimstyleFamily(int family) {
    family_ = family;
}

KyDbDimStyleTableRecord* KyDmDimstyleRules::dimstyleData() const {
    return record_;
}

void KyDmDimstyleRules::setDimstyleData(KyDbDimStyleTableRecord* record) {
    record_ = record;
}

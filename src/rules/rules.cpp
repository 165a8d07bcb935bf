// Rules and the rule table.
#include <velto15/rules.h>

#include "rules/rule_table.h"

KyDmRule::KyDmRule(int type, RuleMethod method) : method_(method), type_(type) {}
KyDmRule& KyDmRule::operator=(const KyDmRule& other) = default;
KyDmRule::~KyDmRule() = default;
void KyDmRule::setType(int type) {
    type_ = type;
}
void KyDmRule::setMethod(RuleMethod method) {
    method_ = method;
}
bool KyDmRule::isImplemented() const {
    return method_ != nullptr;
}

KyDmRuleEditable::KyDmRuleEditable() : KyDmRule(kRuleEditable) {}
KyDmRuleEditable::KyDmRuleEditable(RuleMethod method) : KyDmRule(kRuleEditable, method) {}
KyDmRuleEditable& KyDmRuleEditable::operator=(const KyDmRuleEditable& other) = default;
KyDmRuleEditable::~KyDmRuleEditable() = default;

KyDmRuleOnState::KyDmRuleOnState() : KyDmRule(kRuleOnState) {}
KyDmRuleOnState::KyDmRuleOnState(RuleMethod method) : KyDmRule(kRuleOnState, method) {}
KyDmRuleOnState& KyDmRuleOnState::operator=(const KyDmRuleOnState& other) = default;
KyDmRuleOnState::~KyDmRuleOnState() = default;

// Starts at the shared table of no rules, so table_ is never null and check can follow it without
// a test.
KyDmRules::KyDmRules() : table_(velto_detail::RuleTable::none()) {}

// The member needs a valid table before the assignment below runs, since that treats this object
// as already constructed.
KyDmRules::KyDmRules(const KyDmRules& other) : table_(velto_detail::RuleTable::none()) {
    *this = other;
}

KyDmRules& KyDmRules::operator=(const KyDmRules& other) {
    if (this != &other) {
        velto_detail::RuleTable::copy(*this, other);
    }
    return *this;
}

KyDmRules::~KyDmRules() {
    velto_detail::RuleTable::release(*this);
}

// With firstKey 10 and denseCount 3, key 12 gives offset 2 and is compared in place, while key 9
// wraps to 0xffffffff and goes to checkHashed. A slot of another type answers eNotAvailable and
// leaves result unwritten.
Torv::ErrorStatus KyDmRules::check(int type, int key, bool& result) {
    return table_->check(type, key, result);
}

Torv::ErrorStatus KyDmRules::LoadRules(int type, const RuleMethodMappingStruct*& methods,
                                       int methodCount, RuleKeyMappingStruct*& keys) {
    // load takes both pointers by value, so the caller's are not advanced. Null descriptions leave
    // these rules undescribed, so checkDescribed has their predicates called.
    return velto_detail::RuleTable::load(*this, type, methods, methodCount, keys, nullptr);
}

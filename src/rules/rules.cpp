// Rules and the rule table.
#include <velto15/rules.h>

#include <new>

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

KyDmRules::KyDmRules() : table_(nullptr) {}

KyDmRules::KyDmRules(const KyDmRules& other) : table_(nullptr) {
    *this = other;
}

KyDmRules& KyDmRules::operator=(const KyDmRules& other) {
    if (this == &other) {
        return *this;
    }
    if (table_ != nullptr) {
        // Emptied first, so that the table holds no rules when memory runs out below; its
        // buffers stay for the copy.
        table_->rules.clear();
        table_->slots.clear();
        table_->slotCount = 0;
    }
    if (other.table_ == nullptr) {
        return *this;
    }
    if (table_ == nullptr) {
        table_ = new (std::nothrow) velto_detail::RuleTable;
        if (table_ == nullptr) {
            return *this;
        }
    }
    try {
        table_->rules = other.table_->rules;
    } catch (const std::bad_alloc&) {
        return *this;
    }
    try {
        table_->slots = other.table_->slots;
        table_->firstKey = other.table_->firstKey;
        table_->slotCount = other.table_->slotCount;
    } catch (const std::bad_alloc&) {
        table_->slots.clear();  // queries search the rules instead
        table_->slotCount = 0;
    }
    return *this;
}

KyDmRules::~KyDmRules() {
    delete table_;
}

Torv::ErrorStatus KyDmRules::check(int type, int key, bool& result) {
    const velto_detail::RuleEntry* entry = velto_detail::findRule(*this, key);
    if (entry == nullptr || entry->rule.type() != type || entry->rule.method() == nullptr) {
        return Torv::eNotAvailable;
    }
    return entry->rule.method()(result);
}

Torv::ErrorStatus KyDmRules::LoadRules(int type, const RuleMethodMappingStruct*& methods,
                                       int methodCount, RuleKeyMappingStruct*& keys) {
    return velto_detail::RuleTable::load(*this, type, methods, methodCount, keys, nullptr);
}

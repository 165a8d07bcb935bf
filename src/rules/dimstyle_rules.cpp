// The dimension-style rule set: loading against the built-in table and the Editable query.
#include <velto15/dimstyle_rules.h>

#include "rules/dimstyle_description.h"
#include "rules/dimstyle_rule_methods.h"
#include "rules/rule_table.h"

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

// Each rule carries the description of its entry, by which Editable answers without calling
// the predicate.
Torv::ErrorStatus KyDmDimstyleRules::LoadRules(int type, RuleKeyMappingStruct*& table) {
    return velto_detail::RuleTable::load(*this, type, velto_detail::gDimstyleRuleMethods,
                                         velto_detail::kDimstyleRuleMethodCount, table,
                                         velto_detail::kDimstyleDescriptions);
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
    // As check, with a built-in rule answered from its description without the indirect call
    // of its predicate.
    const unsigned familyBit = velto_detail::familyBit(family_);
    const KyDbDimStyleTableRecord& current = *record_;
    return velto_detail::checkDescribed(
        *this, kRuleEditable, key, answer,
        [familyBit, &current](velto_detail::RuleDescription description, RuleMethod method,
                              bool& result) {
            return velto_detail::answerDescribed(description, familyBit, current, method, result);
        });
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

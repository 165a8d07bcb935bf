// Rules and the rule table.
#include <velto15/rules.h>

#include <algorithm>
#include <new>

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

KyDmRules::KyDmRules() = default;

KyDmRules::KyDmRules(const KyDmRules& other) {
    try {
        rules_ = other.rules_;
    } catch (const std::bad_alloc&) {
        rules_.clear();
    }
}

KyDmRules& KyDmRules::operator=(const KyDmRules& other) {
    if (this != &other) {
        try {
            rules_ = other.rules_;
        } catch (const std::bad_alloc&) {
            rules_.clear();
        }
    }
    return *this;
}

KyDmRules::~KyDmRules() = default;

Torv::ErrorStatus KyDmRules::check(int type, int key, bool& result) {
    auto entry = std::lower_bound(rules_.begin(), rules_.end(), key,
                                  [](const Entry& e, int k) { return e.key < k; });
    if (entry == rules_.end() || entry->key != key || entry->rule.type() != type ||
        !entry->rule.isImplemented()) {
        return Torv::eNotAvailable;
    }
    return entry->rule.method()(result);
}

Torv::ErrorStatus KyDmRules::LoadRules(int type, const RuleMethodMappingStruct*& methods,
                                       int methodCount, RuleKeyMappingStruct*& keys) {
    if (methods == nullptr || keys == nullptr) {
        return Torv::eNotAvailable;
    }
    const auto loaded = static_cast<std::ptrdiff_t>(rules_.size());
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    try {
        // New bindings go behind the loaded ones in table order, so that sorting them
        // stably keeps the first binding of each key in front.
        Torv::ErrorStatus status = Torv::eSuccess;
        for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
            const int index = pair->methodIndex;
            if (index < 0 || index >= methodCount || methods[index].methodIndex != index) {
                status = Torv::eNotAvailable;
                break;
            }
            rules_.push_back(Entry{pair->key, KyDmRule(type, methods[index].method)});
        }
        const auto fresh = rules_.begin() + loaded;
        std::stable_sort(fresh, rules_.end(), byKey);
        auto last = std::unique(fresh, rules_.end(),
                                [](const Entry& a, const Entry& b) { return a.key == b.key; });
        last = std::remove_if(fresh, last, [&](const Entry& entry) {
            return std::binary_search(rules_.begin(), fresh, entry, byKey);
        });
        rules_.erase(last, rules_.end());
        std::inplace_merge(rules_.begin(), rules_.begin() + loaded, rules_.end(), byKey);
        return status;
    } catch (const std::bad_alloc&) {
        rules_.erase(rules_.begin() + loaded, rules_.end());
        return Torv::eOutOfMemory;
    }
}

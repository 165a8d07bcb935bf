// Rules and the rule table.
#include <velto15/rules.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

namespace {

// The keys get slots when they span at most this many keys per rule.
constexpr long long kSlotsPerRule = 4;

// Rebuilds the slots of rules (ascending by key) after they changed: slot key - firstKey holds
// 1 + the position of key, 0 an unbound key. Leaves slots empty when the keys are too sparse
// or no memory is left; the queries then search.
template <class Entry>
void indexKeys(const std::vector<Entry>& rules, std::vector<std::uint32_t>& slots, int& firstKey) {
    slots.clear();
    if (rules.empty()) {
        return;
    }
    const long long span =
        static_cast<long long>(rules.back().key) - static_cast<long long>(rules.front().key) + 1;
    if (span > kSlotsPerRule * static_cast<long long>(rules.size())) {
        slots.shrink_to_fit();
        return;
    }
    try {
        slots.assign(static_cast<std::size_t>(span), 0);
    } catch (const std::bad_alloc&) {
        return;  // slots stays empty
    }
    firstKey = rules.front().key;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto offset = static_cast<std::size_t>(static_cast<long long>(rules[i].key) -
                                                     static_cast<long long>(firstKey));
        slots[offset] = static_cast<std::uint32_t>(i + 1);
    }
}

}  // namespace

KyDmRules::KyDmRules() = default;

KyDmRules::KyDmRules(const KyDmRules& other) {
    *this = other;
}

KyDmRules& KyDmRules::operator=(const KyDmRules& other) {
    if (this != &other) {
        try {
            rules_ = other.rules_;
        } catch (const std::bad_alloc&) {
            rules_.clear();
            slots_.clear();
            return *this;
        }
        try {
            slots_ = other.slots_;
            firstKey_ = other.firstKey_;
        } catch (const std::bad_alloc&) {
            slots_.clear();  // queries search the rules instead
        }
    }
    return *this;
}

KyDmRules::~KyDmRules() = default;

Torv::ErrorStatus KyDmRules::check(int type, int key, bool& result) {
    const KyDmRule* rule = nullptr;
    if (!slots_.empty()) {
        // Unsigned, so that a key below firstKey_ wraps around to an offset past the slots.
        const std::uint32_t offset =
            static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(firstKey_);
        if (offset < slots_.size() && slots_[offset] != 0) {
            rule = &rules_[slots_[offset] - 1].rule;
        }
    } else {
        const auto entry = std::lower_bound(rules_.begin(), rules_.end(), key,
                                            [](const Entry& e, int k) { return e.key < k; });
        if (entry != rules_.end() && entry->key == key) {
            rule = &entry->rule;
        }
    }
    if (rule == nullptr || rule->type() != type || rule->method() == nullptr) {
        return Torv::eNotAvailable;
    }
    return rule->method()(result);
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
        indexKeys(rules_, slots_, firstKey_);
        return status;
    } catch (const std::bad_alloc&) {
        rules_.erase(rules_.begin() + loaded, rules_.end());
        indexKeys(rules_, slots_, firstKey_);
        return Torv::eOutOfMemory;
    }
}

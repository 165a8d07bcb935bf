// The private part of KyDmRules: its rules ordered by key, the direct index of dense keys,
// and the description that a built-in rule set may attach to each rule.
#ifndef VELTO_RULES_RULE_TABLE_H
#define VELTO_RULES_RULE_TABLE_H

#include <velto15/rules.h>

#include <cstdint>
#include <vector>

namespace velto_detail {

// What a built-in rule set knows of the predicate of a rule it loaded, so that its own query
// can answer from data instead of calling the predicate. condition 0 says that nothing is
// known: the query calls the predicate. The meaning of both fields is the rule set's.
struct RuleDescription {
    std::uint8_t falseFamilies;
    std::uint8_t condition;
};
constexpr std::uint8_t kNotDescribed = 0;

struct RuleEntry {
    KyDmRule rule;
    int key;
    RuleDescription description;
};

struct RuleTable {
    std::vector<RuleEntry> rules;  // ascending by key, keys unique
    // When the keys are dense (as dialog control identifiers are), slot key - firstKey holds a
    // copy of the entry of key, so that a query takes one look-up instead of a search; a slot
    // of an unbound key holds another key than its own. Empty when the keys are too sparse or
    // memory ran out: the queries then search the rules.
    std::vector<RuleEntry> slots;
    int firstKey = 0;
    // The size of slots, kept beside it so that a query need not divide by the entry size.
    std::uint32_t slotCount = 0;

    // The table of rules, or null when it holds no rules.
    static const RuleTable* of(const KyDmRules& rules) { return rules.table_; }

    // KyDmRules::LoadRules, attaching descriptions[i] to every rule made from method entry i;
    // with descriptions null, no rule is described. descriptions, when given, has
    // methodCount entries.
    static Torv::ErrorStatus load(KyDmRules& rules, int type,
                                  const RuleMethodMappingStruct* methods, int methodCount,
                                  const RuleKeyMappingStruct* keys,
                                  const RuleDescription* descriptions);

    // The entry of key, or null. Allocates nothing.
    const RuleEntry* find(int key) const {
        if (slotCount != 0) {
            // Unsigned, so that a key below firstKey wraps around to an offset past the slots.
            const std::uint32_t offset =
                static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(firstKey);
            return offset < slotCount && slots[offset].key == key ? &slots[offset] : nullptr;
        }
        return search(key);
    }

  private:
    const RuleEntry* search(int key) const;  // the binary search of sparse keys
};

// The entry of key in the rules, or null when it is not bound.
inline const RuleEntry* findRule(const KyDmRules& rules, int key) {
    const RuleTable* table = RuleTable::of(rules);
    return table != nullptr ? table->find(key) : nullptr;
}

// check of a rule set's own query: a rule that carries a description is answered by
// answerOf(description), which must give what its predicate gives; any other rule is checked
// as check does.
template <class AnswerOf>
Torv::ErrorStatus checkDescribed(const KyDmRules& rules, int type, int key, bool& result,
                                 AnswerOf answerOf) {
    const RuleEntry* entry = findRule(rules, key);
    if (entry == nullptr || entry->rule.type() != type || entry->rule.method() == nullptr) {
        return Torv::eNotAvailable;
    }
    if (entry->description.condition == kNotDescribed) {
        return entry->rule.method()(result);  // a rule of a caller's own method table
    }
    result = answerOf(entry->description);
    return Torv::eSuccess;
}

}  // namespace velto_detail

#endif  // VELTO_RULES_RULE_TABLE_H

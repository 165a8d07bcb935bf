// The private part of KyDmRules: one block holding its rules as 16-byte slots, either as a
// direct index of dense keys or as a hash table of sparse ones, and the description that a
// built-in rule set may attach to each rule.
#ifndef VELTO_RULES_RULE_TABLE_H
#define VELTO_RULES_RULE_TABLE_H

#include <velto15/rules.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/branch_hints.h"

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the hash table reads the descriptions of its probe window as one little-endian word"
#endif

namespace velto_detail {

// What a built-in rule set knows of the predicate of a rule it loaded, so that its own query
// can answer from data instead of calling the predicate. condition 0 says that nothing is
// known: the query calls the predicate. The meaning of both fields is the rule set's.
struct RuleDescription {
    std::uint8_t falseFamilies;
    std::uint8_t condition;
};
constexpr std::uint8_t kNotDescribed = 0;

// Whether every description's condition lies below end: a rule set whose query indexes a
// table of end entries by condition checks its descriptions with it at compile time.
template <std::size_t N>
constexpr bool conditionsBelow(const RuleDescription (&descriptions)[N], std::uint8_t end) {
    for (RuleDescription description : descriptions) {
        if (description.condition >= end) {
            return false;
        }
    }
    return true;
}

// The predicate of every slot that holds no rule and of every rule without a predicate: it
// answers eNotAvailable and writes nothing, so that a query needs no test for either.
Torv::ErrorStatus unboundRule(bool& result);

// A key and a rule type as one word, as a slot holds them: the key in the low half.
inline std::uint64_t keyAndType(int key, int type) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(type)) << 32 |
           static_cast<std::uint32_t>(key);
}

// The probes of a search in a hash table that a query reads at once, without a branch: at
// fill 0.65 more than nine keys in ten lie among them.
constexpr std::uint32_t kProbeWindow = 4;
// The fewest slots of a hash table: the probe window and the slot after it.
constexpr std::uint32_t kLeastHashSlots = kProbeWindow + 1;

// Where the probes for key start in a hash table whose probe window may start at any of
// windowStarts slots (its capacity less the window): the high half of the product of a
// multiplicative hash with windowStarts, so that any capacity serves and neither the window
// nor the slot after it wraps around.
inline std::uint32_t probeStart(int key, std::uint64_t windowStarts) {
    const std::uint32_t hash = static_cast<std::uint32_t>(key) * 0x9e3779b1u;
    return static_cast<std::uint32_t>((std::uint64_t{hash} * windowStarts) >> 32);
}

// Where the probes for key start in a hash table of capacity slots (at least
// kLeastHashSlots): what the table's firstProbeOf gives, from its capacity alone.
inline std::uint32_t firstProbe(int key, std::uint32_t capacity) {
    return probeStart(key, capacity - kProbeWindow);
}

// One rule. A slot of no rule holds key 0 (which a key table cannot bind, since it ends the
// table), type 0 and unboundRule.
struct RuleSlot {
    RuleMethod method;
    std::uint64_t keyAndType;
};

// The header of the block; capacity slots follow it and capacity descriptions precede it,
// slot i described by the description i + 1 places before the header, so that a query reaches
// a description from the header and the index alone. With denseCount > 0 slot key - firstKey
// holds the rule of key (a direct index, for keys that span at most a few slots per rule);
// otherwise the slots are an open-addressing hash table, which always keeps a slot of no rule.
struct RuleTable {
    std::uint32_t denseCount;
    int firstKey;
    std::uint32_t capacity;
    std::uint32_t ruleCount;
    int lowKey;   // the least key bound
    int highKey;  // the greatest key bound
    // A hash table's capacity less kProbeWindow, kept so that a query's hash need not wait
    // for the subtraction; 0 in a direct index. Also keeps the slots on 16 bytes.
    std::uint64_t windowStarts;

    // The index of no slot.
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    // The table of rules; a rule set that holds none has the shared table of no rules.
    static const RuleTable& of(const KyDmRules& rules) { return *rules.table_; }

    // KyDmRules::LoadRules, attaching descriptions[i] to every rule made from method entry i;
    // with descriptions null, no rule is described. descriptions, when given, has
    // methodCount entries.
    static Torv::ErrorStatus load(KyDmRules& rules, int type,
                                  const RuleMethodMappingStruct* methods, int methodCount,
                                  const RuleKeyMappingStruct* keys,
                                  const RuleDescription* descriptions);
    // Gives to the rules of `to` a copy of the rules of `from`; without memory `to` holds
    // none.
    static void copy(KyDmRules& to, const KyDmRules& from);
    // Gives the block of the rules back; they hold none then.
    static void release(KyDmRules& rules);
    // The shared table of no rules, which no load writes: every query of it finds no rule.
    static RuleTable* none();

    const RuleSlot* slots() const { return reinterpret_cast<const RuleSlot*>(this + 1); }
    RuleSlot* slots() { return reinterpret_cast<RuleSlot*>(this + 1); }
    const RuleDescription& description(std::uint32_t index) const {
        return reinterpret_cast<const RuleDescription*>(this)[-1 - std::ptrdiff_t{index}];
    }
    RuleDescription& description(std::uint32_t index) {
        return reinterpret_cast<RuleDescription*>(this)[-1 - std::ptrdiff_t{index}];
    }

    // The offset of key in the direct index; at least denseCount when it lies outside (a key
    // below firstKey wraps around, being unsigned) or the slots are a hash table.
    std::uint32_t offsetOf(int key) const {
        return static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(firstKey);
    }

    // firstProbe of key in this hash table, from the capacity less the window that the
    // header keeps.
    std::uint32_t firstProbeOf(int key) const { return probeStart(key, windowStarts); }

    // The word at distance field into the slot at offset, read at its distance from the first
    // slot: no register then holds the slot's address, and in the direct index the
    // predicate's address is one shift and one load after the offset.
    template <class Word>
    VELTO_ALWAYS_INLINE Word slotWord(std::uint32_t offset, std::size_t field) const {
        Word word;
        const char* first = reinterpret_cast<const char*>(slots());
        std::memcpy(&word, first + std::size_t{offset} * sizeof(RuleSlot) + field, sizeof(word));
        return word;
    }
    VELTO_ALWAYS_INLINE RuleMethod denseMethod(std::uint32_t offset) const {
        return slotWord<RuleMethod>(offset, offsetof(RuleSlot, method));
    }
    VELTO_ALWAYS_INLINE std::uint64_t denseKeyAndType(std::uint32_t offset) const {
        return slotWord<std::uint64_t>(offset, offsetof(RuleSlot, keyAndType));
    }
    // The key and type of the slot step places after slot first, read as slotWord reads:
    // the window's slots at fixed distances from one register.
    VELTO_ALWAYS_INLINE std::uint64_t keyAndTypeAfter(std::uint32_t first,
                                                      std::uint32_t step) const {
        return slotWord<std::uint64_t>(
            first, std::size_t{step} * sizeof(RuleSlot) + offsetof(RuleSlot, keyAndType));
    }
    // description(offset) of the direct index, each byte read at its distance from the
    // header, for the same reason: one operation after the offset.
    VELTO_ALWAYS_INLINE RuleDescription denseDescription(std::uint32_t offset) const {
        static_assert(sizeof(RuleDescription) == 2, "a description is two bytes");
        const char* header = reinterpret_cast<const char*>(this);
        const std::ptrdiff_t at = 2 * ~std::ptrdiff_t{offset};  // 1 + offset descriptions back
        RuleDescription description;
        std::memcpy(&description.falseFamilies,
                    header + at + offsetof(RuleDescription, falseFamilies), 1);
        std::memcpy(&description.condition, header + at + offsetof(RuleDescription, condition), 1);
        return description;
    }

    // KyDmRules::check: the dense path is one bounds test and one comparison of key and type
    // before the call, and needs no stack frame.
    Torv::ErrorStatus check(int type, int key, bool& result) const {
        const std::uint32_t offset = offsetOf(key);
        if (VELTO_LIKELY(offset < denseCount)) {
            const RuleMethod method = denseMethod(offset);
            if (VELTO_LIKELY(denseKeyAndType(offset) == keyAndType(key, type))) {
                return method(result);
            }
            return Torv::eNotAvailable;
        }
        return checkHashed(keyAndType(key, type), result);
    }

    // Where a search of the hash table for wanted (a key other than 0 and a type, the key in
    // the low half) ends when it lies in the probe window of its key: its slot and
    // description. Allocates nothing.
    struct Found {
        bool inWindow;  // false: wanted lies farther on (findFar) or nowhere
        std::uint32_t index;
        RuleDescription description;
    };
    VELTO_ALWAYS_INLINE Found findNear(std::uint64_t wanted) const {
        // The slots after the first are compared whole with wanted, which gives the step of
        // the one that holds it (0 when none does), and the description of that step is taken
        // from the four read as one word: the answer waits for one round of loads and a few
        // operations, and only a key past the window takes a branch that a random query cannot
        // predict. Whether the slot at that step holds wanted is then one more comparison, of
        // a slot already read, rather than an or of four comparisons, which a compiler may
        // turn into a branch on each. At most one slot holds wanted, its key being bound once
        // and 0 never.
        const std::uint32_t first = firstProbeOf(static_cast<int>(wanted));
        static_assert(kProbeWindow == 4, "the window is read in four slots");
        const auto at1 = static_cast<std::uint32_t>(keyAndTypeAfter(first, 1) == wanted);
        const auto at2 = static_cast<std::uint32_t>(keyAndTypeAfter(first, 2) == wanted);
        const auto at3 = static_cast<std::uint32_t>(keyAndTypeAfter(first, 3) == wanted);
        const std::uint32_t step = at1 + 2 * at2 + 3 * at3;
        // The descriptions of the window's slots, the last slot's first, as they lie: on a
        // little-endian machine the description of step i in bits 16 * (3 - i) on, which a
        // shift by 16 * i moves to the top.
        std::uint64_t word;
        std::memcpy(&word, &description(first + kProbeWindow - 1), sizeof(word));
        static_assert(sizeof(word) == kProbeWindow * sizeof(RuleDescription),
                      "one word holds the window's descriptions");
        static_assert(sizeof(RuleDescription) == 2, "a description is two bytes");
        const std::uint64_t top = word << (16 * step);
        return Found{keyAndTypeAfter(first, step) == wanted, first + step,
                     RuleDescription{static_cast<std::uint8_t>(top >> 48),
                                     static_cast<std::uint8_t>(top >> 56)}};
    }
    // The slot that holds wanted past its probe window; kNoSlot when there is none.
    std::uint32_t findFar(std::uint64_t wanted) const;

  private:
    Torv::ErrorStatus checkHashed(std::uint64_t wanted, bool& result) const;
};
static_assert(sizeof(RuleSlot) == 16, "a slot is a predicate and one word of key and type");
static_assert(sizeof(RuleTable) % 16 == 0, "the slots follow the header, on 16 bytes as it is");

// The answer of the rule in slot index, which carries description: answerOf(description,
// method, result) with the slot's predicate, which answerOf calls for a rule that is not
// described (a caller's own rule, or none).
template <class AnswerOf>
VELTO_ALWAYS_INLINE Torv::ErrorStatus answerOfSlot(const RuleTable& table, std::uint32_t index,
                                                   RuleDescription description, bool& result,
                                                   AnswerOf answerOf) {
    return answerOf(description, table.slots()[index].method, result);
}

// checkDescribedHashed of a key past its probe window.
template <class AnswerOf>
VELTO_NOINLINE Torv::ErrorStatus checkDescribedFar(const RuleTable& table, std::uint64_t wanted,
                                                   bool& result, AnswerOf answerOf) {
    const std::uint32_t index = table.findFar(wanted);
    if (index == RuleTable::kNoSlot) {
        return Torv::eNotAvailable;
    }
    return answerOfSlot(table, index, table.description(index), result, answerOf);
}

// checkDescribed of a hash table, kept out of line so that the dense path needs no frame;
// it needs none either, ending in a call on every path.
template <class AnswerOf>
VELTO_NOINLINE Torv::ErrorStatus checkDescribedHashed(const RuleTable& table, std::uint64_t wanted,
                                                      bool& result, AnswerOf answerOf) {
    if (table.denseCount != 0 || static_cast<std::uint32_t>(wanted) == 0) {
        return Torv::eNotAvailable;  // a key outside the direct index, or key 0
    }
    const RuleTable::Found found = table.findNear(wanted);
    if (VELTO_LIKELY(found.inWindow)) {
        return answerOfSlot(table, found.index, found.description, result, answerOf);
    }
    return checkDescribedFar(table, wanted, result, answerOf);
}

// check of a rule set's own query: the rule found is answered by answerOf(description,
// method, result), which must give and write what its predicate method does; for a rule
// that is not described (condition kNotDescribed) it calls method.
template <class AnswerOf>
VELTO_ALWAYS_INLINE Torv::ErrorStatus checkDescribed(const KyDmRules& rules, int type, int key,
                                                     bool& result, AnswerOf answerOf) {
    const RuleTable& table = RuleTable::of(rules);
    const std::uint32_t offset = table.offsetOf(key);
    if (VELTO_LIKELY(offset < table.denseCount)) {
        const RuleMethod method = table.denseMethod(offset);
        if (VELTO_LIKELY(table.denseKeyAndType(offset) == keyAndType(key, type))) {
            return answerOf(table.denseDescription(offset), method, result);
        }
        return Torv::eNotAvailable;
    }
    return checkDescribedHashed(table, keyAndType(key, type), result, answerOf);
}

}  // namespace velto_detail

#endif  // VELTO_RULES_RULE_TABLE_H

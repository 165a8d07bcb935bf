// Loading a key table into the rules of a KyDmRules, and the search of sparse keys.
#include "rules/rule_table.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

// The keys get slots when they span at most this many keys per rule.
constexpr long long kSlotsPerRule = 4;

bool byKey(const velto_detail::RuleEntry& a, const velto_detail::RuleEntry& b) {
    return a.key < b.key;
}

// The pairs of a key table before its end mark or its first bad method index, with the range
// of their keys and the status that loading them returns.
struct KeyPairs {
    const RuleKeyMappingStruct* first;
    std::size_t count;
    long long lowKey;
    long long highKey;
    Torv::ErrorStatus status;
};

KeyPairs validPairs(const RuleMethodMappingStruct* methods, int methodCount,
                    const RuleKeyMappingStruct* keys) {
    KeyPairs pairs{keys, 0, 0, 0, Torv::eSuccess};
    for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
        const int index = pair->methodIndex;
        if (index < 0 || index >= methodCount || methods[index].methodIndex != index) {
            pairs.status = Torv::eNotAvailable;
            break;
        }
        pairs.lowKey = pairs.count == 0 ? pair->key : std::min<long long>(pairs.lowKey, pair->key);
        pairs.highKey =
            pairs.count == 0 ? pair->key : std::max<long long>(pairs.highKey, pair->key);
        ++pairs.count;
    }
    return pairs;
}

// The rules that one load creates, each holding the predicate of its method entry.
struct RuleMaker {
    int type;
    const RuleMethodMappingStruct* methods;
    const velto_detail::RuleDescription* descriptions;

    velto_detail::RuleEntry operator()(const RuleKeyMappingStruct& pair) const {
        const int index = pair.methodIndex;
        return velto_detail::RuleEntry{
            KyDmRule(type, methods[index].method), pair.key,
            descriptions != nullptr
                ? descriptions[index]
                : velto_detail::RuleDescription{0, velto_detail::kNotDescribed}};
    }
};

// The key after key, wrapping at the end of int: what a slot of an unbound key holds.
int otherKey(long long key) {
    return static_cast<int>(static_cast<std::uint32_t>(key) + 1u);
}

// Merges through a direct index of the keys from lowKey on: the loaded rules take their slots
// first, then each new pair whose key is still free, so that the first binding of a key wins.
// Walking the slots gives the merged rules in key order. Throws std::bad_alloc when there is
// no memory for the slots.
void mergeThroughSlots(const std::vector<velto_detail::RuleEntry>& loaded, const KeyPairs& pairs,
                       const RuleMaker& make, long long lowKey, std::size_t span,
                       std::vector<velto_detail::RuleEntry>& merged,
                       std::vector<velto_detail::RuleEntry>& slots) {
    slots.assign(span,
                 velto_detail::RuleEntry{
                     KyDmRule(), 0, velto_detail::RuleDescription{0, velto_detail::kNotDescribed}});
    for (std::size_t offset = 0; offset < span; ++offset) {
        slots[offset].key = otherKey(lowKey + static_cast<long long>(offset));
    }
    auto slotOf = [&](int key) -> velto_detail::RuleEntry& {
        return slots[static_cast<std::size_t>(key - lowKey)];
    };
    for (const velto_detail::RuleEntry& entry : loaded) {
        slotOf(entry.key) = entry;
    }
    for (std::size_t j = 0; j < pairs.count; ++j) {
        const RuleKeyMappingStruct& pair = pairs.first[j];
        velto_detail::RuleEntry& slot = slotOf(pair.key);
        if (slot.key != pair.key) {
            slot = make(pair);
        }
    }
    for (std::size_t offset = 0; offset < span; ++offset) {
        if (slots[offset].key == lowKey + static_cast<long long>(offset)) {
            merged.push_back(slots[offset]);
        }
    }
}

// Merges without an index: the new rules in table order behind the loaded ones, sorted stably
// by key so that the first binding of each key comes first, then each key once. The sort
// takes a buffer when it gets one and sorts in place when it does not.
void mergeBySorting(const std::vector<velto_detail::RuleEntry>& loaded, const KeyPairs& pairs,
                    const RuleMaker& make, std::vector<velto_detail::RuleEntry>& merged) {
    merged.insert(merged.end(), loaded.begin(), loaded.end());
    for (std::size_t j = 0; j < pairs.count; ++j) {
        merged.push_back(make(pairs.first[j]));
    }
    std::stable_sort(merged.begin(), merged.end(), byKey);
    merged.erase(std::unique(merged.begin(), merged.end(),
                             [](const velto_detail::RuleEntry& a,
                                const velto_detail::RuleEntry& b) { return a.key == b.key; }),
                 merged.end());
}

}  // namespace

namespace velto_detail {

const RuleEntry* RuleTable::search(int key) const {
    const auto entry = std::lower_bound(rules.begin(), rules.end(), key,
                                        [](const RuleEntry& e, int k) { return e.key < k; });
    return entry != rules.end() && entry->key == key ? &*entry : nullptr;
}

Torv::ErrorStatus RuleTable::load(KyDmRules& owner, int type,
                                  const RuleMethodMappingStruct* methods, int methodCount,
                                  const RuleKeyMappingStruct* keys,
                                  const RuleDescription* descriptions) {
    if (methods == nullptr || keys == nullptr) {
        return Torv::eNotAvailable;
    }
    const KeyPairs pairs = validPairs(methods, methodCount, keys);
    if (pairs.count == 0) {
        return pairs.status;
    }
    if (owner.table_ == nullptr) {
        owner.table_ = new (std::nothrow) RuleTable;
        if (owner.table_ == nullptr) {
            return Torv::eOutOfMemory;
        }
    }
    RuleTable& table = *owner.table_;
    const std::vector<RuleEntry>& loaded = table.rules;
    long long lowKey = pairs.lowKey;
    long long highKey = pairs.highKey;
    if (!loaded.empty()) {
        lowKey = std::min<long long>(lowKey, loaded.front().key);
        highKey = std::max<long long>(highKey, loaded.back().key);
    }
    const long long span = highKey - lowKey + 1;
    const RuleMaker make{type, methods, descriptions};
    std::vector<RuleEntry> merged;
    std::vector<RuleEntry> slots;
    try {
        // The merged rules are built beside the loaded ones, which stay as they are until the
        // merge is complete: a load that runs out of memory adds nothing.
        merged.reserve(loaded.size() + pairs.count);
        bool indexed = false;
        if (span <= kSlotsPerRule * static_cast<long long>(loaded.size() + pairs.count)) {
            try {
                mergeThroughSlots(loaded, pairs, make, lowKey, static_cast<std::size_t>(span),
                                  merged, slots);
                indexed = true;
            } catch (const std::bad_alloc&) {
                slots.clear();  // search instead
            }
        }
        if (!indexed) {
            mergeBySorting(loaded, pairs, make, merged);
        }
    } catch (const std::bad_alloc&) {
        return Torv::eOutOfMemory;
    }
    // Keys bound twice may leave fewer rules than the index was made for.
    if (span > kSlotsPerRule * static_cast<long long>(merged.size())) {
        std::vector<RuleEntry>().swap(slots);
    }
    table.rules.swap(merged);
    table.slots.swap(slots);
    table.slotCount = static_cast<std::uint32_t>(table.slots.size());
    table.firstKey = static_cast<int>(lowKey);
    return pairs.status;
}

}  // namespace velto_detail

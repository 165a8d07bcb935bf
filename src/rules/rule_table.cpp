// Loading key tables into the block of a KyDmRules, copying and releasing it, and the hash
// table of sparse keys.
#include "rules/rule_table.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <new>

namespace velto_detail {

Torv::ErrorStatus unboundRule(bool&) {
    return Torv::eNotAvailable;
}

}  // namespace velto_detail

using velto_detail::RuleDescription;
using velto_detail::RuleSlot;
using velto_detail::RuleTable;

namespace {

// The keys get a direct index when they span at most this many slots per rule.
constexpr long long kSlotsPerRule = 4;
// A hash table is made for this many slots per rule and grows once its rules would fill
// more than 13/20 of it: probes stay short, and a rule takes about 30 bytes.
constexpr std::uint64_t kHashSlotsPerRuleNumerator = 5;
constexpr std::uint64_t kHashSlotsPerRuleDenominator = 3;
constexpr std::uint64_t kMostFilledNumerator = 13;
constexpr std::uint64_t kMostFilledDenominator = 20;
// A grown hash table has this many times the slots it would have for its rules: it takes
// about 4.3 times its rules before it grows again, so that a key loaded one per call is
// moved into a new block 0.3 times on average (0.9 times with twice the slots).
constexpr std::uint64_t kHashGrowth = 4;
// More rules than a block can index; no memory holds them anyway.
constexpr std::size_t kMostRules = std::size_t{1} << 28;

constexpr RuleSlot kNoRule = {velto_detail::unboundRule, 0};
constexpr RuleDescription kNoDescription = {0, velto_detail::kNotDescribed};

// The bytes of a block before its header: the descriptions of capacity slots, padded so
// that the header and the slots stay on 16 bytes.
std::size_t descriptionBytes(std::uint32_t capacity) {
    return (std::size_t{capacity} * sizeof(RuleDescription) + 15) & ~std::size_t{15};
}

// The table of a rule set that holds no rules: a hash table of the fewest slots, none
// holding a rule. Read-only: no load writes it, since
// a load into a rule set without rules always makes a block of its own.
struct alignas(16) NoRules {
    RuleDescription descriptions[16];  // those of the slots, padded to 16 bytes
    RuleTable header;
    RuleSlot slots[velto_detail::kLeastHashSlots];
};
constexpr NoRules kNoRules = {{},
                              {0, 0, velto_detail::kLeastHashSlots, 0, INT_MAX, INT_MIN,
                               velto_detail::kLeastHashSlots - velto_detail::kProbeWindow},
                              {kNoRule, kNoRule, kNoRule, kNoRule, kNoRule}};
static_assert(offsetof(NoRules, header) == sizeof(NoRules::descriptions) &&
                  offsetof(NoRules, slots) == offsetof(NoRules, header) + sizeof(RuleTable),
              "the table of no rules is laid out as a block");

// The pairs of a key table before its end mark or its first bad method index, with the range
// of their keys and the status that loading them returns.
struct KeyPairs {
    const RuleKeyMappingStruct* first;
    std::size_t count;
    long long lowKey;
    long long highKey;
    Torv::ErrorStatus status;
};

// Whether a key pair may bind method entry index.
bool validMethod(const RuleMethodMappingStruct* methods, int methodCount, int index) {
    return index >= 0 && index < methodCount && methods[index].methodIndex == index;
}

KeyPairs validPairs(const RuleMethodMappingStruct* methods, int methodCount,
                    const RuleKeyMappingStruct* keys) {
    KeyPairs pairs{keys, 0, 0, 0, Torv::eSuccess};
    for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
        if (!validMethod(methods, methodCount, pair->methodIndex)) {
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

// The slots and descriptions that one load creates from its pairs.
struct RuleMaker {
    int type;
    const RuleMethodMappingStruct* methods;
    const RuleDescription* descriptions;

    RuleSlot slotOf(const RuleKeyMappingStruct& pair) const {
        const RuleMethod method = methods[pair.methodIndex].method;
        return RuleSlot{method != nullptr ? method : velto_detail::unboundRule,
                        velto_detail::keyAndType(pair.key, type)};
    }
    RuleDescription descriptionOf(const RuleKeyMappingStruct& pair) const {
        return descriptions != nullptr ? descriptions[pair.methodIndex] : kNoDescription;
    }
};

int keyOf(const RuleSlot& slot) {
    return static_cast<int>(static_cast<std::uint32_t>(slot.keyAndType));
}

// The slot of key in the table: the one that holds it, or a slot of no rule. Every table
// keeps a slot of no rule, so the probes end.
std::uint32_t probe(const RuleTable& table, int key) {
    const RuleSlot* slots = table.slots();
    std::uint32_t i = table.firstProbeOf(key);
    for (;;) {
        const int held = keyOf(slots[i]);
        if (held == key || held == 0) {
            return i;
        }
        if (++i == table.capacity) {
            i = 0;
        }
    }
}

// How many probes after its first the rule in slot i of a hash table lies.
std::uint32_t distanceOf(const RuleTable& table, std::uint32_t i) {
    const std::uint32_t first = table.firstProbeOf(keyOf(table.slots()[i]));
    return i >= first ? i - first : i + table.capacity - first;
}

// The slot after slot i of a hash table, around.
std::uint32_t nextSlot(const RuleTable& table, std::uint32_t i) {
    return i + 1 == table.capacity ? 0 : i + 1;
}

// Puts the rule into the hash table by a walk from slot `at`, its key's first probe, unless
// its key holds one already (the first binding wins). Robin Hood order: a rule goes before the
// first one that lies nearer its own first probe, and the rules from there to the next slot of
// no rule move on by one, so that few rules lie past the probe window that a query reads at
// once. No rule lies farther than the first slot of no rule after its first probe, which ends
// a search as before. Returns the slot of no rule that it filled, kNoSlot when the key held a
// rule already.
std::uint32_t insertByWalk(RuleTable& table, RuleSlot slot, RuleDescription description,
                           std::uint32_t at) {
    const int key = keyOf(slot);
    // Past a rule nearer its first probe than the key would be, the key cannot lie.
    for (std::uint32_t distance = 0;; ++distance) {
        const int held = keyOf(table.slots()[at]);
        if (held == key) {
            return RuleTable::kNoSlot;
        }
        if (held == 0 || distanceOf(table, at) < distance) {
            break;
        }
        at = nextSlot(table, at);
    }
    std::uint32_t filled = at;
    while (keyOf(table.slots()[filled]) != 0) {
        filled = nextSlot(table, filled);
    }
    // A run is a few slots: moved one by one, it costs less than a call of memmove.
    for (std::uint32_t to = filled; to != at;) {
        const std::uint32_t from = to == 0 ? table.capacity - 1 : to - 1;
        table.slots()[to] = table.slots()[from];
        table.description(to) = table.description(from);
        to = from;
    }
    table.slots()[at] = slot;
    table.description(at) = description;
    ++table.ruleCount;
    return filled;
}

// insertByWalk from the key's first probe. Mostly that slot or the one after it (neither wraps
// around the end) holds no rule, and the key takes the first of them that holds none: a rule
// in its first probe lies at or past its own first probe, so it stays before the key. Which
// of the two is chosen by arithmetic, not by a branch: taken at random, a branch would make
// the work after it wait until this slot has come from memory.
std::uint32_t insertHashed(RuleTable& table, RuleSlot slot, RuleDescription description) {
    const int key = keyOf(slot);
    const std::uint32_t home = table.firstProbeOf(key);
    const int first = keyOf(table.slots()[home]);
    const int second = keyOf(table.slots()[home + 1]);
    // One of them holds no rule when the lesser of their keys, as unsigned, is 0: one test,
    // where a test of each slot would become a branch of its own.
    const std::uint32_t lesser =
        std::min(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second));
    if (VELTO_LIKELY(lesser == 0)) {
        if (first == key) {
            return RuleTable::kNoSlot;
        }
        const std::uint32_t at = home + static_cast<std::uint32_t>(first != 0);
        table.slots()[at] = slot;
        table.description(at) = description;
        ++table.ruleCount;
        return at;
    }
    return insertByWalk(table, slot, description, home);
}

// Puts the rule into the table unless its key holds one already (the first binding wins).
inline void insert(RuleTable& table, const RuleSlot& slot, RuleDescription description) {
    if (table.denseCount == 0) {
        insertHashed(table, slot, description);
        return;
    }
    const std::uint32_t i = table.offsetOf(keyOf(slot));
    if (keyOf(table.slots()[i]) == keyOf(slot)) {
        return;
    }
    table.slots()[i] = slot;
    table.description(i) = description;
    ++table.ruleCount;
}

void insertPairs(RuleTable& table, const KeyPairs& pairs, const RuleMaker& make) {
    for (std::size_t j = 0; j < pairs.count; ++j) {
        const RuleSlot slot = make.slotOf(pairs.first[j]);
        const RuleDescription description = make.descriptionOf(pairs.first[j]);
        if (table.denseCount != 0) {
            insert(table, slot, description);
            continue;
        }
        // The pairs of one load fill a table up to 13/20, where a key's first probe and the
        // slot after it are often both taken: the walk alone costs less, and the wait of one
        // insert for its slot overlaps the next one's anyway.
        const std::uint32_t home = table.firstProbeOf(keyOf(slot));
        insertByWalk(table, slot, description, home);
    }
}

// Whether the pairs go into the table as it is, without a new block.
bool fitsInPlace(const RuleTable& table, const KeyPairs& pairs) {
    if (table.denseCount != 0) {
        const long long last = static_cast<long long>(table.firstKey) + table.denseCount - 1;
        return pairs.lowKey >= table.firstKey && pairs.highKey <= last;
    }
    return (table.ruleCount + pairs.count) * kMostFilledDenominator <=
           std::uint64_t{table.capacity} * kMostFilledNumerator;
}

// Whether one more rule, of key, goes into the table as it is: fitsInPlace of one pair.
bool roomForOne(const RuleTable& table, int key) {
    if (table.denseCount != 0) {
        return table.offsetOf(key) < table.denseCount;
    }
    return (std::uint64_t{table.ruleCount} + 1) * kMostFilledDenominator <=
           std::uint64_t{table.capacity} * kMostFilledNumerator;
}

// The shape of a new block: a direct index of slots from firstKey on, or a hash table.
struct Shape {
    std::uint32_t denseCount;
    long long firstKey;
    std::uint32_t capacity;
};

// The slots of a hash table made for `rules` rules.
std::uint64_t hashSlotsFor(std::uint64_t rules) {
    return rules * kHashSlotsPerRuleNumerator / kHashSlotsPerRuleDenominator + 1;
}

// The block for `rules` rules whose keys lie from lowKey to highKey. A block that replaces
// a full one (grown) gets room for growth: a hash table kHashGrowth times the slots for the
// rules of the old one (or those for all rules, when a large load needs more), a direct index
// as much again on each side where its keys went past the old one. Keys get a direct index
// when they span at most kSlotsPerRule slots per rule that the block takes before it grows
// again: a grown table becomes one as soon as the rules that its hash table would take would
// fill it that densely, so that keys loaded one per call reach their direct index early.
Shape shapeFor(long long lowKey, long long highKey, std::size_t rules, const RuleTable* grown) {
    std::uint64_t capacity = hashSlotsFor(rules);
    std::uint64_t room = rules;
    if (grown != nullptr) {
        capacity = std::max(capacity, kHashGrowth * hashSlotsFor(grown->ruleCount));
        // At most kMostRules, which keeps a direct index with its room below 2^32 slots.
        room = std::min<std::uint64_t>(capacity * kMostFilledNumerator / kMostFilledDenominator,
                                       kMostRules);
    }
    const long long span = highKey - lowKey + 1;
    if (span <= kSlotsPerRule * static_cast<long long>(room)) {
        long long first = lowKey;
        long long last = highKey;
        if (grown != nullptr && grown->denseCount != 0) {
            // The old slots stay within the new ones, so that they are copied as they lie.
            const long long grownLast =
                static_cast<long long>(grown->firstKey) + grown->denseCount - 1;
            first = lowKey < grown->firstKey ? std::max<long long>(lowKey - span, INT_MIN)
                                             : grown->firstKey;
            last = highKey > grownLast ? std::min<long long>(highKey + span, INT_MAX) : grownLast;
        } else if (grown != nullptr) {
            // Keys that come one per call in no order go past the span seen so far by about
            // the span over the rules on either side: an eighth of the span on each is room.
            first = std::max<long long>(lowKey - span / 8, INT_MIN);
            last = std::min<long long>(highKey + span / 8, INT_MAX);
        }
        const auto count = static_cast<std::uint32_t>(last - first + 1);
        return Shape{count, first, count};
    }
    capacity = std::max<std::uint64_t>(capacity, velto_detail::kLeastHashSlots);
    return Shape{0, 0, static_cast<std::uint32_t>(std::min<std::uint64_t>(capacity, 0xfffffffeu))};
}

std::size_t blockSize(std::uint32_t capacity) {
    return descriptionBytes(capacity) + sizeof(RuleTable) + capacity * sizeof(RuleSlot);
}

// The header of a block.
RuleTable* tableIn(void* block, std::uint32_t capacity) {
    return reinterpret_cast<RuleTable*>(static_cast<char*>(block) + descriptionBytes(capacity));
}

// A new block of the given shape holding no rules; null without memory.
RuleTable* newTable(const Shape& shape) {
    void* block = ::operator new(blockSize(shape.capacity), std::nothrow);
    if (block == nullptr) {
        return nullptr;
    }
    static_assert(kNoDescription.falseFamilies == 0 && kNoDescription.condition == 0,
                  "no description is all zeros");
    std::memset(block, 0, descriptionBytes(shape.capacity));
    const std::uint32_t windowStarts =
        shape.denseCount == 0 ? shape.capacity - velto_detail::kProbeWindow : 0;
    auto* table = new (tableIn(block, shape.capacity)) RuleTable{
        shape.denseCount, static_cast<int>(shape.firstKey), shape.capacity, 0, INT_MAX, INT_MIN,
        windowStarts};
    std::fill(table->slots(), table->slots() + shape.capacity, kNoRule);
    return table;
}

void freeTable(RuleTable* table) {
    ::operator delete(reinterpret_cast<char*>(table) - descriptionBytes(table->capacity));
}

// The rules of from, put into the new table to.
void moveRules(const RuleTable& from, RuleTable& to) {
    const long long fromLast = static_cast<long long>(from.firstKey) + from.denseCount - 1;
    const long long toLast = static_cast<long long>(to.firstKey) + to.denseCount - 1;
    if (from.denseCount != 0 && to.denseCount != 0 && from.firstKey >= to.firstKey &&
        fromLast <= toLast) {
        // From one direct index into a wider one: the slots keep their order.
        const std::uint32_t shift =
            static_cast<std::uint32_t>(from.firstKey) - static_cast<std::uint32_t>(to.firstKey);
        std::copy(from.slots(), from.slots() + from.denseCount, to.slots() + shift);
        // The descriptions lie in the opposite order, the last slot's first.
        const RuleDescription* last = &from.description(from.denseCount - 1);
        std::copy(last, last + from.denseCount, &to.description(shift + from.denseCount - 1));
        to.ruleCount = from.ruleCount;
        return;
    }
    // The slots of from are read from a slot of no rule on, around. The indices of those
    // that hold a rule are gathered a batch at a time without a branch per slot: about half
    // the slots of a hash table are empty, in no order that a branch predictor could learn.
    // A hash table in Robin Hood order gives its rules in the order of their first probes,
    // which a larger one keeps, both being monotone in one hash: most go straight to their
    // first probe in to, past every rule placed before, and only the few whose first probe
    // lies behind the last one placed are inserted with a search.
    std::uint32_t start = 0;
    if (from.denseCount == 0) {
        while (keyOf(from.slots()[start]) != 0) {
            ++start;
        }
    }
    const bool ordered = from.denseCount == 0 && to.denseCount == 0;
    std::uint32_t next = 0;  // every slot of to from next on holds no rule
    constexpr std::uint32_t kBatch = 256;
    std::uint32_t held[kBatch];
    for (std::uint32_t first = 0; first < from.capacity; first += kBatch) {
        const std::uint32_t end = std::min(from.capacity, first + kBatch);
        std::uint32_t count = 0;
        for (std::uint32_t n = first; n < end; ++n) {
            const std::uint32_t i =
                n < from.capacity - start ? start + n : n - (from.capacity - start);
            held[count] = i;
            count += static_cast<std::uint32_t>(keyOf(from.slots()[i]) != 0);
        }
        for (std::uint32_t j = 0; j < count; ++j) {
            const RuleSlot& slot = from.slots()[held[j]];
            const RuleDescription description = from.description(held[j]);
            if (!ordered) {
                insert(to, slot, description);
                continue;
            }
            const std::uint32_t home = to.firstProbeOf(keyOf(slot));
            if (VELTO_LIKELY(home >= next)) {
                to.slots()[home] = slot;
                to.description(home) = description;
                ++to.ruleCount;
                next = home + 1;
            } else {
                next = std::max(next, insertHashed(to, slot, description) + 1);
            }
        }
    }
}

// The keys of the pairs counted into the range of the keys bound.
void widenByPairs(RuleTable& table, const KeyPairs& pairs) {
    table.lowKey = static_cast<int>(std::min<long long>(table.lowKey, pairs.lowKey));
    table.highKey = static_cast<int>(std::max<long long>(table.highKey, pairs.highKey));
}

// RuleTable::load of the pairs of keys into holder, the pointer of a rule set whose table
// with rules is loaded (null when it holds none).
VELTO_NOINLINE Torv::ErrorStatus loadPairs(RuleTable*& holder, RuleTable* loaded,
                                           const RuleMaker& make, int methodCount,
                                           const RuleKeyMappingStruct* keys) {
    const KeyPairs pairs = validPairs(make.methods, methodCount, keys);
    if (pairs.count == 0) {
        return pairs.status;
    }
    if (loaded != nullptr && fitsInPlace(*loaded, pairs)) {
        insertPairs(*loaded, pairs, make);
        widenByPairs(*loaded, pairs);
        return pairs.status;
    }
    // A new block, filled beside the loaded one, which stays as it is until the new one is
    // complete: a load that runs out of memory adds nothing.
    long long lowKey = pairs.lowKey;
    long long highKey = pairs.highKey;
    std::size_t rules = pairs.count;
    if (loaded != nullptr) {
        lowKey = std::min<long long>(lowKey, loaded->lowKey);
        highKey = std::max<long long>(highKey, loaded->highKey);
        rules += loaded->ruleCount;
    }
    if (rules > kMostRules) {
        return Torv::eOutOfMemory;
    }
    RuleTable* table = newTable(shapeFor(lowKey, highKey, rules, loaded));
    if (table == nullptr) {
        return Torv::eOutOfMemory;
    }
    if (loaded != nullptr) {
        moveRules(*loaded, *table);
        table->lowKey = loaded->lowKey;
        table->highKey = loaded->highKey;
        freeTable(loaded);
    }
    insertPairs(*table, pairs, make);
    widenByPairs(*table, pairs);
    holder = table;
    return pairs.status;
}

}  // namespace

namespace velto_detail {

std::uint32_t RuleTable::findFar(std::uint64_t wanted) const {
    const std::uint32_t at = probe(*this, static_cast<int>(static_cast<std::uint32_t>(wanted)));
    return slots()[at].keyAndType == wanted ? at : kNoSlot;
}

RuleTable* RuleTable::none() {
    // Never written: const only in the type of the rule sets' pointer.
    return const_cast<RuleTable*>(&kNoRules.header);
}

Torv::ErrorStatus RuleTable::checkHashed(std::uint64_t wanted, bool& result) const {
    if (denseCount != 0 || static_cast<std::uint32_t>(wanted) == 0) {
        return Torv::eNotAvailable;  // a key outside the direct index, or key 0
    }
    const Found found = findNear(wanted);
    const std::uint32_t index = found.inWindow ? found.index : findFar(wanted);
    return index != kNoSlot ? slots()[index].method(result) : Torv::eNotAvailable;
}

Torv::ErrorStatus RuleTable::load(KyDmRules& owner, int type,
                                  const RuleMethodMappingStruct* methods, int methodCount,
                                  const RuleKeyMappingStruct* keys,
                                  const RuleDescription* descriptions) {
    if (methods == nullptr || keys == nullptr) {
        return Torv::eNotAvailable;
    }
    const RuleMaker make{type, methods, descriptions};
    RuleTable* loaded = owner.table_ != none() ? owner.table_ : nullptr;
    // The common incremental load, one valid pair into a table with room for it, goes
    // straight to its slot; every other load goes on out of line, so that this one keeps a
    // small frame.
    if (loaded != nullptr && keys[0].key != 0 && keys[1].key == 0 &&
        validMethod(methods, methodCount, keys[0].methodIndex) &&
        roomForOne(*loaded, keys[0].key)) {
        const int key = keys[0].key;
        insert(*loaded, make.slotOf(keys[0]), make.descriptionOf(keys[0]));
        loaded->lowKey = std::min(loaded->lowKey, key);
        loaded->highKey = std::max(loaded->highKey, key);
        return Torv::eSuccess;
    }
    return loadPairs(owner.table_, loaded, make, methodCount, keys);
}

void RuleTable::copy(KyDmRules& to, const KyDmRules& from) {
    release(to);
    if (from.table_ == none()) {
        return;
    }
    const std::uint32_t capacity = from.table_->capacity;
    void* block = ::operator new(blockSize(capacity), std::nothrow);
    if (block != nullptr) {
        std::memcpy(block, reinterpret_cast<const char*>(from.table_) - descriptionBytes(capacity),
                    blockSize(capacity));
        to.table_ = tableIn(block, capacity);
    }
}

void RuleTable::release(KyDmRules& rules) {
    if (rules.table_ != none()) {
        freeTable(rules.table_);
    }
    rules.table_ = none();
}

}  // namespace velto_detail

// The designs that the rule benchmarks compare the library with: the plain one (a std::map
// of heap rules) and the limit (an array of predicates indexed by key), and the style record
// that their dimension-style queries read.
#ifndef VELTO_BENCHMARKS_RULE_DESIGNS_H
#define VELTO_BENCHMARKS_RULE_DESIGNS_H

#include <kyhost/dimstyle_record.h>
#include <velto15/rules.h>

#include <cstddef>
#include <map>
#include <vector>

namespace velto_bench {

// The plain design: an ordered map from key to one heap rule per key.
class MapRuleTable {
  public:
    MapRuleTable() = default;
    MapRuleTable(const MapRuleTable&) = delete;
    MapRuleTable& operator=(const MapRuleTable&) = delete;
    ~MapRuleTable() {
        for (auto& entry : rules_) {
            delete entry.second;
        }
    }

    Torv::ErrorStatus load(int type, const RuleMethodMappingStruct* methods, int methodCount,
                           const RuleKeyMappingStruct* keys) {
        for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
            const int index = pair->methodIndex;
            if (index < 0 || index >= methodCount || methods[index].methodIndex != index) {
                return Torv::eNotAvailable;
            }
            auto* rule = new KyDmRule(type, methods[index].method);
            if (!rules_.emplace(pair->key, rule).second) {
                delete rule;
            }
        }
        return Torv::eSuccess;
    }

    Torv::ErrorStatus check(int type, int key, bool& result) const {
        const auto entry = rules_.find(key);
        if (entry == rules_.end() || entry->second->type() != type ||
            !entry->second->isImplemented()) {
            return Torv::eNotAvailable;
        }
        return entry->second->method()(result);
    }

  private:
    std::map<int, KyDmRule*> rules_;
};

// The limit: the predicate of every key from firstKey on in an array indexed by key, for
// keys that lie in span keys from firstKey.
class DirectIndex {
  public:
    DirectIndex(const RuleMethodMappingStruct* methods, const RuleKeyMappingStruct* keys,
                int firstKey, int span)
        : predicates_(static_cast<std::size_t>(span), nullptr), firstKey_(firstKey) {
        for (const RuleKeyMappingStruct* pair = keys; pair->key != 0; ++pair) {
            predicates_[static_cast<std::size_t>(pair->key - firstKey)] =
                methods[pair->methodIndex].method;
        }
    }
    Torv::ErrorStatus call(int key, bool& result) const {
        return predicates_[static_cast<std::size_t>(key - firstKey_)](result);
    }

  private:
    std::vector<RuleMethod> predicates_;
    int firstKey_;
};

inline  // A record whose values lead the predicates down different paths.
    KyDbDimStyleTableRecord&
    styleRecord() {
    static KyDbDimStyleTableRecord record = [] {
        KyDbDimStyleTableRecord r;
        r.setStyleFlagA(true);
        r.setStyleCodeA(3);
        r.setStyleValueA(0.18);
        r.setStyleValueB(-1.0);
        r.setStyleFlagC(true);
        r.setStyleCodeB(4);
        r.setStyleValueC(2.5);
        r.setStyleFlagG(true);
        return r;
    }();
    return record;
}

}  // namespace velto_bench

#endif  // VELTO_BENCHMARKS_RULE_DESIGNS_H

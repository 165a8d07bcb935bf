// The rule framework: predicates, key and method tables, rules and the rule table.
#ifndef VELTO15_RULES_H
#define VELTO15_RULES_H

#include <kyhost/status.h>
#include <velto15/export.h>

namespace velto_detail {
struct RuleTable;
}

// A rule predicate: writes its answer into the bool and returns a status.
typedef Torv::ErrorStatus (*RuleMethod)(bool&);

// One entry of a caller's key table; a table ends with an entry whose key is 0.
struct RuleKeyMappingStruct {
    int key;
    int methodIndex;
};

// One entry of a built-in method table; entry i carries methodIndex i.
struct RuleMethodMappingStruct {
    int methodIndex;
    RuleMethod method;
};

// Rule type codes: 0 none, 1 editable, 2 on state. Any other value may be stored.
enum RuleType { kRuleNone = 0, kRuleEditable = 1, kRuleOnState = 2 };

// A rule: a predicate (or none) and a type code. A small value; assignment copies both.
class VELTO_API KyDmRule {
  public:
    KyDmRule(int type = kRuleNone, RuleMethod method = nullptr);
    KyDmRule& operator=(const KyDmRule& other);
    ~KyDmRule();

    void setType(int type);
    void setMethod(RuleMethod method);  // null is allowed
    int type() const { return type_; }
    RuleMethod method() const { return method_; }
    bool isImplemented() const;  // true when a predicate is set

  private:
    RuleMethod method_;
    int type_;
};

// An editable rule (type 1).
class VELTO_API KyDmRuleEditable : public KyDmRule {
  public:
    KyDmRuleEditable();
    explicit KyDmRuleEditable(RuleMethod method);
    KyDmRuleEditable& operator=(const KyDmRuleEditable& other);
    ~KyDmRuleEditable();
};

// An on-state rule (type 2).
class VELTO_API KyDmRuleOnState : public KyDmRule {
  public:
    KyDmRuleOnState();
    explicit KyDmRuleOnState(RuleMethod method);
    KyDmRuleOnState& operator=(const KyDmRuleOnState& other);
    ~KyDmRuleOnState();
};

// A rule table: at most one rule per key. Derived rule sets load it against their own method
// table and answer their queries through check.
class VELTO_API KyDmRules {
  public:
    KyDmRules();
    // Each copy owns rules of its own. When memory runs out while copying, the copy
    // holds no rules (it answers eNotAvailable) rather than throwing.
    KyDmRules(const KyDmRules& other);
    KyDmRules& operator=(const KyDmRules& other);
    ~KyDmRules();

    // Answers one query: eNotAvailable when the key is not bound, its rule has another type
    // or no predicate (result not written); otherwise the predicate's status and answer.
    // Allocates nothing. The built-in predicates do not read this table's family, record or
    // plot configuration but those of the rule set whose Editable, OnState or PTFCheckBox ran
    // last: call those queries, not check, to ask a rule set of its own state.
    Torv::ErrorStatus check(int type, int key, bool& result);

  protected:
    // Binds every key of the key table (ended by key 0) to a new rule of the given type
    // holding the predicate of method entry methodIndex. The first binding of a key wins,
    // also against earlier loads. Fails with eNotAvailable for a null table, or at the
    // first method index outside [0, methodCount) or whose entry carries another index;
    // the keys before it stay loaded. eOutOfMemory when no memory is left: this load then
    // adds nothing. Neither table is written; neither pointer is changed.
    Torv::ErrorStatus LoadRules(int type, const RuleMethodMappingStruct*& methods, int methodCount,
                                RuleKeyMappingStruct*& keys);
    // LoadRules of a method table and a key table held in arrays. eInvalidInput, binding
    // nothing, when the key table's last element does not have key 0: without its ending
    // entry a table would be read past its end. Otherwise as above, with methodCount M.
    template <int M, int N>
    Torv::ErrorStatus LoadRules(int type, const RuleMethodMappingStruct (&methods)[M],
                                const RuleKeyMappingStruct (&keys)[N]) {
        if (!endsWithKeyZero(keys)) {
            return Torv::eInvalidInput;
        }
        const RuleMethodMappingStruct* methodTable = methods;
        // LoadRules writes neither table.
        RuleKeyMappingStruct* keyTable = const_cast<RuleKeyMappingStruct*>(keys);
        return LoadRules(type, methodTable, M, keyTable);
    }

    // Whether a key table held in an array has its ending entry, key 0, in its last element.
    template <int N>
    static bool endsWithKeyZero(const RuleKeyMappingStruct (&keys)[N]) {
        return keys[N - 1].key == 0;
    }

    // The array overload of a rule set's LoadRules(type, table): eInvalidInput, binding
    // nothing, when the table's last element does not have key 0; otherwise rules.LoadRules
    // of the table, which it does not write.
    template <class Rules, int N>
    static Torv::ErrorStatus loadEndedTable(Rules& rules, int type,
                                            const RuleKeyMappingStruct (&table)[N]) {
        if (!endsWithKeyZero(table)) {
            return Torv::eInvalidInput;
        }
        RuleKeyMappingStruct* keys = const_cast<RuleKeyMappingStruct*>(table);
        return rules.LoadRules(type, keys);
    }

  private:
    friend struct velto_detail::RuleTable;

    // The rules and their key index, behind one pointer so that the layout of this class
    // does not depend on the standard library. Until the first load, and in a copy that ran
    // out of memory, it points at a shared table of no rules, so that a query needs no test.
    velto_detail::RuleTable* table_;
};

#endif  // VELTO15_RULES_H

// KyDmDimstyleRules: the rule set of the dimension-style dialogs, answering from a dimension
// family and the dimension-style record being edited.
#ifndef VELTO15_DIMSTYLE_RULES_H
#define VELTO15_DIMSTYLE_RULES_H

#include <kyhost/status.h>
#include <velto15/export.h>
#include <velto15/rules.h>

class KyDbDimStyleTableRecord;

// Callers bind their keys to the method indices 0 to 92 of the built-in dimension-style
// table; index 92 has no predicate (eNotAvailable). The predicates read the family and the
// record of the rule set whose Editable ran last (see KyDmRules::check); while there is no
// such rule set, or it has no record, every predicate answers false. Family codes 1 to 6 are
// singled out; every other value, 0 included, is treated alike.
class VELTO_API KyDmDimstyleRules : public KyDmRules {
  public:
    // No rules, no style record, family 0.
    KyDmDimstyleRules();
    // The copy owns rules of its own; it refers to the same record and has the same family.
    KyDmDimstyleRules(const KyDmDimstyleRules& other);
    KyDmDimstyleRules& operator=(const KyDmDimstyleRules& other);
    // Leaves the record untouched. A rule set that is destroyed stops being the one the
    // predicates read: a later direct check then answers false.
    ~KyDmDimstyleRules();

    // Binds the keys of table (ended by key 0) to the dimension-style method table with rules
    // of the given type; statuses as KyDmRules::LoadRules. Editable answers only type 1: a
    // key loaded with any other type answers eNotAvailable (once a record is stored).
    Torv::ErrorStatus LoadRules(int type, RuleKeyMappingStruct*& table);
    // LoadRules of a key table held in an array: eInvalidInput, binding nothing, when its last
    // element does not have key 0 (without its ending entry the table would be read past its
    // end); otherwise as above. The table is not written.
    template <int N>
    Torv::ErrorStatus LoadRules(int type, const RuleKeyMappingStruct (&table)[N]) {
        return loadEndedTable(*this, type, table);
    }

    // Whether the control with this key is editable. A non-null record replaces the stored
    // one and stays for later queries. eNullPointer while no record is stored; eNotAvailable
    // for a key not bound with type 1 or bound to index 92. The answer is written only on
    // eSuccess. Makes this the rule set the predicates read. Allocates nothing.
    Torv::ErrorStatus Editable(int key, bool& answer, KyDbDimStyleTableRecord* record);

    // The family code, stored as given.
    int dimstyleFamily() const;
    void setDimstyleFamily(int family);
    // The stored record, or null. The rule set reads it but never owns or changes it; the
    // caller keeps it valid while it queries.
    KyDbDimStyleTableRecord* dimstyleData() const;
    void setDimstyleData(KyDbDimStyleTableRecord* record);  // null removes the record

  private:
    KyDbDimStyleTableRecord* record_;
    int family_;
};

#endif  // VELTO15_DIMSTYLE_RULES_H

// WyHcRules: the rule set of the plot dialogs, answering from a plot configuration name and
// a plot-to-file flag.
#ifndef VELTO15_PLOT_RULES_H
#define VELTO15_PLOT_RULES_H

#include <kyhost/status.h>
#include <velto15/cstring.h>
#include <velto15/export.h>
#include <velto15/rules.h>

// Method indices of the plot rule table, for callers' key tables:
//   0  on when the plot configuration is "in"       3  the same test as 2
//   1  on when the plot configuration is "mm"       4  on when plot-to-file is set
//   2  on when the plot configuration is "None"     5  no predicate: eNotAvailable
// The names compare over their whole length, ignoring ASCII letter case only. The predicates
// read the rule set whose OnState or PTFCheckBox ran last (see KyDmRules::check); while there
// is no such rule set, every predicate answers false.
class VELTO_API WyHcRules : public KyDmRules {
  public:
    // No rules, an empty plot configuration, plot-to-file false.
    WyHcRules();
    // The copy owns rules of its own and shares nothing observable with the source.
    WyHcRules(const WyHcRules& other);
    WyHcRules& operator=(const WyHcRules& other);
    // A rule set that is destroyed stops being the one the plot predicates read.
    ~WyHcRules();

    // Binds the keys of table (ended by key 0) to the plot method table with rules of the
    // given type; statuses as KyDmRules::LoadRules. Queries answer only type 2 (on state):
    // a key loaded with any other type answers eNotAvailable to PTFCheckBox, and to OnState
    // once a plot configuration is set.
    Torv::ErrorStatus LoadRules(int type, RuleKeyMappingStruct*& table);
    // LoadRules of a key table held in an array: eInvalidInput, binding nothing, when its last
    // element does not have key 0 (without its ending entry the table would be read past its
    // end); otherwise as above. The table is not written.
    template <int N>
    Torv::ErrorStatus LoadRules(int type, const RuleKeyMappingStruct (&table)[N]) {
        return loadEndedTable(*this, type, table);
    }

    // Whether the control with this key is on. eNullPointer while the plot configuration
    // is empty; eNotAvailable for a key not bound with type 2 or bound to index 5. The
    // answer is written only on eSuccess. Allocates nothing.
    Torv::ErrorStatus OnState(int key, bool& answer);
    // As OnState, but an empty plot configuration is no failure: the name tests answer
    // false. Serves the plot-to-file check box.
    Torv::ErrorStatus PTFCheckBox(int key, bool& answer);

    // The plot configuration; changes made through the reference count for the next query.
    CString& plotCfg();
    // Replaces the plot configuration by cfg (shared, not copied, when cfg allows it).
    void setPlotCfg(CString& cfg);
    bool getPlotToFile();
    void setPlotToFile(bool plotToFile);

  private:
    CString plotCfg_;
    bool plotToFile_;
};

#endif  // VELTO15_PLOT_RULES_H

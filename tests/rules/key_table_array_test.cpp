// The array overloads of LoadRules: a key table held in an array loads when its last element
// ends it (key 0) and is refused with eInvalidInput, binding nothing, when it does not, for
// both rule sets and for a rule set's own method table.
#include "rule_test_support.h"

#include <velto15.h>

#include <gtest/gtest.h>

using velto_test::ask;
using velto_test::expectOutcome;

namespace {

// A rule set of its own, loading arrays through the protected overload.
class ArrayRules : public KyDmRules {
  public:
    template <int N>
    Torv::ErrorStatus load(const RuleKeyMappingStruct (&keys)[N]) {
        static const RuleMethodMappingStruct methods[] = {{0, velto_test::answerTrue}};
        return LoadRules(kRuleEditable, methods, keys);
    }
};

struct Ended {
    RuleKeyMappingStruct keys[3] = {{7, 0}, {8, 0}, {0, 0}};
};
struct NotEnded {
    RuleKeyMappingStruct keys[2] = {{7, 0}, {8, 0}};
};
// Key 0 in the middle ends the table there, but the array's last element is not an end.
struct EndedEarly {
    RuleKeyMappingStruct keys[3] = {{7, 0}, {0, 0}, {8, 0}};
};

// Loads keys into a new rule set of each kind, then asks key 7 of it.
template <class Table>
void expectLoad(Torv::ErrorStatus loaded, Torv::ErrorStatus asked) {
    const Table table;
    {
        SCOPED_TRACE("KyDmDimstyleRules");
        KyDmDimstyleRules rules;
        EXPECT_EQ(rules.LoadRules(kRuleEditable, table.keys), loaded);
        KyDbDimStyleTableRecord record;
        bool answer = false;
        EXPECT_EQ(rules.Editable(7, answer, &record), asked);
    }
    {
        SCOPED_TRACE("WyHcRules");
        WyHcRules rules;
        EXPECT_EQ(rules.LoadRules(kRuleOnState, table.keys), loaded);
        bool answer = false;
        EXPECT_EQ(rules.PTFCheckBox(7, answer), asked);
    }
    {
        SCOPED_TRACE("a rule set's own method table");
        ArrayRules rules;
        EXPECT_EQ(rules.load(table.keys), loaded);
        expectOutcome(ask(rules, kRuleEditable, 7, false), asked, asked == Torv::eSuccess);
    }
}

TEST(KeyTableArray, EndedTableLoads) {
    expectLoad<Ended>(Torv::eSuccess, Torv::eSuccess);
}

TEST(KeyTableArray, TableWithoutItsEndIsRefusedAndBindsNothing) {
    expectLoad<NotEnded>(Torv::eInvalidInput, Torv::eNotAvailable);
}

TEST(KeyTableArray, TableWhoseLastKeyIsNotZeroIsRefusedEvenWhenEndedEarlier) {
    expectLoad<EndedEarly>(Torv::eInvalidInput, Torv::eNotAvailable);
}

TEST(KeyTableArray, ConstantTableLoads) {
    static const RuleKeyMappingStruct keys[] = {{7, 0}, {0, 0}};
    KyDmDimstyleRules rules;
    EXPECT_EQ(rules.LoadRules(kRuleEditable, keys), Torv::eSuccess);
    KyDbDimStyleTableRecord record;
    bool answer = false;
    EXPECT_EQ(rules.Editable(7, answer, &record), Torv::eSuccess);
}

}  // namespace

// The ends of the rule framework: a method index just past its table, rule sets that were
// never loaded, and the type codes that the exported rule classes carry through copies.
#include <velto15.h>

#include <kyhost.h>

#include <gtest/gtest.h>

#include "rule_test_support.h"

namespace {

using velto_test::answerTrue;
using velto_test::ask;
using velto_test::Outcome;
using velto_test::TestRules;

// Three entries given as the table, and behind them, in the same array, an entry that looks
// like a fourth one: an index one past the table must be refused without reading it.
const RuleMethodMappingStruct kTableAndOneMore[] = {
    {0, answerTrue}, {1, answerTrue}, {2, answerTrue}, {3, answerTrue}};
constexpr int kTableSize = 3;

TEST(MethodIndexBound, IndexEqualToTheTableSizeIsRefused) {
    RuleKeyMappingStruct keys[] = {{1, 0}, {2, kTableSize}, {3, 1}, {0, 0}};
    TestRules rules;
    EXPECT_EQ(rules.load(kRuleEditable, kTableAndOneMore, kTableSize, keys), Torv::eNotAvailable);
    EXPECT_EQ(ask(rules, kRuleEditable, 1, false).status, Torv::eSuccess);
    EXPECT_EQ(ask(rules, kRuleEditable, 2, false).status, Torv::eNotAvailable);
    EXPECT_EQ(ask(rules, kRuleEditable, 3, false).status, Torv::eNotAvailable);

    RuleKeyMappingStruct last[] = {{4, kTableSize - 1}, {0, 0}};
    EXPECT_EQ(rules.load(kRuleEditable, kTableAndOneMore, kTableSize, last), Torv::eSuccess);
    EXPECT_EQ(ask(rules, kRuleEditable, 4, false).answer, true);
}

TEST(MethodIndexBound, BuiltInTablesRefuseTheirSize) {
    RuleKeyMappingStruct dimstyleKeys[] = {{1000, 93}, {0, 0}};
    RuleKeyMappingStruct* dimstyleTable = dimstyleKeys;
    KyDmDimstyleRules dimstyle;
    EXPECT_EQ(dimstyle.LoadRules(kRuleEditable, dimstyleTable), Torv::eNotAvailable);
    KyDbDimStyleTableRecord record;
    bool answer = false;
    EXPECT_EQ(dimstyle.Editable(1000, answer, &record), Torv::eNotAvailable);

    RuleKeyMappingStruct plotKeys[] = {{2000, 6}, {0, 0}};
    RuleKeyMappingStruct* plotTable = plotKeys;
    WyHcRules plot;
    EXPECT_EQ(plot.LoadRules(kRuleOnState, plotTable), Torv::eNotAvailable);
    EXPECT_EQ(plot.PTFCheckBox(2000, answer), Torv::eNotAvailable);
}

TEST(UnloadedRuleSet, CopiesAndAssignmentsHoldNoRules) {
    RuleKeyMappingStruct keys[] = {{1, 0}, {0, 0}};
    const TestRules neverLoaded;
    TestRules copy(neverLoaded);
    EXPECT_EQ(ask(copy, kRuleEditable, 1, false).status, Torv::eNotAvailable);
    ASSERT_EQ(copy.load(kRuleEditable, kTableAndOneMore, kTableSize, keys), Torv::eSuccess);

    // A loaded rule set that is given a never loaded one loses its rules.
    TestRules loaded;
    ASSERT_EQ(loaded.load(kRuleEditable, kTableAndOneMore, kTableSize, keys), Torv::eSuccess);
    loaded = neverLoaded;
    EXPECT_EQ(ask(loaded, kRuleEditable, 1, false).status, Torv::eNotAvailable);
    TestRules unloadedTarget;
    unloadedTarget = neverLoaded;
    EXPECT_EQ(ask(unloadedTarget, kRuleEditable, 1, false).status, Torv::eNotAvailable);

    KyDmDimstyleRules dimstyle;
    RuleKeyMappingStruct dimstyleKeys[] = {{1000, 1}, {0, 0}};
    RuleKeyMappingStruct* table = dimstyleKeys;
    ASSERT_EQ(dimstyle.LoadRules(kRuleEditable, table), Torv::eSuccess);
    dimstyle = KyDmDimstyleRules();
    KyDbDimStyleTableRecord record;
    bool answer = false;
    EXPECT_EQ(dimstyle.Editable(1000, answer, &record), Torv::eNotAvailable);

    WyHcRules plot;
    RuleKeyMappingStruct plotKeys[] = {{2000, 4}, {0, 0}};
    table = plotKeys;
    ASSERT_EQ(plot.LoadRules(kRuleOnState, table), Torv::eSuccess);
    const WyHcRules plotNeverLoaded;
    WyHcRules plotCopy(plotNeverLoaded);
    EXPECT_EQ(plotCopy.PTFCheckBox(2000, answer), Torv::eNotAvailable);
    plot = plotNeverLoaded;
    EXPECT_EQ(plot.PTFCheckBox(2000, answer), Torv::eNotAvailable);
}

// The to-file entry reads the flag of the rule set that asks: a copy or an assigned set must
// bring the flag with it, in both directions.
TEST(PlotToFileFlag, CopiesAndAssignmentsCarryIt) {
    RuleKeyMappingStruct keys[] = {{2004, 4}, {0, 0}};
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag on" : "flag off");
        RuleKeyMappingStruct* table = keys;
        WyHcRules source;
        ASSERT_EQ(source.LoadRules(kRuleOnState, table), Torv::eSuccess);
        source.setPlotToFile(flag);

        WyHcRules copy(source);
        EXPECT_EQ(copy.getPlotToFile(), flag);
        const Outcome copied = ask([&](bool& on) { return copy.PTFCheckBox(2004, on); }, !flag);
        EXPECT_EQ(copied.status, Torv::eSuccess);
        EXPECT_EQ(copied.answer, flag);

        WyHcRules assigned;
        assigned.setPlotToFile(!flag);
        assigned = source;
        EXPECT_EQ(assigned.getPlotToFile(), flag);
        const Outcome got = ask([&](bool& on) { return assigned.PTFCheckBox(2004, on); }, !flag);
        EXPECT_EQ(got.status, Torv::eSuccess);
        EXPECT_EQ(got.answer, flag);
    }
}

TEST(RuleTypeCodes, ConstructorsAndAssignmentsKeepThem) {
    const KyDmRuleEditable editable(answerTrue);
    EXPECT_EQ(editable.type(), kRuleEditable);
    EXPECT_EQ(editable.method(), &answerTrue);
    const KyDmRuleOnState onState;
    EXPECT_EQ(onState.type(), kRuleOnState);
    EXPECT_FALSE(onState.isImplemented());

    KyDmRuleEditable editableTarget;
    editableTarget.setType(kRuleNone);
    KyDmRuleEditable& editableResult = (editableTarget = editable);
    EXPECT_EQ(&editableResult, &editableTarget);
    EXPECT_EQ(editableTarget.type(), kRuleEditable);
    EXPECT_EQ(editableTarget.method(), &answerTrue);

    const KyDmRuleOnState onStateSource(answerTrue);
    KyDmRuleOnState onStateTarget;
    onStateTarget.setType(kRuleNone);
    KyDmRuleOnState& onStateResult = (onStateTarget = onStateSource);
    EXPECT_EQ(&onStateResult, &onStateTarget);
    EXPECT_EQ(onStateTarget.type(), kRuleOnState);
    EXPECT_EQ(onStateTarget.method(), &answerTrue);
}

}  // namespace

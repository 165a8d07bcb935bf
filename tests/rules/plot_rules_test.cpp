// The plot rule set: its method table, the name and flag predicates, the current rule set.
#include <velto15.h>

#include "cstring_test_peer.h"

#include <gtest/gtest.h>

#include <memory>

#include "rule_test_support.h"

namespace {

using velto_test::ask;
using velto_test::expectOutcome;
using velto_test::Outcome;

// Key 100 + i is bound to plot method index i, for i = 0 to 5.
constexpr int kIn = 100, kMm = 101, kNone = 102, kNoneToo = 103, kToFile = 104, kNoMethod = 105;

// Binds the six keys under the given rule type. The table goes in through a pointer variable, so
// no array size reaches LoadRules and the closing key 0 alone marks its end. The method indices in
// the table must stay in step with the key constants above.
Torv::ErrorStatus load(WyHcRules& rules, int type) {
    static RuleKeyMappingStruct keys[] = {{kIn, 0},     {kMm, 1},       {kNone, 2}, {kNoneToo, 3},
                                          {kToFile, 4}, {kNoMethod, 5}, {0, 0}};
    RuleKeyMappingStruct* table = keys;
    return rules.LoadRules(type, table);
}

using Query = Torv::ErrorStatus (WyHcRules::*)(int, bool&);

// Wraps the member pointer call in a lambda and hands it to the two-argument ask of velto_test, so
// the outcome holds both the returned status and what became of an answer that started as before.
Outcome ask(WyHcRules& rules, Query query, int key, bool before) {
    return ask([&](bool& answer) { return (rules.*query)(key, answer); }, before);
}

// Expects eSuccess with the given answer, whatever the answer was before.
void expectAnswer(WyHcRules& rules, Query query, int key, bool expected) {
    // Both starting values are needed: a query that returned eSuccess without writing its answer
    // would pass when before happens to equal expected, and fail from the other value.
    for (bool before : {false, true}) {
        const Outcome outcome = ask(rules, query, key, before);
        EXPECT_EQ(outcome.status, Torv::eSuccess) << "key " << key;
        EXPECT_EQ(outcome.answer, expected) << "key " << key;
    }
}

// Expects the status with the answer left as it was.
void expectFailure(WyHcRules& rules, Query query, int key, Torv::ErrorStatus expected) {
    // A query that wrote false and then failed would go unnoticed from before = false; starting
    // from true as well exposes it.
    for (bool before : {false, true}) {
        const Outcome outcome = ask(rules, query, key, before);
        EXPECT_EQ(outcome.status, expected) << "key " << key;
        EXPECT_EQ(outcome.answer, before) << "key " << key;
    }
}

TEST(PlotRules, NewSetHasNoConfigurationAndNoFlag) {
    WyHcRules rules;
    EXPECT_FALSE(rules.getPlotToFile());
    EXPECT_EQ(rules.plotCfg().GetLength(), 0);
    ASSERT_EQ(load(rules, kRuleOnState), Torv::eSuccess);

    // kNoMethod is left out because its lookup fails with a different status. With an empty
    // configuration OnState stops at eNullPointer, while PTFCheckBox still runs the rule, and no
    // name matches the empty text.
    for (int key : {kIn, kMm, kNone, kNoneToo, kToFile}) {
        expectFailure(rules, &WyHcRules::OnState, key, Torv::eNullPointer);
        expectAnswer(rules, &WyHcRules::PTFCheckBox, key, false);
    }
    rules.setPlotToFile(true);
    EXPECT_TRUE(rules.getPlotToFile());
    expectAnswer(rules, &WyHcRules::PTFCheckBox, kToFile, true);
    // The flag does not stand in for a configuration: OnState needs a non-empty name even for the
    // key whose rule reads just the flag.
    expectFailure(rules, &WyHcRules::OnState, kToFile, Torv::eNullPointer);
}

TEST(PlotRules, NamesMatchOverTheirWholeLengthIgnoringCase) {
    // Near misses lie on both sides of a name: "i" is shorter than "in", "inch" is longer, and "in
    // " and " in" differ by a blank, so neither a prefix match nor trimming would pass.
    const struct {
        const char* cfg;
        bool in, mm, none;
    } rows[] = {
        {"in", true, false, false},       {"IN", true, false, false},
        {"iN", true, false, false},       {"mm", false, true, false},
        {"MM", false, true, false},       {"None", false, false, true},
        {"none", false, false, true},     {"NONE", false, false, true},
        {"in ", false, false, false},     {" in", false, false, false},
        {"inch", false, false, false},    {"i", false, false, false},
        {"mmm", false, false, false},     {"Non", false, false, false},
        {"plotter", false, false, false},
    };
    WyHcRules rules;
    ASSERT_EQ(load(rules, kRuleOnState), Torv::eSuccess);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cfg);
        // Assigning through the reference changes the text in place and leaves the loaded rules
        // bound, so one load serves the whole table.
        rules.plotCfg() = row.cfg;
        for (Query query : {&WyHcRules::OnState, &WyHcRules::PTFCheckBox}) {
            expectAnswer(rules, query, kIn, row.in);
            expectAnswer(rules, query, kMm, row.mm);
            expectAnswer(rules, query, kNone, row.none);
            expectAnswer(rules, query, kNoneToo, row.none);
            expectAnswer(rules, query, kToFile, false);
        }
    }
}

TEST(PlotRules, LongerBufferThatBeginsWithTheNameDoesNotMatch) {
    WyHcRules rules;
    ASSERT_EQ(load(rules, kRuleOnState), Torv::eSuccess);
    CString cfg;
    // The text is i, n, a zero character, c, h, with length 5. A comparison that stopped at the
    // zero would see "in" and answer true.
    CStringTestPeer::adopt(cfg, CStringTestPeer::buildBuffer(-1, "in\0ch", 5, 5));
    rules.setPlotCfg(cfg);
    // Guards the setup: if setPlotCfg had cut the text at the zero, the query below would be
    // testing plain "in".
    ASSERT_EQ(rules.plotCfg().GetLength(), 5);
    expectAnswer(rules, &WyHcRules::OnState, kIn, false);
}

TEST(PlotRules, UnansweredKeysLeaveTheAnswerAlone) {
    WyHcRules onState;
    ASSERT_EQ(load(onState, kRuleOnState), Torv::eSuccess);
    onState.plotCfg() = "in";
    for (Query query : {&WyHcRules::OnState, &WyHcRules::PTFCheckBox}) {
        // kNoMethod is in the loaded table, bound to index 5, yet it gives the same status as 999,
        // which is not bound at all.
        expectFailure(onState, query, kNoMethod, Torv::eNotAvailable);
        expectFailure(onState, query, 999, Torv::eNotAvailable);
    }
    // Rules of any other type answer no query.
    for (int type : {int{kRuleEditable}, int{kRuleNone}, 7}) {
        SCOPED_TRACE(type);
        WyHcRules other;
        ASSERT_EQ(load(other, type), Torv::eSuccess);
        // With a name and the flag set, an empty configuration cannot be the cause of the failure,
        // so eNotAvailable comes from the rule type.
        other.plotCfg() = "in";
        other.setPlotToFile(true);
        for (Query query : {&WyHcRules::OnState, &WyHcRules::PTFCheckBox}) {
            for (int key : {kIn, kMm, kNone, kNoneToo, kToFile, kNoMethod}) {
                expectFailure(other, query, key, Torv::eNotAvailable);
            }
        }
    }
    RuleKeyMappingStruct* none = nullptr;
    EXPECT_EQ(onState.LoadRules(kRuleOnState, none), Torv::eNotAvailable);
}

TEST(PlotRules, ConfigurationChangesTakeEffectAtTheNextQuery) {
    WyHcRules rules;
    ASSERT_EQ(load(rules, kRuleOnState), Torv::eSuccess);
    rules.plotCfg() = "mm";
    expectAnswer(rules, &WyHcRules::OnState, kMm, true);
    rules.plotCfg() = "in";
    expectAnswer(rules, &WyHcRules::OnState, kMm, false);
    expectAnswer(rules, &WyHcRules::OnState, kIn, true);

    // setPlotCfg takes the name as it is now; later changes to the caller's string stay there.
    CString cfg("None");
    rules.setPlotCfg(cfg);
    expectAnswer(rules, &WyHcRules::OnState, kNone, true);
    cfg = "mm";
    expectAnswer(rules, &WyHcRules::OnState, kNone, true);
    expectAnswer(rules, &WyHcRules::OnState, kMm, false);

    // Emptying the name brings back the state of a new set, although the rules are still loaded.
    rules.plotCfg() = "";
    expectFailure(rules, &WyHcRules::OnState, kNone, Torv::eNullPointer);
}

TEST(PlotRules, CopiesHaveTheirOwnConfigurationAndRules) {
    // Held by pointer so that the source can be destroyed while its copies live on.
    auto source = std::make_unique<WyHcRules>();
    ASSERT_EQ(load(*source, kRuleOnState), Torv::eSuccess);
    source->plotCfg() = "in";

    WyHcRules copied(*source);
    WyHcRules assigned;
    assigned = *source;
    for (WyHcRules* copy : {&copied, &assigned}) {
        expectAnswer(*copy, &WyHcRules::OnState, kIn, true);
        copy->plotCfg() = "mm";
        copy->setPlotToFile(true);
    }
    // Both copies now hold "mm" and a set flag; the source must still answer from "in" and a clear
    // flag.
    expectAnswer(*source, &WyHcRules::OnState, kIn, true);
    expectAnswer(*source, &WyHcRules::OnState, kToFile, false);

    // From here on, a copy that shared rules or text with the source would be reading destroyed
    // data.
    source.reset();
    for (WyHcRules* copy : {&copied, &assigned}) {
        expectAnswer(*copy, &WyHcRules::OnState, kMm, true);
        expectAnswer(*copy, &WyHcRules::OnState, kToFile, true);
    }

    // Self-assignment through a reference: an operator that released its own rules or text before
    // copying would lose them here.
    WyHcRules& alias = assigned;
    assigned = alias;
    expectAnswer(assigned, &WyHcRules::OnState, kMm, true);
}

TEST(PlotRules, PredicatesReadTheSetThatAsks) {
    WyHcRules a;
    WyHcRules b;
    ASSERT_EQ(load(a, kRuleOnState), Torv::eSuccess);
    ASSERT_EQ(load(b, kRuleOnState), Torv::eSuccess);
    a.plotCfg() = "in";
    b.plotCfg() = "mm";
    b.setPlotToFile(true);

    // The queries switch between the sets without a reload. After a answers true for kIn, b must
    // answer false for the same key, and the set flag of b must not show when a is asked again.
    expectAnswer(a, &WyHcRules::OnState, kIn, true);
    expectAnswer(b, &WyHcRules::PTFCheckBox, kIn, false);
    expectAnswer(b, &WyHcRules::PTFCheckBox, kMm, true);
    expectAnswer(b, &WyHcRules::PTFCheckBox, kToFile, true);
    expectAnswer(a, &WyHcRules::OnState, kToFile, false);
    expectAnswer(a, &WyHcRules::OnState, kMm, false);
}

// check does not make its rule set current: the predicates read the set of the last query.
TEST(PlotRules, DirectCheckReadsTheSetOfTheLastQuery) {
    WyHcRules a;
    WyHcRules b;
    ASSERT_EQ(load(a, kRuleOnState), Torv::eSuccess);
    ASSERT_EQ(load(b, kRuleOnState), Torv::eSuccess);
    a.plotCfg() = "in";
    a.setPlotToFile(true);
    b.plotCfg() = "mm";

    // This query makes a the current set, which the checks on b below depend on.
    expectAnswer(a, &WyHcRules::OnState, kIn, true);
    const auto expectCheck = [](WyHcRules& rules, int key, bool expected) {
        for (bool before : {false, true}) {
            expectOutcome(ask(rules, kRuleOnState, key, before), Torv::eSuccess, expected);
        }
    };
    // The key is looked up in b, but the predicate reads a: "in" matches and the flag is set,
    // although b itself holds "mm" and a clear flag.
    expectCheck(b, kIn, true);
    expectCheck(b, kMm, false);
    expectCheck(b, kToFile, true);

    // Querying b moves the current set, so the checks on a now see "mm" and a clear flag, the
    // reverse of what a holds.
    expectAnswer(b, &WyHcRules::PTFCheckBox, kIn, false);
    expectCheck(a, kMm, true);
    expectCheck(a, kToFile, false);
}

TEST(PlotRules, PredicatesWithoutACurrentSetAnswerFalse) {
    WyHcRules bystander;
    ASSERT_EQ(load(bystander, kRuleOnState), Torv::eSuccess);
    // Name and flag are chosen so that kIn and kToFile would both answer true if the predicates
    // read this set.
    bystander.plotCfg() = "in";
    bystander.setPlotToFile(true);
    {
        // Lives in an inner scope so that the set made current by the query is destroyed before
        // the checks; the predicates must then find no set instead of reading the dead one.
        WyHcRules current;
        ASSERT_EQ(load(current, kRuleOnState), Torv::eSuccess);
        current.plotCfg() = "in";
        current.setPlotToFile(true);
        expectAnswer(current, &WyHcRules::OnState, kIn, true);
    }  // the current set is gone

    // check, unlike the query operations, does not make bystander the current set.
    for (int key : {kIn, kToFile}) {
        // Starts as true, so a false afterwards shows that the predicate ran and wrote it.
        bool answer = true;
        EXPECT_EQ(bystander.check(kRuleOnState, key, answer), Torv::eSuccess);
        EXPECT_FALSE(answer) << "key " << key;
    }
}

}  // namespace

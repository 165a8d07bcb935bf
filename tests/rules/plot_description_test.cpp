// OnState and PTFCheckBox answer the built-in plot rules from their descriptions: the same
// status and answer as calling the rule's predicate; the rules of a plot rule set's own
// method table, whose indices coincide with the built-in ones, run their own predicates.
#include <velto15.h>

#include <gtest/gtest.h>

#include <vector>

#include "rules/plot_rule_methods.h"

namespace {

using velto_detail::gHcRuleMethods;
using velto_detail::kHcRuleMethodCount;

using Query = Torv::ErrorStatus (WyHcRules::*)(int, bool&);
const Query kQueries[] = {&WyHcRules::OnState, &WyHcRules::PTFCheckBox};

// Keys offset + i bound to method index i, with the end mark.
std::vector<RuleKeyMappingStruct> keysFrom(int offset) {
    std::vector<RuleKeyMappingStruct> keys;
    for (int i = 0; i < kHcRuleMethodCount; ++i) {
        keys.push_back({offset + i, i});
    }
    keys.push_back({0, 0});
    return keys;
}

TEST(PlotDescription, QueriesAnswerAsThePredicateOfEveryEntry) {
    WyHcRules rules;
    std::vector<RuleKeyMappingStruct> keys = keysFrom(100);
    RuleKeyMappingStruct* table = keys.data();
    ASSERT_EQ(rules.LoadRules(kRuleOnState, table), Torv::eSuccess);
    const char* const configurations[] = {"",    "in",   "IN",   "iN",   "mm",    "Mm",
                                          "MM",  "None", "NONE", "none", "nONE",  "in ",
                                          " in", "i",    "inn",  "Non",  "Nonee", "m"};
    for (const char* text : configurations) {
        for (bool toFile : {false, true}) {
            CString cfg(text);
            rules.setPlotCfg(cfg);
            rules.setPlotToFile(toFile);
            for (Query query : kQueries) {
                for (int index = 0; index < kHcRuleMethodCount; ++index) {
                    for (bool before : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "\"" << text << "\", to file " << toFile << ", index "
                                     << index << ", OnState " << (query == &WyHcRules::OnState)
                                     << ", answer before " << before);
                        bool fromQuery = before;
                        const Torv::ErrorStatus queried = (rules.*query)(100 + index, fromQuery);
                        ASSERT_EQ(gpCurrentHcRules, &rules);
                        bool fromPredicate = before;
                        const Torv::ErrorStatus called =
                            rules.check(kRuleOnState, 100 + index, fromPredicate);
                        if (queried == Torv::eNullPointer) {
                            // OnState of an empty configuration: no predicate runs.
                            EXPECT_EQ(fromQuery, before);
                            continue;
                        }
                        EXPECT_EQ(queried, called);
                        EXPECT_EQ(fromQuery, fromPredicate);
                    }
                }
            }
        }
    }
}

// A method table of a plot rule set's own, as long as the built-in one: predicate I notes
// that it ran and answers whether I is odd; the one of index 2 fails without answering.
int gRan = -1;
template <int I>
Torv::ErrorStatus ownPredicate(bool& answer) {
    gRan = I;
    if (I == 2) {
        return Torv::eObjectErased;
    }
    answer = I % 2 == 1;
    return Torv::eSuccess;
}
const RuleMethodMappingStruct kOwnMethods[kHcRuleMethodCount] = {
    {0, ownPredicate<0>}, {1, ownPredicate<1>}, {2, ownPredicate<2>},
    {3, ownPredicate<3>}, {4, ownPredicate<4>}, {5, ownPredicate<5>},
};

class OwnTablePlotRules : public WyHcRules {
  public:
    Torv::ErrorStatus loadOwn(std::vector<RuleKeyMappingStruct>& keys) {
        const RuleMethodMappingStruct* methods = kOwnMethods;
        RuleKeyMappingStruct* table = keys.data();
        return KyDmRules::LoadRules(kRuleOnState, methods, kHcRuleMethodCount, table);
    }
};

TEST(PlotDescription, OwnRulesRunTheirPredicatesBesideBuiltInOnes) {
    OwnTablePlotRules rules;
    std::vector<RuleKeyMappingStruct> builtIn = keysFrom(100);
    RuleKeyMappingStruct* table = builtIn.data();
    ASSERT_EQ(rules.LoadRules(kRuleOnState, table), Torv::eSuccess);
    std::vector<RuleKeyMappingStruct> own = keysFrom(200);
    ASSERT_EQ(rules.loadOwn(own), Torv::eSuccess);
    CString cfg("in");
    rules.setPlotCfg(cfg);
    const OwnTablePlotRules copy(rules);
    for (OwnTablePlotRules candidate : {rules, copy}) {
        for (Query query : kQueries) {
            for (int i = 0; i < kHcRuleMethodCount; ++i) {
                SCOPED_TRACE(i);
                for (bool before : {false, true}) {
                    gRan = -1;
                    bool answer = before;
                    const Torv::ErrorStatus status = (candidate.*query)(200 + i, answer);
                    EXPECT_EQ(gRan, i);
                    EXPECT_EQ(status, i == 2 ? Torv::eObjectErased : Torv::eSuccess);
                    EXPECT_EQ(answer, i == 2 ? before : i % 2 == 1);
                }
                // The built-in keys answer as the built-in entries: only "in" and the flag.
                gRan = -1;
                bool answer = false;
                const Torv::ErrorStatus status = (candidate.*query)(100 + i, answer);
                EXPECT_EQ(gRan, -1);
                EXPECT_EQ(status, i == 5 ? Torv::eNotAvailable : Torv::eSuccess);
                EXPECT_EQ(answer, i == 0);
            }
        }
    }
}

}  // namespace

// Helpers of the rule tests: the status and answer of one query, and a rule set of the test's
// own that loads any method table, the way a caller derives one.
#ifndef VELTO_TESTS_COMMON_RULE_TEST_SUPPORT_H
#define VELTO_TESTS_COMMON_RULE_TEST_SUPPORT_H

#include <velto15.h>

#include <gtest/gtest.h>

#include <cstddef>

namespace velto_test {

// Predicates that answer true or false and succeed.
inline Torv::ErrorStatus answerTrue(bool& answer) {
    answer = true;
    return Torv::eSuccess;
}
inline Torv::ErrorStatus answerFalse(bool& answer) {
    answer = false;
    return Torv::eSuccess;
}

// The status and answer of one query.
struct Outcome {
    Torv::ErrorStatus status;
    bool answer;
};

// Runs query(answer) with an answer that starts as before.
template <class Query>
Outcome ask(Query&& query, bool before) {
    bool answer = before;
    const Torv::ErrorStatus status = query(answer);
    return {status, answer};
}

// check of the rule table, with an answer that starts as before.
inline Outcome ask(KyDmRules& rules, int type, int key, bool before) {
    return ask([&](bool& answer) { return rules.check(type, key, answer); }, before);
}

inline void expectOutcome(const Outcome& got, Torv::ErrorStatus status, bool answer) {
    EXPECT_EQ(got.status, status);
    EXPECT_EQ(got.answer, answer);
}

// Loads method tables of the test's own through the protected LoadRules.
class TestRules : public KyDmRules {
  public:
    Torv::ErrorStatus load(int type, const RuleMethodMappingStruct* methods, int methodCount,
                           RuleKeyMappingStruct* keys) {
        return LoadRules(type, methods, methodCount, keys);
    }
    template <std::size_t N>
    Torv::ErrorStatus load(int type, const RuleMethodMappingStruct (&methods)[N],
                           RuleKeyMappingStruct* keys) {
        return load(type, methods, static_cast<int>(N), keys);
    }
};

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_RULE_TEST_SUPPORT_H

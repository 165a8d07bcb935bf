// Conditions as velto-host prints them, parsed once and evaluated over many operand values:
// ! && || == != < in {..} and not in {..}, parentheses, true, false, names, numbers and
// "quoted" names. A name alone is true when its value is not 0.
#ifndef VELTO_TESTS_TOOLS_CONDITION_EXPRESSION_H
#define VELTO_TESTS_TOOLS_CONDITION_EXPRESSION_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velto_test {

// The value of an operand: a number, or a text that compares ignoring ASCII letter case.
struct ConditionValue {
    double number = 0.0;
    std::string text;
    bool isText = false;
};

class ConditionExpression {
  public:
    // Maps a name of the expression to the slot of its value; -1 for an unknown name.
    using NameSlot = std::function<int(const std::string&)>;

    // Parses text; error() says what did not parse, and holds() is then false.
    ConditionExpression(const std::string& text, const NameSlot& slotOf);
    ~ConditionExpression();

    const std::string& error() const { return error_; }
    // Whether the condition holds with the values of its names in values, by slot.
    bool holds(const std::vector<ConditionValue>& values) const;

    struct Node;

  private:
    std::unique_ptr<Node> root_;
    std::string error_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_TOOLS_CONDITION_EXPRESSION_H

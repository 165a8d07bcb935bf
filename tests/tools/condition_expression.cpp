// A recursive-descent parser of printed conditions into a tree, and its evaluation.
#include "condition_expression.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace velto_test {

// One node of the parsed tree; kind decides which fields count. kConstant uses constant, kNot uses
// left, kAnd and kOr use left and right, the comparisons use a and b, kIn and kNotIn use a and
// set, and kTruth uses a. Parser fills these fields and evaluate() reads them by the same scheme,
// so a new kind needs both.
struct ConditionExpression::Node {
    enum Kind { kConstant, kNot, kAnd, kOr, kEqual, kNotEqual, kLess, kIn, kNotIn, kTruth };
    enum OperandKind { kSlot, kNumber, kText };
    // A kSlot operand is looked up in the caller's values through slot; the other two kinds carry
    // their own value.
    struct Operand {
        OperandKind kind = kNumber;
        int slot = -1;
        ConditionValue value;
    };
    Kind kind = kConstant;
    bool constant = false;
    std::unique_ptr<Node> left, right;
    Operand a, b;
    std::vector<double> set;
};

namespace {

using Node = ConditionExpression::Node;

// The casts matter: std::tolower is undefined for negative values, which a plain char may hold.
bool sameText(const std::string& x, const std::string& y) {
    if (x.size() != y.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(x[i])) !=
            std::tolower(static_cast<unsigned char>(y[i]))) {
            return false;
        }
    }
    return true;
}

// Each precedence level is one method that calls the next tighter one: disjunction, conjunction,
// unary, relation, operand. at_ is the shared read position.
class Parser {
  public:
    Parser(const std::string& text, const ConditionExpression::NameSlot& slotOf)
        : text_(text), slotOf_(slotOf) {}

    std::unique_ptr<Node> parse() {
        std::unique_ptr<Node> node = disjunction();
        skipBlanks();
        // Text left over after a complete condition is an error, so "a b" is not read as just "a".
        if (at_ != text_.size()) {
            fail("unexpected '" + text_.substr(at_) + "'");
        }
        return node;
    }

  private:
    // The position is a zero-based offset into the text. The exception ends the parse and is
    // caught in the constructor of ConditionExpression.
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + " at " + std::to_string(at_) + " in '" + text_ + "'");
    }
    void skipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
        }
    }
    // Moves past the token if it comes next. On failure only blanks have been skipped, so callers
    // can try one token after another.
    bool take(const std::string& token) {
        skipBlanks();
        if (text_.compare(at_, token.size(), token) != 0) {
            return false;
        }
        // For example, "in" is not taken from the front of "index", which stays whole for
        // operand() to read as a name.
        const std::size_t end = at_ + token.size();
        // A word ends where a name could not go on.
        if (std::isalpha(static_cast<unsigned char>(token.back())) && end < text_.size() &&
            std::isalnum(static_cast<unsigned char>(text_[end]))) {
            return false;
        }
        at_ = end;
        return true;
    }
    static std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> left,
                                      std::unique_ptr<Node> right) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    std::unique_ptr<Node> disjunction() {
        std::unique_ptr<Node> node = conjunction();
        while (take("||")) {
            // The order in which the arguments are evaluated does not matter, because
            // conjunction() does not touch node. Chains lean left: a || b || c becomes (a || b) ||
            // c.
            node = join(Node::kOr, std::move(node), conjunction());
        }
        return node;
    }
    std::unique_ptr<Node> conjunction() {
        std::unique_ptr<Node> node = unary();
        while (take("&&")) {
            node = join(Node::kAnd, std::move(node), unary());
        }
        return node;
    }
    std::unique_ptr<Node> unary() {
        if (take("!")) {
            // The operand of ! is a whole relation, unlike in C++: !a == b is read as !(a == b).
            return join(Node::kNot, unary(), nullptr);
        }
        // Parentheses enclose a condition, not an operand. "(a) == 1" therefore stops after the
        // ")" and parse() rejects the rest.
        if (take("(")) {
            std::unique_ptr<Node> node = disjunction();
            if (!take(")")) {
                fail("missing ')'");
            }
            return node;
        }
        if (take("true") || take("false")) {
            auto node = std::make_unique<Node>();
            // at_ is now just behind the word, so the four characters before it are "true" or
            // "alse". The node is already a kConstant by default.
            node->constant = text_.compare(at_ - 4, 4, "true") == 0;
            return node;
        }
        return relation();
    }
    std::unique_ptr<Node> relation() {
        auto node = std::make_unique<Node>();
        node->a = operand();
        if (take("==") || take("!=") || take("<")) {
            // Recovers the operator from the characters just consumed. After "!=" the last one is
            // '=' and the one before it '!'; after "<" the last one is no '=', which leaves '<'.
            const char op = text_[at_ - 1] == '=' ? text_[at_ - 2] : '<';
            node->kind = op == '=' ? Node::kEqual : op == '!' ? Node::kNotEqual : Node::kLess;
            node->b = operand();
        } else if (take("not")) {
            // The two words are taken separately, so any number of blanks may stand between them.
            if (!take("in")) {
                fail("'not' without 'in'");
            }
            node->kind = Node::kNotIn;
            node->set = numberSet();
        } else if (take("in")) {
            node->kind = Node::kIn;
            node->set = numberSet();
        } else {
            node->kind = Node::kTruth;
        }
        return node;
    }
    std::vector<double> numberSet() {
        if (!take("{")) {
            fail("missing '{'");
        }
        std::vector<double> set;
        // The set needs at least one number: "{}" and a comma before the "}" both fail with
        // "missing number".
        do {
            set.push_back(number());
        } while (take(","));
        if (!take("}")) {
            fail("missing '}'");
        }
        return set;
    }
    double number() {
        skipBlanks();
        const char* begin = text_.c_str() + at_;
        char* end = nullptr;
        // strtod stops at the first character that is no part of a number, and end == begin means
        // that it found none. It handles signs and exponents, and follows the C locale for the
        // decimal point.
        const double value = std::strtod(begin, &end);
        if (end == begin) {
            fail("missing number");
        }
        at_ += static_cast<std::size_t>(end - begin);
        return value;
    }
    Node::Operand operand() {
        skipBlanks();
        Node::Operand result;
        if (at_ < text_.size() && text_[at_] == '"') {
            const std::size_t close = text_.find('"', at_ + 1);
            if (close == std::string::npos) {
                fail("unclosed '\"'");
            }
            result.kind = Node::kText;
            // With the opening quote at 0 and the closing one at 3, this takes two characters from
            // 1. There is no escape for a quote inside.
            result.value.text = text_.substr(at_ + 1, close - at_ - 1);
            result.value.isText = true;
            at_ = close + 1;
            return result;
        }
        if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) {
            std::size_t end = at_;
            while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) {
                ++end;
            }
            const std::string name = text_.substr(at_, end - at_);
            result.kind = Node::kSlot;
            // Names become slots while parsing, so evaluation does no lookup by name. at_ moves on
            // after the check, which makes the error point at the start of the name.
            result.slot = slotOf_(name);
            if (result.slot < 0) {
                fail("unknown name '" + name + "'");
            }
            at_ = end;
            return result;
        }
        result.value.number = number();
        return result;
    }

    // References, not copies: both must outlive the parser, which holds as it lives only within
    // one expression of the constructor.
    const std::string& text_;
    const ConditionExpression::NameSlot& slotOf_;
    std::size_t at_ = 0;
};

// at() throws std::out_of_range when the caller passes fewer values than a slot needs.
const ConditionValue& valueOf(const Node::Operand& operand,
                              const std::vector<ConditionValue>& values) {
    return operand.kind == Node::kSlot ? values.at(static_cast<std::size_t>(operand.slot))
                                       : operand.value;
}

// One text operand is enough to compare as text; the number's own text, empty by default, is then
// the other side.
bool equal(const ConditionValue& x, const ConditionValue& y) {
    return x.isText || y.isText ? sameText(x.text, y.text) : x.number == y.number;
}

// && and || stop early, so a slot missing from values goes unnoticed on a side that is not
// reached.
bool evaluate(const Node& node, const std::vector<ConditionValue>& values) {
    switch (node.kind) {
        case Node::kConstant:
            return node.constant;
        case Node::kNot:
            return !evaluate(*node.left, values);
        case Node::kAnd:
            return evaluate(*node.left, values) && evaluate(*node.right, values);
        case Node::kOr:
            return evaluate(*node.left, values) || evaluate(*node.right, values);
        case Node::kEqual:
            return equal(valueOf(node.a, values), valueOf(node.b, values));
        case Node::kNotEqual:
            return !equal(valueOf(node.a, values), valueOf(node.b, values));
        case Node::kLess:
            return valueOf(node.a, values).number < valueOf(node.b, values).number;
        case Node::kIn:
        case Node::kNotIn: {
            const double x = valueOf(node.a, values).number;
            bool found = false;
            for (double member : node.set) {
                found = found || member == x;
            }
            // With x = 2 and the set {1, 3}, found is false: kIn gives false and kNotIn gives
            // true.
            return found == (node.kind == Node::kIn);
        }
        case Node::kTruth:
            return valueOf(node.a, values).number != 0.0;
    }
    return false;
}

}  // namespace

// When parsing throws, root_ stays null and error_ gets the message. holds() relies on that null.
ConditionExpression::ConditionExpression(const std::string& text, const NameSlot& slotOf) {
    try {
        root_ = Parser(text, slotOf).parse();
    } catch (const std::exception& e) {
        error_ = e.what();
    }
}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares Node.
ConditionExpression::~ConditionExpression() = default;

bool ConditionExpression::holds(const std::vector<ConditionValue>& values) const {
    return root_ != nullptr && evaluate(*root_, values);
}

}  // namespace velto_test

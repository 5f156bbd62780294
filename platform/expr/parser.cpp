/*
 * Parses a token list into a tree by recursive descent, one method per precedence level, from
 * assignment down to primary values. All tokens are read first; the parser then moves an index
 * through them and never past the final End token. Each node records the 1-based position of the
 * token that made it and its depth, and both the recursion and the tree depth are bounded so that
 * deep nesting fails with a SyntaxError instead of exhausting the stack. Names are kept as written
 * here except block parameters, which are stored in capitals.
 */
#include "platform/expr/parser.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "platform/rt/dates.h"
#include "platform/rt/text.h"

namespace kx::expr::detail {
namespace {

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
    return std::find(options.begin(), options.end(), text) != options.end();
}

// Digits without a point become an integer when they fit in 64 bits; "3.25" becomes a decimal with
// two decimals, and an integer too long for 64 bits falls through to a double with zero decimals.
rt::Value numberValue(const std::string& digits) {
    std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        std::int64_t whole = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        if (error == std::errc()) return rt::Value::integer(whole);
    }
    double real = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), real);
    int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    return rt::Value::decimal(real, decimals);
}

class Parser {
  public:
    // Tokenising happens here, so a lexing error is thrown before any parsing.
    Parser(std::string_view text) : text_(text), tokens_(tokenize(text)) {}

    // After the whole expression only End may follow: "1 2" fails at the 2 with "expected an
    // operator or the end of the text, found the number 2".
    NodePtr run() {
        NodePtr root = expression();
        if (current().kind != TokenKind::End) fail("expected an operator or the end of the text");
        return root;
    }

  private:
    // Counts the parser's own recursion so that "((((..." cannot exhaust the stack.
    class Level {
      public:
        // The count is checked on entry and undone by the destructor, so it stays right even when
        // a SyntaxError unwinds through several levels.
        explicit Level(Parser& parser) : parser_(parser) {
            if (++parser_.level_ > kMaxDepth)
                throw SyntaxError{parser_.current().position, "the expression is nested too deeply"};
        }
        ~Level() { --parser_.level_; }

      private:
        Parser& parser_;
    };

    const Token& current() const { return tokens_[at_]; }
    // Clamped to the last token, which is End, so looking one past the end still answers End.
    const Token& ahead() const { return tokens_[std::min(at_ + 1, tokens_.size() - 1)]; }
    bool isOperator(std::string_view op) const {
        return current().kind == TokenKind::Operator && current().text == op;
    }
    bool accept(std::string_view op) {
        if (!isOperator(op)) return false;
        ++at_;
        return true;
    }
    void expect(std::string_view op, std::string_view where) {
        if (!accept(op)) fail("expected \"" + std::string(op) + "\"" + std::string(where));
    }
    // Every message ends with what was found at the current token, through describe().
    [[noreturn]] void fail(const std::string& expected) const {
        throw SyntaxError{current().position, expected + ", found " + describe(current())};
    }

    // A node's depth is one more than its deepest child, so a tree built bottom-up cannot exceed
    // kMaxDepth even where Level is not counted.
    NodePtr node(NodeKind kind, std::size_t position, std::vector<NodePtr> children = {}) {
        auto made = std::make_unique<Node>();
        made->kind = kind;
        made->position = position;
        for (const NodePtr& child : children)
            made->depth = std::max(made->depth, child->depth + 1);
        if (made->depth > kMaxDepth) throw SyntaxError{position, "the expression is nested too deeply"};
        made->children = std::move(children);
        return made;
    }
    NodePtr literal(rt::Value value, std::size_t position) {
        NodePtr made = node(NodeKind::Literal, position);
        made->literal = std::move(value);
        return made;
    }
    NodePtr named(NodeKind kind, std::size_t position, std::string name, std::vector<NodePtr> children = {}) {
        NodePtr made = node(kind, position, std::move(children));
        made->name = std::move(name);
        return made;
    }
    static std::vector<NodePtr> pair(NodePtr a, NodePtr b) {
        std::vector<NodePtr> both;
        both.push_back(std::move(a));
        both.push_back(std::move(b));
        return both;
    }
    static std::vector<NodePtr> one(NodePtr a) {
        std::vector<NodePtr> single;
        single.push_back(std::move(a));
        return single;
    }

    static bool assignable(const Node& target) {
        switch (target.kind) {
            case NodeKind::Name:
            case NodeKind::Field:
            case NodeKind::Memvar:
            case NodeKind::Element:
                return true;
            // A message with only its receiver, as "o:name", can be assigned; one with arguments
            // cannot.
            case NodeKind::Send:
                return target.children.size() == 1;
            default:
                return false;
        }
    }
    void requireAssignable(const Node& target, std::size_t position, std::string_view op) const {
        if (!assignable(target))
            throw SyntaxError{position, "expected a variable, field, element or message before \"" +
                                            std::string(op) + "\""};
    }

    NodePtr expression() {
        Level level(*this);
        NodePtr target = orChain();
        // The target is parsed at the .OR. level, so an assignment has the lowest precedence of
        // all.
        if (current().kind != TokenKind::Operator || !isOneOf(current().text, {":=", "+=", "-=", "*=", "/="}))
            return target;
        std::string op = current().text;
        std::size_t position = current().position;
        requireAssignable(*target, position, op);
        ++at_;
        // The right side is parsed by expression() again, which makes assignment
        // right-associative: "a := b := 1" stores 1 in b and then in a.
        return named(NodeKind::Assign, position, op, pair(std::move(target), expression()));
    }

    // Parses left-associative chains of the operators in `ops` over operands parsed by `operand`.
    template <class Operand>
    NodePtr chain(std::initializer_list<std::string_view> ops, Operand operand) {
        // Operators at one level fold to the left: "1 - 2 - 3" builds Binary "-" of Binary "-" (1,
        // 2) and 3.
        NodePtr left = (this->*operand)();
        while (current().kind == TokenKind::Operator && isOneOf(current().text, ops)) {
            // "^" is stored as "**", so later stages see one spelling of power.
            std::string op = current().text == "^" ? "**" : current().text;
            std::size_t position = current().position;
            ++at_;
            NodePtr right = (this->*operand)();
            left = named(NodeKind::Binary, position, std::move(op), pair(std::move(left), std::move(right)));
        }
        return left;
    }

    NodePtr orChain() { return chain({".OR."}, &Parser::andChain); }
    NodePtr andChain() { return chain({".AND."}, &Parser::negation); }
    // "!" and ".NOT." build the same node. Negation sits above the relations, so "!a = b" negates
    // the comparison, and it calls itself so that "!!a" works.
    NodePtr negation() {
        if (!isOperator(".NOT.") && !isOperator("!")) return relation();
        Level level(*this);
        std::size_t position = current().position;
        ++at_;
        return named(NodeKind::Unary, position, ".NOT.", one(negation()));
    }
    NodePtr relation() {
        return chain({"=", "==", "!=", "<>", "#", "<", "<=", ">", ">=", "$"}, &Parser::additive);
    }
    NodePtr additive() { return chain({"+", "-"}, &Parser::multiplicative); }
    NodePtr multiplicative() { return chain({"*", "/", "%"}, &Parser::power); }
    // The operand of power is unary(), so a sign binds tighter than power: "-2 ** 2" is (-2) ** 2.
    NodePtr power() { return chain({"**", "^"}, &Parser::unary); }

    NodePtr unary() {
        std::size_t position = current().position;
        if (isOperator("-") || isOperator("+")) {
            Level level(*this);
            std::string op = current().text;
            ++at_;
            return named(NodeKind::Unary, position, op, one(unary()));
        }
        // Prefix ++ and -- need an assignable target, so "++1" fails at the "++"; the prefix flag
        // tells them from the postfix form.
        if (isOperator("++") || isOperator("--")) {
            Level level(*this);
            std::string op = current().text;
            ++at_;
            NodePtr target = unary();
            requireAssignable(*target, position, op);
            NodePtr made = named(NodeKind::Increment, position, op, one(std::move(target)));
            made->prefix = true;
            return made;
        }
        return postfix();
    }

    NodePtr postfix() {
        NodePtr operand = primary();
        while (true) {
            std::size_t position = current().position;
            if (accept("[")) {
                do {
                    // Each comma adds one Element level: "a[1, 2]" is the element 2 of the element
                    // 1 of a.
                    operand = node(NodeKind::Element, position, pair(std::move(operand), expression()));
                } while (accept(","));
                expect("]", " to close the subscript");
            } else if (accept(":")) {
                if (current().kind != TokenKind::Name) fail("expected a message name after \":\"");
                std::string message = current().text;
                ++at_;
                std::vector<NodePtr> parts = one(std::move(operand));
                // The receiver is the first child and the arguments follow it, so a message
                // without parentheses has exactly one child.
                if (accept("(")) arguments(parts, ")");
                operand = named(NodeKind::Send, position, std::move(message), std::move(parts));
            } else if (isOperator("++") || isOperator("--")) {
                requireAssignable(*operand, position, current().text);
                std::string op = current().text;
                ++at_;
                operand = named(NodeKind::Increment, position, op, one(std::move(operand)));
            } else {
                return operand;
            }
        }
    }

    // The items of a call or an array literal after its opening bracket; an empty item is NIL.
    void arguments(std::vector<NodePtr>& into, std::string_view close) {
        // "()" gives no items, while an item left empty gives NIL: "f(, 1)" gives NIL and 1, and
        // "f(1,)" gives 1 and NIL.
        if (accept(close)) return;
        while (true) {
            if (isOperator(",") || isOperator(close))
                into.push_back(literal(rt::Value(), current().position));
            else
                into.push_back(expression());
            if (accept(close)) return;
            if (!accept(","))
                fail("expected \",\" or \"" + std::string(close) + "\" after " +
                     (close == ")" ? "an argument" : "an element"));
        }
    }

    // The token reference stays valid because tokens_ is not changed while parsing.
    NodePtr primary() {
        const Token& token = current();
        std::size_t position = token.position;
        switch (token.kind) {
            case TokenKind::Number:
                ++at_;
                return literal(numberValue(token.text), position);
            case TokenKind::String:
                ++at_;
                return literal(rt::Value::string(token.text), position);
            case TokenKind::Date:
                ++at_;
                return literal(dateValue(token), position);
            case TokenKind::True:
            case TokenKind::False:
                ++at_;
                return literal(rt::Value::logical(token.kind == TokenKind::True), position);
            case TokenKind::Nil:
                ++at_;
                return literal(rt::Value(), position);
            case TokenKind::Name:
                return name();
            case TokenKind::Operator:
                if (accept("(")) return parenthesised(position);
                // A "{" followed by "|" starts a block; any other "{" starts an array literal.
                if (accept("{")) return isOperator("|") ? block(position) : arrayOf(position);
                break;
            case TokenKind::End:
                break;
        }
        fail("expected a value, a name or \"(\"");
    }

    rt::Value dateValue(const Token& token) const {
        // Eight zeros give the empty date; any other digits that convert to day zero are rejected.
        if (token.text == "00000000") return rt::Value::emptyDate();
        std::int32_t day = rt::stod(token.text);
        if (day == 0) throw SyntaxError{token.position, "expected a valid date, found 0d" + token.text};
        return rt::Value::date(day);
    }

    NodePtr name() {
        std::string text = current().text;
        std::size_t position = current().position;
        ++at_;
        // A name directly followed by "(" is a call, whatever the name is.
        if (accept("(")) {
            std::vector<NodePtr> args;
            arguments(args, ")");
            return named(NodeKind::Call, position, text, std::move(args));
        }
        if (!accept("->")) return named(NodeKind::Name, position, text);
        std::string word = rt::upper(text);
        // M-> and MEMVAR-> in any case mark a memory variable; the variable name after them is
        // kept as written.
        if (word == "M" || word == "MEMVAR") {
            if (current().kind != TokenKind::Name) fail("expected a variable name after \"->\"");
            NodePtr made = named(NodeKind::Memvar, position, current().text);
            ++at_;
            return made;
        }
        // FIELD-> and _FIELD-> give a field with an empty alias; any other alias is kept as
        // written.
        return aliased(position, word == "FIELD" || word == "_FIELD" ? "" : text, {});
    }

    // After "alias->": a field name or a parenthesised expression evaluated in that area.
    NodePtr aliased(std::size_t position, std::string alias, std::vector<NodePtr> aliasExpression) {
        NodePtr made;
        if (current().kind == TokenKind::Name) {
            // For "(expr)->name" the alias expression becomes the field's only child.
            made = named(NodeKind::Field, position, current().text, std::move(aliasExpression));
            ++at_;
        } else if (std::size_t open = current().position; accept("(")) {
            std::vector<NodePtr> children = std::move(aliasExpression);
            children.push_back(parenthesised(open));
            made = node(NodeKind::InArea, position, std::move(children));
        } else {
            fail("expected a field name or \"(\" after \"->\"");
        }
        made->alias = std::move(alias);
        return made;
    }

    NodePtr parenthesised(std::size_t position) {
        std::vector<NodePtr> items;
        do {
            items.push_back(expression());
        } while (accept(","));
        expect(")", " to close the parenthesis");
        NodePtr inner =
            items.size() == 1 ? std::move(items[0]) : node(NodeKind::List, position, std::move(items));
        // A parenthesised value followed by "->" is taken as the alias: "(cAlias)->NAME".
        if (!accept("->")) return inner;
        return aliased(position, "", one(std::move(inner)));
    }

    NodePtr arrayOf(std::size_t position) {
        std::vector<NodePtr> items;
        arguments(items, "}");
        return node(NodeKind::ArrayOf, position, std::move(items));
    }

    NodePtr block(std::size_t position) {
        expect("|", "");
        std::vector<std::string> params;
        // A second "|" straight after the first means no parameters; the lexer gives "||" as two
        // "|" tokens.
        if (!accept("|")) {
            do {
                if (current().kind != TokenKind::Name) fail("expected a parameter name");
                std::string param = rt::upper(current().text);
                // Parameters are compared in capitals, so "{|a, A| ...}" is rejected as a repeat.
                if (std::find(params.begin(), params.end(), param) != params.end())
                    fail("expected a parameter name not used before");
                params.push_back(std::move(param));
                ++at_;
            } while (accept(","));
            expect("|", " after the parameters");
        }
        std::vector<NodePtr> body;
        // An empty body, as in "{||}", is allowed.
        if (!isOperator("}")) {
            do {
                body.push_back(expression());
            } while (accept(","));
        }
        std::size_t close = current().position;
        expect("}", " to close the block");
        NodePtr made = node(NodeKind::Block, position, std::move(body));
        made->params = std::move(params);
        // Positions are 1-based, so the source runs from the "{" to the "}" inclusive: in "{|| 1}"
        // the "{" is at 1 and the "}" at 6, giving substr(0, 6).
        made->text = std::string(text_.substr(position - 1, close - position + 1));
        return made;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    // Current recursion depth, kept by Level.
    int level_ = 0;
};

}  // namespace

NodePtr parse(std::string_view text) {
    return Parser(text).run();
}

}  // namespace kx::expr::detail

/*
 * Splits a stored expression into tokens, each with a 1-based position for messages. Blanks are
 * skipped between tokens, and every run ends with one End token, which the parser relies on as its
 * sentinel. Whether "[" opens a string or a subscript depends on the token before it. Malformed
 * input stops at the first fault with a SyntaxError naming the offending character or construct.
 */
#include <cctype>

#include "platform/expr/token.h"

namespace kx::expr::detail {
namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

// A character for a message: quoted when printable, else its code ("0x00").
std::string shown(char c) {
    // Bytes below 0x20 and 0x7F are shown in hex; every other byte, including those at 0x80 and
    // above, is quoted as it stands.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) return "\"" + std::string(1, c) + "\"";
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// Only ASCII letters change, one byte at a time, so the length stays the same.
std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Operators of two or three characters first, so that "==" is not read as "=" "=".
constexpr std::string_view kOperators[] = {
    "**", ":=", "+=", "-=", "*=", "/=", "==", "!=", "<>", "<=", ">=", "->", "++", "--", "+", "-", "*", "/",
    "%",  "^",  "$",  "=",  "#",  "<",  ">",  "!",  "(",  ")",  "[",  "]",  "{",  "}",  "|", ",", ":"};

class Lexer {
  public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        while (true) {
            skipBlanks();
            // The last token is passed so that next() can tell a subscript "a[1]" from a bracketed
            // string "[abc]".
            Token token = next(tokens.empty() ? nullptr : &tokens.back());
            bool end = token.kind == TokenKind::End;
            tokens.push_back(std::move(token));
            if (end) return tokens;
        }
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    // Past the end this answers '\0', which matches no digit, name or quote test, so the
    // look-ahead checks need no bounds test of their own.
    char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

    // Turns the 0-based start into the 1-based position that messages report.
    Token make(TokenKind kind, std::size_t start, std::string text) const {
        return Token{kind, std::move(text), start + 1};
    }

    // True when the previous token can end an operand; then a following "[" is a subscript. With
    // no previous token, as at the start of the text, it is not.
    static bool endsOperand(const Token* previous) {
        if (!previous) return false;
        switch (previous->kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::Date:
            case TokenKind::True:
            case TokenKind::False:
            case TokenKind::Nil:
            case TokenKind::Name:
                return true;
            case TokenKind::Operator:
                return previous->text == ")" || previous->text == "]" || previous->text == "}";
            default:
                return false;
        }
    }

    Token next(const Token* previous) {
        std::size_t start = at_;
        if (at_ >= text_.size()) return make(TokenKind::End, start, "");
        char c = peek();
        // A string runs to the first matching close with no escapes: "'a\"b'" gives a"b, and "[x]"
        // after "(" gives the string x.
        if (c == '"' || c == '\'' || (c == '[' && !endsOperand(previous))) return string(c == '[' ? ']' : c);
        // "0d" and a digit start a date, checked before numbers so the leading 0 is not read as
        // the number 0.
        if (c == '0' && (peek(1) == 'd' || peek(1) == 'D') && isDigit(peek(2))) return date();
        // ".5" is a number, while "." followed by a letter is a logical or an operator word.
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return number();
        if (c == '.') return dotted();
        if (isNameStart(c)) {
            while (isNameChar(peek()))
                ++at_;
            std::string name(text_.substr(start, at_ - start));
            // NIL is recognised in any case, but the token keeps the text as written.
            if (upperAscii(name) == "NIL") return make(TokenKind::Nil, start, name);
            return make(TokenKind::Name, start, name);
        }
        if (c == '&')
            throw SyntaxError{start + 1, "macro substitution (&) is not allowed in a stored expression"};
        // An unknown character falls through every operator and throws with its position.
        for (std::string_view op : kOperators) {
            if (text_.substr(at_, op.size()) == op) {
                at_ += op.size();
                return make(TokenKind::Operator, start, std::string(op));
            }
        }
        throw SyntaxError{start + 1, "unexpected character " + shown(c)};
    }

    Token string(char close) {
        std::size_t start = at_++;
        // Searches from just after the opening character; an unclosed string reports the position
        // of its opening character.
        std::size_t end = text_.find(close, at_);
        if (end == std::string_view::npos)
            throw SyntaxError{start + 1, "expected \"" + std::string(1, close) + "\" to close the string"};
        at_ = end + 1;
        return make(TokenKind::String, start, std::string(text_.substr(start + 1, end - start - 1)));
    }

    Token date() {
        std::size_t start = at_;
        at_ += 2;
        while (isDigit(peek()))
            ++at_;
        // Start plus "0d" plus eight digits is ten bytes, so "0d1234" fails, and a letter or digit
        // run straight after the digits also fails.
        if (at_ - start != 10 || isNameChar(peek()))
            throw SyntaxError{start + 1, "expected a date as 0d and eight digits (0dYYYYMMDD)"};
        // The token holds only the eight digits, without "0d".
        return make(TokenKind::Date, start, std::string(text_.substr(start + 2, 8)));
    }

    Token number() {
        std::size_t start = at_;
        while (isDigit(peek()))
            ++at_;
        // A point is taken only with a digit after it, so in "1.AND.x" the number ends at "1" and
        // ".AND." is read next.
        if (peek() == '.' && isDigit(peek(1))) {
            ++at_;
            while (isDigit(peek()))
                ++at_;
        }
        // Rejects names glued to a number, such as "12abc", at the first letter.
        if (isNameStart(peek())) throw SyntaxError{at_ + 1, "expected an operator after the number"};
        return make(TokenKind::Number, start, std::string(text_.substr(start, at_ - start)));
    }

    // .T. .F. .Y. .N. .AND. .OR. .NOT.
    Token dotted() {
        std::size_t start = at_;
        // The word runs to the next "." anywhere in the text, so ".x + y." is read as the word "X
        // + Y" and rejected at its start.
        std::size_t close = text_.find('.', at_ + 1);
        if (close != std::string_view::npos) {
            std::string word = upperAscii(text_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
            // .Y. and .N. give the same tokens as .T. and .F., with the canonical text.
            if (word == "T" || word == "Y") return make(TokenKind::True, start, ".T.");
            if (word == "F" || word == "N") return make(TokenKind::False, start, ".F.");
            if (word == "AND" || word == "OR" || word == "NOT")
                return make(TokenKind::Operator, start, "." + word + ".");
        }
        throw SyntaxError{start + 1, "expected .T., .F., .AND., .OR. or .NOT."};
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
    return Lexer(text).run();
}

// Strings and dates are not quoted back, since their content may be long or not printable.
std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End:
            return "the end of the text";
        case TokenKind::Name:
            return "the name " + token.text;
        case TokenKind::Number:
            return "the number " + token.text;
        case TokenKind::String:
            return "a string";
        case TokenKind::Date:
            return "a date";
        default:
            return "\"" + token.text + "\"";
    }
}

}  // namespace kx::expr::detail

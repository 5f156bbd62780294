#pragma once
// The tokens of the expression language, cut from the text by tokenize().

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kx::expr::detail {

enum class TokenKind {
    End,
    Number,  // text: the digits as written
    String,  // text: the bytes between the delimiters
    Date,    // text: the eight digits of 0dYYYYMMDD
    True,
    False,
    Nil,
    Name,      // text: the name as written
    Operator,  // text: the operator, logical ones in capitals (".AND.")
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0;  // 1-based byte offset in the source
};

// Text that is not an expression: where (1-based) and what is wrong there. Thrown by the lexer and the
// parser.
struct SyntaxError {
    std::size_t position;
    std::string problem;
};

// Cuts the whole text. A "[" opens a string unless it follows an operand (then it subscripts).
// Throws SyntaxError.
std::vector<Token> tokenize(std::string_view text);

// How a token reads in a message: "\"(\"", "the name NOMBRE", "the end of the text".
std::string describe(const Token& token);

}  // namespace kx::expr::detail

#pragma once
// Expressions stored as text (index keys, FOR conditions, menu actions, visibility conditions, filters),
// compiled once into closures over the run time and evaluated many times.
//
// A name followed by "(" is a function of the run time's registry, known when the text is compiled; any
// other name is a parameter of an enclosing block, else a field of the area current at evaluation, else a
// PRIVATE or PUBLIC variable. No "&" macro is compiled.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rt/value.h"

namespace kx::expr {

namespace detail {
struct Program;
}

// Why a text did not compile.
struct CompileError {
    std::string text;
    std::size_t position = 0;  // 1-based byte offset in the text
    std::string problem;       // what was expected there and what was found
    // "\"Upper(Nombre\" at position 13: expected \")\" to close the arguments, found the end of the text"
    std::string message() const;
};

class Expression {
  public:
    // Evaluates in the current area; run-time errors go through the error block.
    rt::Value evaluate() const;
    // A block that evaluates the expression ({|| text}), with the text as its source.
    rt::Value block() const;
    const std::string& text() const { return *text_; }
    // The functions the text calls, in capitals.
    const std::vector<std::string>& functions() const;
    // The names it reads or stores as fields or variables, in capitals (marked as compiler.h says when they
    // are memory variables or fields of a named area, or when the text stores anything).
    const std::vector<std::string>& names() const;

  private:
    friend class Compiled;
    Expression(std::shared_ptr<const detail::Program> program, std::shared_ptr<const std::string> text)
        : program_(std::move(program)), text_(std::move(text)) {}
    std::shared_ptr<const detail::Program> program_;
    std::shared_ptr<const std::string> text_;
};

// The outcome of compile(): an expression, or the error.
class Compiled {
  public:
    explicit Compiled(std::string_view text);
    bool ok() const { return std::holds_alternative<Expression>(outcome_); }
    const Expression& expression() const { return std::get<Expression>(outcome_); }
    const CompileError& error() const { return std::get<CompileError>(outcome_); }

  private:
    std::variant<Expression, CompileError> outcome_;
};

inline Compiled compile(std::string_view text) {
    return Compiled(text);
}

// Compiles and evaluates a text once, as a macro would ("{|a| a + 1}" gives the block). A text that does
// not compile raises a syntax error (7/1449, the message as its operation) through the error block, whose
// answer is the result.
rt::Value evaluateText(std::string_view text);

}  // namespace kx::expr

/*
 * Compiles a stored text by parsing it into a tree and turning that tree into a closure program,
 * keeping the program and the text behind shared pointers so copies of an Expression and the
 * blocks made from it share them. Evaluation runs the program with no frame, as a top-level text
 * has no block parameters.
 */
#include "platform/expr/expression.h"

#include "platform/expr/compiler.h"
#include "platform/expr/functions.h"
#include "platform/expr/parser.h"
#include "platform/rt/block.h"
#include "platform/rt/error.h"

namespace kx::expr {

// The position is the 1-based offset recorded by the lexer or parser.
std::string CompileError::message() const {
    return "\"" + text + "\" at position " + std::to_string(position) + ": " + problem;
}

rt::Value Expression::evaluate() const {
    return program_->code(nullptr);
}

// The lambda holds its own reference to the program, so the block stays usable after this
// Expression is gone.
rt::Value Expression::block() const {
    return rt::makeBlock([program = program_](rt::Args) { return program->code(nullptr); },
                         "{|| " + *text_ + "}");
}

const std::vector<std::string>& Expression::functions() const {
    return program_->functions;
}

const std::vector<std::string>& Expression::names() const {
    return program_->names;
}

Compiled::Compiled(std::string_view text) : outcome_(CompileError{}) {
    // Registered before compiling so that calls to DELETED, TYPE and the like resolve when the
    // tree is compiled.
    registerStandardFunctions();
    try {
        detail::NodePtr tree = detail::parse(text);
        auto program = std::make_shared<const detail::Program>(detail::compileTree(*tree));
        outcome_ = Expression(std::move(program), std::make_shared<const std::string>(text));
    } catch (const detail::SyntaxError& error) {
        outcome_ = CompileError{std::string(text), error.position, error.problem};
    }
}

rt::Value evaluateText(std::string_view text) {
    Compiled compiled(text);
    if (compiled.ok()) return compiled.expression().evaluate();
    return rt::raise(rt::standardError(rt::GenCode::Syntax, 1449, compiled.error().message()));
}

}  // namespace kx::expr

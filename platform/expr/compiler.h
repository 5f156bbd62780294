#pragma once
// The compiler: tree -> closures. Every name is resolved here once: block parameters to frame slots,
// function names to the registry's entries, operators to the run time's functions. Bare names that are
// not parameters become field-or-variable references that look the field up once per area.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/expr/syntax.h"
#include "platform/rt/value.h"

namespace kx::expr::detail {

// The parameters of one running block, and the frame of the block that made it (its parameters stay
// alive as long as an inner block that uses them does).
struct Frame {
    std::vector<rt::Value> locals;
    std::shared_ptr<Frame> outer;
};
using FramePtr = std::shared_ptr<Frame>;
using Code = std::function<rt::Value(const FramePtr&)>;

struct Program {
    Code code;
    std::vector<std::string> functions;  // every function called, in capitals
    // Every name read or stored as a field or variable, in capitals: M->NAME for a memory variable, ->NAME
    // for a field of a named area, "->" for anything evaluated in another area, ":=" for any store.
    std::vector<std::string> names;
};

// Throws SyntaxError for a function the registry does not know and for IIF without two or three values.
Program compileTree(const Node& root);

}  // namespace kx::expr::detail

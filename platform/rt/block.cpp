#include "platform/rt/block.h"

#include <vector>

#include "platform/rt/error.h"

namespace kx::rt {

Value makeBlock(Block::Body body, std::string source) {
    detail::countMemory(sizeof(Block));
    return Value::adopt(Type::Block, new Block(std::move(body), std::move(source)));
}

Value eval(const Value& block, Args args) {
    if (!block.isBlock()) return raise(standardError(GenCode::NoMethod, 1004, "EVAL", std::span(&block, 1)));
    // Held while it runs: the body may drop the last other reference to its own block.
    Value keep = block;
    return keep.block().call(args);
}

Value eval(const Value& block, std::initializer_list<Value> args) {
    std::vector<Value> copies(args);
    return eval(block, Args(copies));
}

}  // namespace kx::rt

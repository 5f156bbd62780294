#pragma once
// Code blocks: callables over Values. A block keeps alive whatever its body captured (values, arrays,
// other blocks), so it may outlive the routine that made it.

#include <functional>

#include "platform/rt/value.h"

namespace kx::rt {

class Block : public detail::Counted {
  public:
    using Body = std::function<Value(Args)>;
    Block(Body body, std::string source) : body_(std::move(body)), source_(std::move(source)) {}
    Value call(Args args) const { return body_(args); }
    // The text the block was compiled from ("" for blocks made in C++).
    const std::string& source() const { return source_; }

  private:
    Body body_;
    std::string source_;
};

Value makeBlock(Block::Body body, std::string source = {});
// Evaluates a block with arguments; a value that is not a block is an argument error ("EVAL").
Value eval(const Value& block, Args args = {});
Value eval(const Value& block, std::initializer_list<Value> args);

}  // namespace kx::rt

#pragma once
// Argument checking for the run time's registered functions (internal to platform/rt).

#include <functional>
#include <string_view>

#include "platform/rt/error.h"
#include "platform/rt/registry.h"

namespace kx::rt::detail {

class Call {
  public:
    Call(Args args, std::string_view name, int subCode) : args_(args), name_(name), subCode_(subCode) {}

    const Value& operator[](std::size_t i) const { return i < args_.size() ? args_[i] : nil(); }
    // Moves argument i out (a text held once can then be changed in place).
    Value take(std::size_t i) { return i < args_.size() ? std::move(args_[i]) : Value(); }
    bool given(std::size_t i) const { return !(*this)[i].isNil(); }
    bool is(std::size_t i, Type type) const { return (*this)[i].type() == type; }
    // Argument i is of `type`, or absent when `optional`.
    bool accepts(std::size_t i, Type type, bool optional = false) const {
        return is(i, type) || (optional && !given(i));
    }
    std::int64_t integer(std::size_t i, std::int64_t fallback) const {
        return is(i, Type::Number) ? (*this)[i].asInteger() : fallback;
    }
    // The argument error of this function; its handler's answer is the function's result.
    Value fail() const { return argumentError(subCode_, name_, args_); }

  private:
    static const Value& nil() {
        static const Value empty;
        return empty;
    }
    Args args_;
    std::string_view name_;
    int subCode_;
};

using AddFunction = std::function<void(std::string_view name, Function function)>;
void addTextFunctions(const AddFunction& add);
void addNumberFunctions(const AddFunction& add);
void addDateFunctions(const AddFunction& add);
void addArrayFunctions(const AddFunction& add);

}  // namespace kx::rt::detail

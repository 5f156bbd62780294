#pragma once
// The settings-accessor convention: each process-wide setting is read and written through one function;
// called without a value (or with nothing) it returns the setting, called with a value it stores it
// first and returns it.

#include <optional>
#include <utility>

#include "platform/rt/value.h"

namespace kx::rt {

// For accessors over Values (those registered for stored expressions).
inline Value access(Value& setting, Args args) {
    if (!args.empty() && !args[0].isNil()) setting = args[0];
    return setting;
}

// For accessors with a C++ type.
template <class T>
class Setting {
  public:
    explicit Setting(T initial = T()) : value_(std::move(initial)) {}
    const T& operator()() const { return value_; }
    const T& operator()(std::optional<T> replacement) {
        if (replacement) value_ = std::move(*replacement);
        return value_;
    }

  private:
    T value_;
};

}  // namespace kx::rt

#pragma once
// The function registry: name -> callable over Values, matched without regard to case. Stored expressions
// (index keys, menu actions, filters) reach only what was registered here. The run time's own functions
// (UPPER, DTOS, STR, SUBSTR, ...) are present from the first look-up.

#include <functional>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::rt {

using Function = std::function<Value(Args)>;

// Registers (or replaces) a function.
void registerFunction(std::string_view name, Function function);
// The function of that name, or nullptr. The pointer stays valid for the life of the process (registering
// the name again changes what it calls).
const Function* findFunction(std::string_view name);
// Calls a function by name; an unknown name raises "Undefined function" (12/1001).
Value callFunction(std::string_view name, Args args);
Value callFunction(std::string_view name, std::initializer_list<Value> args);
// A registered function reads its arguments through Arguments (arguments.h).

}  // namespace kx::rt

#pragma once
// The run time's own functions by group (internal to platform/rt); functions.h lists them all.

#include <functional>
#include <string_view>

#include "platform/rt/arguments.h"
#include "platform/rt/error.h"

namespace kx::rt::detail {

using AddFunction = std::function<void(std::string_view name, Function function)>;
void addTextFunctions(const AddFunction& add);
void addNumberFunctions(const AddFunction& add);
void addDateFunctions(const AddFunction& add);
void addArrayFunctions(const AddFunction& add);

}  // namespace kx::rt::detail

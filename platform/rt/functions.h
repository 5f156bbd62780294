#pragma once
// The run time's own functions as the registry offers them to stored expressions (UPPER, DTOS, STR,
// SUBSTR, TRANSFORM, MEMOLINE, ...). Each takes any Values: arguments of the wrong type raise the
// function's argument error, whose handler's answer is the result.

#include <functional>
#include <string_view>

#include "platform/rt/registry.h"

namespace kx::rt {

void forEachRuntimeFunction(const std::function<void(std::string_view name, Function function)>& add);

}  // namespace kx::rt

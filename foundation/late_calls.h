#pragma once
// Functions of the subsystems built on this one (the view budget, the touch-screen mode, the table openers)
// are reached by name through the function registry, so that this library never links them; until such a
// function is registered its caller gets the fallback.

#include <initializer_list>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::foundation {

rt::Value callIfRegistered(std::string_view name, std::initializer_list<rt::Value> args,
                           rt::Value fallback = {});

}  // namespace kx::foundation

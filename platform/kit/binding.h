#pragma once
// Get/set blocks: how controls are bound to variables. Called without arguments a block reads the variable,
// called with one value it stores it (and returns it), as the class library's bSetGet blocks do.

#include "platform/rt/block.h"
#include "platform/rt/value.h"

namespace kx::kit {

// A get/set block over a variable that outlives the block.
rt::Value SetGetBlock(rt::Value& variable);
// The bound value (nothing when there is no block).
rt::Value ReadBound(const rt::Value& bSetGet);
// Stores through the block (nothing happens without one).
void WriteBound(const rt::Value& bSetGet, rt::Value value);

}  // namespace kx::kit

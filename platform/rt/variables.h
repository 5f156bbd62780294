#pragma once
// Dynamic (named) variables: PUBLIC ones live for the process; PRIVATE ones belong to the innermost call
// frame, are seen by the routines it calls, hide an outer variable of the same name, and are released
// when that frame ends. Names are matched without regard to case.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/value.h"

namespace kx::rt {

// PUBLIC: creates the variable (initially .F.) unless a public of that name exists already.
void declarePublic(std::string_view name, Value initial = Value::logical(false));
// PRIVATE: creates the variable in the innermost frame (a process-level variable outside every frame); a
// second declaration in the same frame assigns it.
void declarePrivate(std::string_view name, Value initial = {});
// The visible variable of that name, or nullptr. The pointer is valid until that variable is released.
Value* findVariable(std::string_view name);
// Reads a variable; a missing one raises "Variable does not exist" (14/1003).
Value variable(std::string_view name);
// Assigns a variable; a missing one becomes a PRIVATE of the innermost frame, as xBase does.
void assignVariable(std::string_view name, Value value);
// RELEASE ALL: forgets every dynamic variable (for tests and the end of the program).
void releaseAllVariables();

namespace detail {
// Called by a frame that ends: drops the PRIVATE variables it declared.
void releasePrivates(const std::vector<std::string>& names);
}  // namespace detail

}  // namespace kx::rt

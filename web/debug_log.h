#pragma once
// The debug log "Deb.log" in the current folder: each call appends one line of the date, the time and each
// value as text followed by a tab, CR LF at the end.

#include <initializer_list>

#include "platform/rt/value.h"

namespace kx::web {

void debugLog(std::initializer_list<rt::Value> values);

}  // namespace kx::web

#pragma once
// Lookups the agenda's fields make: a key already present, a field's value by name, a sub-account that
// must exist, and the message of a code field.

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::agenda {

// Whether uKey is a key of the current area's order; when it is, says cMsg in a stop box. The area keeps
// its position either way.
bool LEXISTE(const rt::Value& uKey, const std::string& cMsg = "Clave Duplicada");
// The value of the current area's field of that name (trimmed, any case), as stored; nothing without it.
rt::Value UCAMPO(std::string_view cName);
// Whether the sub-account exists in the accounts of the agenda's view (code order); when not, says so. The
// accounts keep their position.
bool LEXISTES(const std::string& cCode);
// The message of a code field of cKind ("SUBCTA" or "TRABAJA").
std::string CHELPMSG(std::string_view cKind, bool lShort = false, bool lKey = true);

}  // namespace kx::agenda

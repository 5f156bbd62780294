#pragma once
// Validators of edit fields: false keeps the focus in the field, after telling the user why.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TSay;
class TGet;
}  // namespace kx::kit

namespace kx::foundation {

// False, after a stop box titled "Valor no Aceptado", when uValue is empty (blank text, zero, empty date,
// false, nothing, empty array).
bool LNOTEMPTY(const rt::Value& uValue, std::optional<std::string> cMsg = {});

// Key checks against a table: uKey is sought in cAlias (default: the current area) by order nOrder; the
// alias's record and order are put back whatever the answer.
struct KeyCheck {
    std::string cAlias{};
    int nOrder = 1;
    std::optional<std::string> cMsg{};
};

// True when uKey is not in the table; else a stop box titled "Valor no aceptado" and false.
bool LNOTEXIST(const rt::Value& uKey, const KeyCheck& check = {});

// What LEXIST shows of the found row: field nField in the label oSay (read again on every refresh of it)
// and in the edit oGet.
struct FoundRowDisplay {
    int nField = 0;
    kit::TSay* oSay = nullptr;
    kit::TGet* oGet = nullptr;
};

// True when uKey is in the table, after showing the found row's field; else a stop box titled
// "Valor no aceptado" and false.
bool LEXIST(const rt::Value& uKey, const KeyCheck& check = {}, const FoundRowDisplay& display = {});

}  // namespace kx::foundation

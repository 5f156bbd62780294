#pragma once
// The row of Usuarios an operation works on, under its alias: its password and answer compared in their
// stored form, and its lock.

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::users {

// What a secret field shows when it holds a stored value; a field that still holds it at accept keeps the
// stored bytes unchanged.
inline constexpr std::string_view kSecretMask = "********";

// Whether the row has a password: cClave is not the stored form of 20 blanks.
bool HasPassword(std::string_view cAlias);
// Whether the typed password, padded to 20, is the row's password.
bool PasswordMatches(std::string_view cAlias, std::string_view cTyped);
// Whether the row has an answer (a blank RESPUESTA, or the stored form of blanks, is none).
bool HasAnswer(std::string_view cAlias);
// Whether a secret field still holds the mask.
bool HoldsMask(const rt::Value& cField);
// A field of the row in capitals ("CCODIGO") as its value; a text without trailing blanks.
std::string TrimmedField(std::string_view cAlias, std::string_view cField);

// Locks the row, asking whether to try again while another workstation holds it; false when the user gave up.
bool LockUserRow(std::string_view cAlias);
void UnlockUserRow(std::string_view cAlias);

}  // namespace kx::users

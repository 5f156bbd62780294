#pragma once
// The cipher of stored passwords and security answers. Byte j of a text of n bytes, with key byte
// k = key[j mod 30]: stored = rotate-left-8(plain XOR (n mod 256), j mod 8) XOR k; the length never changes.
// Other programs of the product read the same tables, so the format stays as it is. The key is 30 lower-case
// letters of the code page, the setting [Users] CipherKey of the installation's kx.ini; it is never in the
// source.

#include <optional>
#include <string>
#include <string_view>

namespace kx::users {

inline constexpr std::size_t kCipherKeyLength = 30;
inline constexpr std::string_view kKeySection = "Users";
inline constexpr std::string_view kKeyName = "CipherKey";

bool IsCipherKey(std::string_view cKey);
// The setting, when it holds a valid key.
std::optional<std::string> CipherKey();
// The key a users table about to be created is written with: the setting, or a new random one stored when the
// setting is missing altogether; nothing when it holds something that is not a key.
std::optional<std::string> KeyForNewUsersTable();
// Whether the login may go on: a valid key, or none yet on an installation without Usuarios.dbf and
// Usuarios.seg. Otherwise a stop box naming the setting, and false.
bool CheckCipherKey();

std::string Encipher(std::string_view cText, std::string_view cKey);
std::string Decipher(std::string_view cText, std::string_view cKey);

// With the installation's key; "" without a valid one, so nothing is ever stored or compared in the clear.
std::string CENCRIPTA200(std::string_view cText);
std::string CDESENCRIPTA200(std::string_view cText);

// The stored form of a password or answer typed by the user: padded (or cut) to its field's width and
// enciphered.
std::string StoredForm(std::string_view cTyped, std::size_t nWidth);

}  // namespace kx::users

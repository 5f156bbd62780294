/*
 * Keeps a 30-letter key in the installation settings file and uses it to encipher and decipher
 * stored passwords and security answers byte by byte. CipherKey accepts only a well-formed stored
 * key. KeyForNewUsersTable also writes a random key when the setting is absent. CheckCipherKey
 * decides at login whether a missing key can be allowed. CENCRIPTA200 and CDESENCRIPTA200 return
 * an empty string without a valid key. Decipher undoes Encipher for the same key and text length.
 */
#include "users/cipher.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "foundation/installation_settings.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/os/file_functions.h"
#include "platform/os/profile.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using namespace rt::literals;

std::uint8_t rotateLeft(std::uint8_t b, unsigned n) {
    // Example: rotating 0x81 (10000001) left by 3 gives 0x0C (00001100).
    n &= 7;
    return n == 0 ? b : std::uint8_t((b << n) | (b >> (8 - n)));
}

std::uint8_t rotateRight(std::uint8_t b, unsigned n) {
    n &= 7;
    return n == 0 ? b : std::uint8_t((b >> n) | (b << (8 - n)));
}

std::optional<std::string> storedSetting() {
    return os::findProfileString(foundation::installationSettingsFile(), kKeySection, kKeyName);
}

std::string randomKey() {
    std::random_device device;
    // Each byte is drawn from 'a' to 'z', so the generated key always passes IsCipherKey.
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string key(kCipherKeyLength, 'a');
    for (char& c : key)
        c = char(letter(device));
    return key;
}

}  // namespace

bool IsCipherKey(std::string_view cKey) {
    return cKey.size() == kCipherKeyLength && std::all_of(cKey.begin(), cKey.end(), [](char c) {
               auto b = static_cast<unsigned char>(c);
               // A key of 29 or 31 characters fails, and so does one holding a capital or a digit.
               return rt::isLetter(b) && rt::lowerChar(b) == b;
           });
}

std::optional<std::string> CipherKey() {
    std::optional<std::string> key = storedSetting();
    if (key && IsCipherKey(*key)) return key;
    return std::nullopt;
}

std::optional<std::string> KeyForNewUsersTable() {
    std::optional<std::string> key = storedSetting();
    // Only a missing setting is replaced. A setting that is present but malformed is kept and
    // gives nothing, so an existing value is never overwritten.
    if (!key) {
        key = randomKey();
        foundation::setInstallationSetting(kKeySection, kKeyName, *key);
    }
    if (IsCipherKey(*key)) return key;
    return std::nullopt;
}

bool CheckCipherKey() {
    if (CipherKey()) return true;
    const bool tablesExist =
        os::fileExists(StartFile("Usuarios.dbf")) || os::fileExists(StartFile("Usuarios.seg"));
    if (!storedSetting() && !tablesExist) return true;
    foundation::MSGSTOP(
        rt::Value::string("La clave de cifrado de los usuarios falta o no es válida. "
                          "Indique 30 letras minúsculas en la entrada CipherKey de la sección "
                          "[Users] del fichero "_cp +
                          foundation::CPATHSTART() + "kx.ini."),
        "Acceso denegado");
    return false;
}

std::string Encipher(std::string_view cText, std::string_view cKey) {
    std::string out(cText);
    if (cKey.empty()) return out;
    // The text's length is mixed into every byte. A 300-byte text uses 300 mod 256 = 44.
    const auto nLength = std::uint8_t(cText.size() % 256);
    for (std::size_t j = 0; j < out.size(); ++j) {
        const auto plain = static_cast<std::uint8_t>(cText[j]);
        const auto k = static_cast<std::uint8_t>(cKey[j % cKey.size()]);
        // Each byte is XORed with the length, rotated left by its position mod 8, then XORed with
        // the key byte. Byte 9 rotates by 1 and uses key[9].
        out[j] = char(rotateLeft(std::uint8_t(plain ^ nLength), unsigned(j % 8)) ^ k);
    }
    return out;
}

std::string Decipher(std::string_view cText, std::string_view cKey) {
    std::string out(cText);
    if (cKey.empty()) return out;
    const auto nLength = std::uint8_t(cText.size() % 256);
    for (std::size_t j = 0; j < out.size(); ++j) {
        const auto stored = static_cast<std::uint8_t>(cText[j]);
        const auto k = static_cast<std::uint8_t>(cKey[j % cKey.size()]);
        // The steps of Encipher run in reverse order: XOR with the key, rotate right, then XOR
        // with the length.
        out[j] = char(rotateRight(std::uint8_t(stored ^ k), unsigned(j % 8)) ^ nLength);
    }
    return out;
}

std::string CENCRIPTA200(std::string_view cText) {
    const std::optional<std::string> key = CipherKey();
    return key ? Encipher(cText, *key) : std::string();
}

std::string CDESENCRIPTA200(std::string_view cText) {
    const std::optional<std::string> key = CipherKey();
    return key ? Decipher(cText, *key) : std::string();
}

std::string StoredForm(std::string_view cTyped, std::size_t nWidth) {
    // padR makes every value of a field the same length, so all of them are mixed with the same
    // length byte.
    return CENCRIPTA200(rt::padR(cTyped, nWidth));
}

}  // namespace kx::users

#pragma once
// Text in the Windows code page 1252 ("ESWIN"): the one table for upper and lower case and string order, and
// the conversions between UTF-8 (source literals, the desktop) and CP1252 (everything inside the program).

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::rt {

// Case mapping of one CP1252 byte; accented letters keep their accent ("á" <-> "Á", "ñ" <-> "Ñ").
unsigned char upperChar(unsigned char c);
unsigned char lowerChar(unsigned char c);
bool isLetter(unsigned char c);
bool isDigit(unsigned char c);

std::string upper(std::string_view text);
std::string lower(std::string_view text);
void upperInPlace(char* text, std::size_t size);
void lowerInPlace(char* text, std::size_t size);

// Sort weight of a byte: each accented letter right after its plain letter ("N" < "Ñ" < "O"), capitals
// before small letters, other bytes in code order.
std::uint8_t collationWeight(unsigned char c);
// -1, 0 or 1 comparing byte by byte by weight; a prefix sorts first.
int collate(std::string_view a, std::string_view b);
// Whether two texts are the same without regard to case ("Año" and "AÑO" are): names of fields, tags,
// aliases, files, sections and keys.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// UTF-8 -> CP1252; characters the code page lacks become "?".
std::string toCp1252(std::string_view utf8);
// CP1252 -> UTF-8, for drawing, the clipboard and file names handed to the desktop.
std::string toUtf8(std::string_view cp1252);

inline namespace literals {
// "Atención"_cp: a source literal as CP1252 bytes.
inline std::string operator""_cp(const char* text, std::size_t size) {
    return toCp1252(std::string_view(text, size));
}
}  // namespace literals

}  // namespace kx::rt

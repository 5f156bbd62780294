/*
 * Builds 256-entry tables that give every CP1252 byte its capital, its small form, a letter flag
 * and a sort weight, and converts between UTF-8 and CP1252. The two paired letter lists drive
 * every table: entry i of one is the case partner of entry i of the other, and the order of the
 * capitals fixes the sort order. The case, letter and collation functions all read the tables
 * through tables(). The converters map bytes 0x80..0x9F through kHighControls in both directions.
 */
#include "platform/rt/text.h"

#include <algorithm>
#include <array>

namespace kx::rt {
namespace {

// Unicode of the CP1252 bytes 0x80..0x9F; the five unassigned bytes map to the C1 control of the same
// number, as Windows does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Letters in sort order, each accented form after its plain letter; capitals and small letters
// pair up position by position (0xDF, the sharp s, has no capital and pairs with itself).
constexpr unsigned char kCapitals[] = {
    'A',  0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 'B',  'C',  0xC7, 'D', 0xD0, 'E',  0xC8, 0xC9,
    0xCA, 0xCB, 'F',  'G',  'H',  'I',  0xCC, 0xCD, 0xCE, 0xCF, 'J',  'K', 'L',  'M',  'N',  0xD1,
    'O',  0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0x8C, 'P',  'Q',  'R',  'S', 0x8A, 0xDF, 'T',  0xDE,
    'U',  0xD9, 0xDA, 0xDB, 0xDC, 'V',  'W',  'X',  'Y',  0xDD, 0x9F, 'Z', 0x8E};
constexpr unsigned char kSmalls[] = {
    'a',  0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 'b',  'c',  0xE7, 'd', 0xF0, 'e',  0xE8, 0xE9,
    0xEA, 0xEB, 'f',  'g',  'h',  'i',  0xEC, 0xED, 0xEE, 0xEF, 'j',  'k', 'l',  'm',  'n',  0xF1,
    'o',  0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 0x9C, 'p',  'q',  'r',  's', 0x9A, 0xDF, 't',  0xFE,
    'u',  0xF9, 0xFA, 0xFB, 0xFC, 'v',  'w',  'x',  'y',  0xFD, 0xFF, 'z', 0x9E};
static_assert(sizeof kCapitals == sizeof kSmalls);

struct Tables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<std::uint8_t, 256> weight{};
    std::array<bool, 256> letter{};

    Tables() {
        for (int c = 0; c < 256; ++c)
            upper[c] = lower[c] = static_cast<unsigned char>(c);
        for (std::size_t i = 0; i < sizeof kCapitals; ++i) {
            unsigned char big = kCapitals[i], small = kSmalls[i];
            letter[big] = letter[small] = true;
            // A byte paired with itself is still marked a letter but keeps its identity case
            // mapping.
            if (big == small) continue;
            upper[small] = big;
            lower[big] = small;
        }
        // Order: bytes below "A", capitals, bytes between "Z" and "a", small letters, every other byte.
        std::array<bool, 256> placed{};
        int next = 0;
        // place() skips bytes already weighted, so each byte gets exactly one weight and the
        // weights run 0..255 with no gap. Bytes 0..64 take 0..64, the 61 capitals take 65..125,
        // and '[' to '`' take 126..131. The 60 small letters take 132..191, since 0xDF is already
        // among the capitals. The 64 others take 192..255 in code order.
        auto place = [&](unsigned char c) {
            if (placed[c]) return;
            placed[c] = true;
            weight[c] = static_cast<std::uint8_t>(next++);
        };
        for (int c = 0; c < 'A'; ++c)
            place(static_cast<unsigned char>(c));
        for (unsigned char c : kCapitals)
            place(c);
        for (int c = 'Z' + 1; c < 'a'; ++c)
            place(static_cast<unsigned char>(c));
        for (unsigned char c : kSmalls)
            place(c);
        for (int c = 0; c < 256; ++c)
            place(static_cast<unsigned char>(c));
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

// One to three bytes, enough for code points below 0x10000, which covers everything toUtf8 passes.
// Example: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// ASCII and 0xA0..0xFF equal their byte. Anything else is searched in the 32 entries and yields
// 0x80 plus its index, so a C1 control such as 0x81 comes back as itself. Code points with no
// entry become '?'.
char fromUnicode(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte decodes as itself (a Latin-1 reading), so text
// that was already CP1252 passes through unchanged.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Bytes 0x80..0xC1 take no continuation bytes and decode as themselves, as do leads above 0xF4
    // and a sequence that the end of the text cuts short.
    std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || i + extra >= text.size()) {
        ++i;
        return lead;
    }
    // The lead keeps only its low bits: mask 0x1F, 0x0F or 0x07 for sequences of two, three or
    // four bytes.
    char32_t code = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        // Only the lead is consumed, so the next byte is read again as a lead. Example: CP1252
        // 0xE9 before 's' looks like a three-byte lead and fails at 's'. It yields 0xE9, which
        // fromUnicode returns as the same byte.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return code;
}

}  // namespace

unsigned char upperChar(unsigned char c) {
    return tables().upper[c];
}
unsigned char lowerChar(unsigned char c) {
    return tables().lower[c];
}
bool isLetter(unsigned char c) {
    return tables().letter[c];
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

void upperInPlace(char* text, std::size_t size) {
    const auto& map = tables().upper;
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(map[static_cast<unsigned char>(text[i])]);
}
void lowerInPlace(char* text, std::size_t size) {
    const auto& map = tables().lower;
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(map[static_cast<unsigned char>(text[i])]);
}

std::string upper(std::string_view text) {
    std::string out(text);
    upperInPlace(out.data(), out.size());
    return out;
}
std::string lower(std::string_view text) {
    std::string out(text);
    lowerInPlace(out.data(), out.size());
    return out;
}

std::uint8_t collationWeight(unsigned char c) {
    return tables().weight[c];
}

// Returns false when the lengths differ. Both bytes are compared by their capital, so 0xDF matches
// only itself.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return upperChar(static_cast<unsigned char>(x)) == upperChar(static_cast<unsigned char>(y));
    });
}

// Example: "Zeta" sorts before "alpha" since every capital weighs less than every small letter,
// and "ab" sorts before "abc" once the common part ties.
int collate(std::string_view a, std::string_view b) {
    const auto& weight = tables().weight;
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto wa = weight[static_cast<unsigned char>(a[i])];
        auto wb = weight[static_cast<unsigned char>(b[i])];
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string toCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += fromUnicode(decodeUtf8(utf8, i));
    return out;
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (char ch : cp1252) {
        auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c);
    }
    return out;
}

}  // namespace kx::rt

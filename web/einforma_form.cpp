/*
 * Converts between text and the service's form-encoded wire format, and checks answers strictly.
 * formEncode and formBody build request bodies. readAnswer splits an answer on "&" and "=",
 * decodes each value with formDecode and rejects the whole answer on the first bad pair, using
 * validKey and validUtf8 as its gates. None of the functions keeps state, so they may be called in
 * any order.
 */
#include "web/einforma_form.h"

#include <charconv>

namespace kx::web {
namespace {

// These bytes are the ones formEncode leaves as they are. "+" is not among them, so a literal plus
// goes out as "%2B" and cannot be mistaken for a blank.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// -1 marks a byte that is not a hexadecimal digit. Both letter cases are accepted, so "%2f" and
// "%2F" decode alike.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes how many continuation bytes follow and gives the top bits of the
        // code point. For "ñ" as C3 B1, C3 gives extra 1 and point 3, and B1 then makes the point
        // 0xF1.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so it must lie before the end; a sequence
        // cut off by the end of the text fails here.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms are refused by the smallest value each length may carry. C0 80 decodes to
        // 0, which is below 0x80, so it is rejected.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string formEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unreserved bytes stay as they are, a blank becomes "+", and every other byte becomes "%" and
    // two upper-case hex digits: "a b/" gives "a+b%2F".
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // Each escape yields one raw byte. Whether the decoded bytes form valid UTF-8 is left
            // to the caller, and readAnswer checks it.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        // Keys go out exactly as given; only values are encoded, so each key must already be
        // wire-safe.
        body += key + "=" + formEncode(value);
    }
    return body;
}

std::optional<InformaAnswer> readAnswer(std::string_view body) {
    if (body.size() > kMaxAnswerSize) return std::nullopt;
    // The size limit is tested on the raw body. Trailing CR and LF are then dropped, so a body
    // ending in a newline still ends on a clean pair.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    InformaAnswer answer;
    bool hasResult = false;
    while (!body.empty()) {
        // Example: "result=0&name=ACME%20SA" splits into two pairs, giving result 0 and the field
        // name = "ACME SA". An empty pair, as in "a=1&&b=2", has no "=" and fails the answer.
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string_view key = pair.substr(0, equals);
        auto value = formDecode(pair.substr(equals + 1));
        if (!validKey(key) || !value || !validUtf8(*value)) return std::nullopt;
        if (key == "result") {
            if (hasResult) return std::nullopt;
            const char* first = value->data();
            const char* last = first + value->size();
            // from_chars accepts a leading minus but no plus or blanks, and it reports values
            // beyond 32 bits as out of range. at != last catches trailing text such as "12x". A
            // second "result" is refused before it is parsed.
            auto [at, error] = std::from_chars(first, last, answer.result);
            if (value->empty() || error != std::errc() || at != last) return std::nullopt;
            hasResult = true;
        } else if (!answer.fields.emplace(std::string(key), std::move(*value)).second) {
            return std::nullopt;
        }
    }
    // An empty body skips the loop and fails here, because it has no result.
    if (!hasResult) return std::nullopt;
    return answer;
}

}  // namespace kx::web

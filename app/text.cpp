/*
 * Byte-wise text helpers over CP1252 strings; each returns a new string and leaves its input
 * untouched.
 */
#include "app/text.h"

namespace kx::app {

std::string upperEswin(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters a to z and bytes 0xE0 to 0xFE other than 0xF7 move down by 0x20, so 'a' (0x61)
        // becomes 'A' (0x41).
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
            c = static_cast<char>(byte - 0x20);
        } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {  // s, oe, z with caron / ligature
            c = static_cast<char>(byte - 0x10);
        } else if (byte == 0xFF) {  // y with diaeresis
            c = static_cast<char>(0x9F);
        }
    }
    return upper;
}

std::string allTrim(std::string_view text) {
    // Only spaces are trimmed, not tabs. An empty or all-blank text gives an empty string. For "
    // ab " first is 2 and last is 3, so the length is 2: "ab".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    // The search resumes past each hit, so matches never overlap: "aaa" with "aa" replaced by "b"
    // gives "ba".
    for (auto hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        result.append(text.substr(start, hit - start)).append(to);
        start = hit + from.size();
    }
    return result.append(text.substr(start));
}

}  // namespace kx::app

#include "platform/os/file_name_text.h"

#include <algorithm>

#include "platform/rt/text.h"

namespace kx::os {

std::string textFromUtf8(std::string_view utf8) {
    std::string text = rt::toCp1252(utf8);
    return rt::toUtf8(text) == utf8 ? text : std::string(utf8);
}

bool sameNameIgnoringCase(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return rt::upperChar(static_cast<unsigned char>(a)) == rt::upperChar(static_cast<unsigned char>(b));
    });
}

}  // namespace kx::os

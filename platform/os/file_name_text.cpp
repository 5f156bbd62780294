/*
 * Converts UTF-8 disk names to code-page text, keeping the raw bytes when the round trip differs.
 */
#include "platform/os/file_name_text.h"

#include "platform/rt/text.h"

namespace kx::os {

std::string textFromUtf8(std::string_view utf8) {
    std::string text = rt::toCp1252(utf8);
    return rt::toUtf8(text) == utf8 ? text : std::string(utf8);
}

}  // namespace kx::os

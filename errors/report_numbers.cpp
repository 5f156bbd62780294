/*
 * Formats report numbers as plain decimal text or right-aligned in a fixed width.
 */
#include "errors/report_numbers.h"

namespace kx::errors {

std::string plainNumber(std::int64_t n) {
    return std::to_string(n);
}

std::string rightAligned(std::int64_t n, int width) {
    std::string text = plainNumber(n);
    // 12345 in width 4 gives "****"; in width 7 it gives "  12345".
    if (static_cast<int>(text.size()) > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace kx::errors

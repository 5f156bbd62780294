/*
 * Finds the 1-based position of the n-th occurrence of a substring, counting overlapping ones.
 */
#include "errors/find_char.h"

namespace kx::errors {

std::size_t FINDCHAR(std::string_view cText, std::string_view cSub, long n) {
    if (cSub.empty() || n < 1) return 0;
    long found = 0;
    // Restarting at at + 1 counts overlaps: "aa" in "aaa" is found at 1, then 2.
    for (std::size_t at = cText.find(cSub); at != std::string_view::npos; at = cText.find(cSub, at + 1)) {
        if (++found == n) return at + 1;
    }
    return 0;
}

}  // namespace kx::errors

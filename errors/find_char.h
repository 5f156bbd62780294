#pragma once

#include <cstddef>
#include <string_view>

namespace kx::errors {

// The 1-based position of the n-th occurrence of cSub in cText, overlapping ones counted; 0 when fewer.
std::size_t FINDCHAR(std::string_view cText, std::string_view cSub, long n);

}  // namespace kx::errors

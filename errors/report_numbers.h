#pragma once
// Number forms of the report: right-aligned in a width (asterisks when too wide) and without blanks.

#include <cstdint>
#include <string>

namespace kx::errors {

std::string plainNumber(std::int64_t n);
std::string rightAligned(std::int64_t n, int width);

}  // namespace kx::errors

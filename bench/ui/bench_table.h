#pragma once
// The table the ui benchmarks browse: CODE C(8) and NAME C(20), codes stored out of order, tag CODE.

#include <cstdint>
#include <string>

namespace kx::bench {

// n in eight digits.
std::string code(std::uint32_t n);
// Makes the table of `rows` rows in the scratch folder and leaves it open under `alias` in the CODE order,
// shared (as the program's tables are) or exclusive.
void makeCodeTable(const std::string& alias, std::uint32_t rows, bool lShared);

}  // namespace kx::bench

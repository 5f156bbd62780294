#pragma once
// Erasers of two per-user files of the start folder, given the user's code.

#include <string_view>

namespace kx::tables {

// Erases "GesVen" + the trimmed code + ".dbf".
void DELVENDBF(std::string_view cUser);
// Erases "GesPrn" + the trimmed code + ".dbf" and its index file.
void DELIMPRDBF(std::string_view cUser);

}  // namespace kx::tables

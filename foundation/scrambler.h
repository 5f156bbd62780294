#pragma once
// A reversible scrambler of 9-character texts with a time salt. Its modulus is a setting of the installation
// ("Scrambler", "Modulus"), chosen at random on first use.

#include <string>
#include <string_view>

namespace kx::foundation {

// The 9 characters (padded with blanks or cut) scrambled, followed by the salt character: 10 characters.
std::string CENCRIPTA(std::string_view c);
// The 9 characters CENCRIPTA was given.
std::string CDESENCRIPTA(std::string_view c);

}  // namespace kx::foundation

#pragma once
// Locating a card by name, key or postal code (dialog 20003).

#include <string>

namespace kx::kit {
class TWBrowse;
}

namespace kx::agenda {

void FINFICHA(kit::TWBrowse& oBrw);
// Seeks cText (trimmed; in capitals for the name) in order nOrder (1 name, 2 key, 3 postal code). Found: the
// list shows the row in that order; not found: says so and the table goes back where it was.
bool SEEFICHA(kit::TWBrowse& oBrw, int nOrder, const std::string& cText);

}  // namespace kx::agenda

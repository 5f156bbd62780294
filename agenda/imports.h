#pragma once
// Copying a range of the host's accounts or employees into new agenda cards (dialog 20043, notice 20016).
// Rows are copied as their bytes stand, control bytes made blanks and values cut to the card's widths;
// deleted rows are left out. Importing a range twice gives its cards twice.

#include <string>

namespace kx::kit {
class TWBrowse;
}

namespace kx::agenda {

void IMPORTSUBCTA(kit::TWBrowse& oBrw);
void IMPORTTRABAJA(kit::TWBrowse& oBrw);
// The import itself, from the code cFrom to cTo; the number of cards added.
int ImportAccounts(const std::string& cFrom, const std::string& cTo);
int ImportEmployees(const std::string& cFrom, const std::string& cTo);

}  // namespace kx::agenda

#pragma once
// The company's periodic entries: headers (MovPerC.dbf) and their detail rows (MovPerD.dbf).

#include <string_view>

namespace kx::app {

// Deletes every header with a code that no detail row carries (headers without a code stay), then packs
// the headers.
void BORRAPERIODICOSERROR(std::string_view cRoot, std::string_view cAlias);
// Gives every detail row that has both an entry number and a code its code as entry number.
void ACTUALIZAPERIODICOS(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app

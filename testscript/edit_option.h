#pragma once
// What the items' options windows name: a label made into a variable name, and a browse's chosen keys.

#include <string>
#include <string_view>
#include <vector>

namespace kx::testscript {

class TTPItem;

// Letters and digits of cText (CP1252), accents and "ñ" made plain; with lCamel each word after a blank
// starts with a capital ("Nombre cliente" gives "NombreCliente").
std::string CLEANSYMBOLS(std::string_view cText, bool lCamel = false);
// The keys a browse's script presses, in order.
void GETSERIE(TTPItem& oItem, std::vector<std::string> aKeys);

}  // namespace kx::testscript

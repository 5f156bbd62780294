#pragma once
// The lookup tables that turn the product-information record's numbers into texts. Each answers, for a row
// number from 1 to its length, that row; for a number out of range or any other argument, an empty text;
// without an argument, a copy of the whole table. Beside them: the product of the installation found by its
// program files, a product name's colour and the application table.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kit/colour.h"
#include "platform/rt/value.h"

namespace kx::shell {

rt::Value APRODUCTOS(const rt::Value& n = {});
rt::Value AANNOS(const rt::Value& n = {});
rt::Value ATEMPORADAS(const rt::Value& n = {});
rt::Value ALINEASPRODUCTO(const rt::Value& n = {});
rt::Value ASUITES(const rt::Value& n = {});
// Only row 2 has a value: "(Especial)".
rt::Value ATIPOCOMERCIALIZACION(const rt::Value& n = {});
rt::Value GETAPRODUCTOS(const rt::Value& n);

// The row of a product number (row number + 1), "" out of range.
std::string ProductName(std::int64_t nProducto);

// By the record's product number, else the host's: the application's name and key, "" when not listed.
std::string GETORVANAPPLICATIONNAME();
std::string GETORVANAPPLICATIONKEY();

// The product number of the first family whose program file the current folder holds, 0 when none.
std::int64_t NPRODUCTFROMEXE();
// The colour of a product's name; RGB(0, 132, 105) for a name not listed.
kit::Colour NCLRTEXTPRODUCT(std::string_view cProduct);

// Whether the product (its name in capitals) is shown without edition.
bool ProductWithoutEdition(std::string_view cProductUpper);

}  // namespace kx::shell

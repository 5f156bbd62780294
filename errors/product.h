#pragma once
// Which product family is installed beside the program, and the product texts of the about box and login.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/value.h"

namespace kx::errors {

// "TABRX", "GESTION" or "PELVO" by the program files found in the program's folder, else "". The file
// names of each family are settings of the installation (section "Productos", comma-separated lists).
std::string __CPRODUCTO();
// The program files of a family ("TABRX", "GESTION", "PELVO"), names without a folder; none for another name.
std::vector<std::string> ProductFamilyFiles(std::string_view cFamily);
bool _LTABRX();
bool _LGESTION();
bool _LPELVO();

// {product name, edition name, year line}: three empty texts while there is no product-information record.
std::vector<std::string> _AINFO();

// The first call sets the module's flag and answers nothing; every later one answers "".
std::optional<std::string> LOGEND(const rt::Value& l = {});

}  // namespace kx::errors

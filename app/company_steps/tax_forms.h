#pragma once
// The company's tax-form tables (Mod303.dbf, m390a.dbf), replaced by the ready-made ones of the emp folder.

#include <string_view>

namespace kx::app {

void ACTM303_M390(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app

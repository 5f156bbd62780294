#pragma once
// The company's history of exported forms (HBABELC.DBF, HBABELD.DBF), replaced by the empty templates.

#include <string_view>

namespace kx::app {

void ACTHISTORICOBABEL(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app

#pragma once
// The help menu's own items: the additional documentation beside the program and the maker's solution
// centre on the web, both handed to the management panel when it answers (KXCCREGTYPE, KXCCWEBBROWSE), else
// to the desktop's opener.

#include <optional>
#include <string>

namespace kx::menus {

// The documentation's file name, "Documen.rtf" by default; a name given with folders keeps its last part.
std::string DOCADICNAME(std::optional<std::string> cName = std::nullopt);
void DOCADICIONAL();
// The solution centre's address: the setting [Web] SupportUrl (an http or https address) followed by
// "/sat/default.asp?op=" and the product code, percent-encoded; nothing while the setting is not such an
// address.
std::optional<std::string> SolutionCentreAddress();
void CENTRODESOLUCIONES();

}  // namespace kx::menus

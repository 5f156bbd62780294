#pragma once
// The company's due items (venci.dbf), restructured into the template tmp\venci.dbf.

#include <string_view>

namespace kx::app {

// Data of releases 01-02: the rows go into the new structure; IMPGASTVEN := IMPGASTO + EURO, CCARGO := "".
void ACTVENCIMIENTOSR02(std::string_view cAlias);
// Data of release 03: the rows go into the new structure field by field, who bears the expense coded in one
// letter.
void ACTVENCIMIENTOS(std::string_view cAlias);

}  // namespace kx::app

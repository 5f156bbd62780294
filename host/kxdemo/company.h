#pragma once
// The company kxdemo works in: the installation's first live company of Empresa.dbf, whose folder
// ROOT\Emp<COD>\ holds its tables under their plain names. The table access finds company tables through
// it, and CCODEMPRESA answers its code.

#include <string>

namespace kx::kxdemo {

// Chooses the first live company of the start folder's Empresa.dbf and points the company data settings
// at its folder under cRoot (Windows form); no company leaves them empty.
void OpenFirstCompany(const std::string& cRoot);
// The chosen company's code; "" before any.
const std::string& CompanyCode();

}  // namespace kx::kxdemo

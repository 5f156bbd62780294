#pragma once
// Mail addresses: the check of a typed address, and where error reports of the installed product go.

#include <string>
#include <string_view>

namespace kx::errors {

// True for an empty (or blank) address; an address without "@" or without "." shows the alert "Dirección
// de correo no válida" titled "Atención" and answers false.
bool EMAILVALIDO(std::string_view cAddress);

// The support mailbox for error reports of the product family installed beside the program (TABRX, else
// GESTION, else the payroll family): settings of the installation (section "InformesError", keys "TABRX",
// "GESTION", "PELVO"), created with placeholder addresses that the installer replaces.
std::string CUENTAINFORMESERROR();

}  // namespace kx::errors

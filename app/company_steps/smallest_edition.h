#pragma once
// Bringing a smallest-edition installation to the table set of the larger editions: conversion rates cleared,
// the larger editions' empty tables, journal conversion flags cleared, the full list of special accounts.

#include <string_view>

namespace kx::app {

// Whether nPlan is one of the newer charts of accounts: 5 and above, 3 and above in the smallest edition.
bool LPLANNIC(int nPlan);

// TASACONVER := 0 in every live row of the table open under cAlias.
void LUMINA_INTEGRACION_TASA_CONVER_A_CERO(std::string_view cAlias);
// Appends to the company's TCta.dbf every special account of the chart whose type it lacks.
void LUMINA_INTEGRACION_CTAS_ESPECIALES(std::string_view cRoot, std::string_view cFolder, int nPlan);
// Copies the larger editions' empty tables from the template folder into the company folder.
void LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(std::string_view cRoot, std::string_view cFolder);
// NOCONV := false in every live journal row, each under its own lock (shared use).
void LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(std::string_view cRoot, std::string_view cFolder);

}  // namespace kx::app

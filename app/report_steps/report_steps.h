#pragma once
// The steps that bring the report definitions of an installation's report folder (cPathRaiz + "\inf\") up to
// the installed release. The driver calls them once, after the companies, under their release and edition
// conditions; they read the folders from the update state.

#include <string_view>

namespace kx::app {

// Carries the previous installation's definitions over unless the current column table differs from the
// template in a field (with as many rows as the template).
void ACTINFORMESMASTER();
// The carry-over: the nine definition tables, then the headers and their lines.
void COPDBFINF();
// The new footer text on the current row of cAlias, when it holds one of the old ones.
void ACTUALIZATEXTOPIE(std::string_view cAlias);
// The new title of the issued-invoices listing and the entry point of the account listing.
bool TC_INF();

// Field dictionary (campos.dbf).
void ACTINFORMESR02();
void MODINFORMES();
void MODLSIVAREP();
void LISTMODELO349R04();
void MODINFORMESAMOR1();

// Value dictionary (campores.dbf).
void LISTEMPRESASR04();
void UPDATEINFORMEEMPRESASZENDA();

// Column tables (columnas.dbf, dInfo3.dbf).
void MODINFORMESAMOR2();
void MODINFORMESAMOR3();

// The users' stored configuration files of the emp folder.
bool BORRARCONFIGURACION(std::string_view cRoot);
bool BORRARCONFIGURACION347();

}  // namespace kx::app

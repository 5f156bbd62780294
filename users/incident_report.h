#pragma once
// "Informe de Incidencias de Acceso": the access-incident log filtered by user codes, dates and kind into the
// users window's temporary table and printed through the host's line engine (SELLISTAR, IMPCAB, COMPRESSED,
// LINEALISTADO by name).

#include <cstdint>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TWBrowse;
}

namespace kx::users {

// The tables of the users window the report works on.
struct ReportTables {
    std::string cUsersAlias;   // Usuarios
    std::string cLogAlias;     // IncAcc
    std::string cReportAlias;  // "TUsr", the structure of IncAcc
};

struct ReportRange {
    int nOrder = 1;   // 1 date, 2 user
    int nFilter = 1;  // 1 all, 2 correct, 3 incorrect, 4 cancelled
    std::string cFromUser, cToUser;
    std::int32_t dFrom = 0, dTo = 0;
};

// Dialog 20090 over the tables; true.
bool REPORTINCACCESO(const ReportTables& tables, kit::TWBrowse* oList);
// Copies the rows in range into the report table and prints it; true.
bool DOREPORTINCACCESO(const ReportTables& tables, const ReportRange& range);
// The line callback: (nEvent, @nRow, @nCol).
bool LSTINCACCESO(int nEvent, std::int64_t& nRow, std::int64_t& nCol);

}  // namespace kx::users

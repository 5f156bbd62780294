#pragma once
// The agenda's tables in the start folder: the cards (Agenda) and the three tables of label formats
// (FmtAge1 names, FmtAge2 lines, FmtAge3 sheet geometry), made with their seed rows when missing, and their
// tags built again over the live rows.

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::agenda {

inline constexpr std::string_view kAgendaTable = "Agenda";
inline constexpr std::string_view kFormatNames = "FmtAge1";
inline constexpr std::string_view kFormatLines = "FmtAge2";
inline constexpr std::string_view kFormatSheets = "FmtAge3";
inline constexpr std::string_view kAgendaTables[] = {kAgendaTable, kFormatNames, kFormatLines, kFormatSheets};
// Lines of every label format.
inline constexpr int kFormatLineCount = 6;

// The start folder's path of a table file ("Agenda.dbf").
std::string StartFile(std::string_view cName);

// The structure arrays ({name, type, length, decimals} rows) of each table.
rt::Value AgendaStructure();
rt::Value FormatNamesStructure();
rt::Value FormatLinesStructure();
rt::Value FormatSheetsStructure();

// Whether a table or index file of the agenda is missing.
bool AgendaFilesMissing();

// Makes each missing table with its tags and seed rows; a missing index of Agenda gets its tags again.
void CREAAGENDA();
// Packs each table there is and builds its tags again over the live rows.
void NTXAGENDA();

}  // namespace kx::agenda

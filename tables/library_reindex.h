#pragma once
// The reindex of the library's own tables, offered to the host's file organisation: each library and the host
// rebuild their tables' indexes through their own function, reached by name, and the macros table is packed
// and re-tagged here.

namespace kx::tables {

// In order: the agenda, the planner, the start folder's macros, the users, the current user's layouts,
// printers and maps when their tables exist, and the report folder's data dictionary. A function nobody
// registered is passed over; a table that does not open is told and passed over.
void SDEINDEX();

// "Macros.dbf" of the start folder packed, with a new index file of the one tag "Nombre" on
// "Upper(Nombre)"; true when the table is missing, false when it did not open or the engine refused.
bool reindexMacros();

}  // namespace kx::tables

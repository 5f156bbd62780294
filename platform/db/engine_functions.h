#pragma once
// The engine's functions in the run time's registry, for stored expressions and the host: RECNO(), EOF(),
// DELETED(), FIELDGET(), DBSKIP(), DBUSEAREA(), RLOCK(), DBSEEK(), ORDCREATE() and the rest of the work-area
// functions.

namespace kx::db {

// Registers every engine function (again, harmlessly, when called twice).
void registerEngineFunctions();
// DBSEEK(), ORDSETFOCUS(), ORDCREATE() and the other order functions (part of registerEngineFunctions).
void registerOrderFunctions();

}  // namespace kx::db

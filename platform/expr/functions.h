#pragma once
// The functions stored expressions use beyond the run time's own: the record state of the current area
// (DELETED, RECNO, EOF, BOF, FOUND, LASTREC, RECCOUNT, ALIAS) through the installed tables, and TYPE. They
// are registered in the run time's registry the first time an expression is compiled; the start-up routine
// may register them earlier. A name the registry already holds is left as it is.

namespace kx::expr {

void registerStandardFunctions();

}  // namespace kx::expr

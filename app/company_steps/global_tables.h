#pragma once
// The two steps on global tables of the emp folder, run once after the companies.

namespace kx::app {

// Marks deleted the document rows of WDocum.dbf whose CTIPO begins with "47" (no pack) and rebuilds.
void ACTPREINMPRESO347_R04();
// Brings emp datempre.dbf to the structure of the template tmp\datempre.dbf, keeping its rows.
void MODDATAEMP();

}  // namespace kx::app

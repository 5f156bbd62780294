#pragma once
// The rows of the menu tables and report catalogues. The menu tables (MenuWin and the edition's
// MenuWin<Z|M|L>): kxdemo's own "&Archivo" and
// "&Demostración" items, one item per option of the library ("Colores", "Entorno", "Agenda", "PlannWin",
// "ArbolDeListados", "Usuarios", "dGetDate", "Organizar", "Autoch" the self-check), and the places of the
// online-service, window and help submenus. Actions call functions by name; those not registered leave their
// item disabled.

#include "tools/mkinstall/sample_data.h"

namespace kx::mkinstall {

Fill menuTableFill();
// The rows of a report catalogue (Listados, ListadoB, ListadoC): two groups, one with a subgroup, a row
// hidden by its condition, reports that list the companies, every user allowed through "00".
Fill reportCatalogueFill();

}  // namespace kx::mkinstall

#pragma once
// The rows of the menu tables (MenuWin and the edition's MenuWin<Z|M|L>): kxdemo's own "&Archivo" and
// "&Demostración" items, one item per option of the library ("Colores", "Entorno", "Agenda", "PlannWin",
// "ArbolDeListados", "Usuarios", "dGetDate", the hidden "Autoch"), and the places of the online-service,
// window and help submenus. Actions call functions by name; those not registered leave their item disabled.

#include "tools/mkinstall/sample_data.h"

namespace kx::mkinstall {

Fill menuTableFill();

}  // namespace kx::mkinstall

#pragma once
// The update driver: runs the update plan's steps through the run-time registry by their names, before the
// companies, for each live company row of "Empresa" and after them, moving the total meter, then ends the
// progress dialog.

#include <string_view>

namespace kx::app {

// cEmp is accepted and not used. A step whose name is not registered is reported on standard error and
// skipped. Expects "Empresa" open; leaves the record pointer where the last company left it.
void ACTUALIZA(std::string_view cRoot, std::string_view cEmp);

}  // namespace kx::app

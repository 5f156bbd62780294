#pragma once

namespace kx::ui {

// Registers every public function of the window-kit extensions by name and installs the hooks they put into
// the kit (window, dialog and link hooks). A program calls it once at start.
void registerFunctions();

}  // namespace kx::ui

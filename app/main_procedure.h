#pragma once
// The start procedure: prepares the engine and the settings, finds the edition and the data's release, opens
// the company list exclusively and runs the update inside the progress dialog.

#include <string_view>

namespace kx::app {

// cRoot: the installation root without a trailing backslash. Returns at once, changing nothing, when
// Empresa.dbf cannot be opened exclusively (its open has told why).
void MAIN(std::string_view cRoot);

}  // namespace kx::app

#pragma once
// --dump-menu: the menu bar built from the menu tables, one item a line indented by its level (prompt, then
// "[grey]" or "[checked]"), and the option registry, one used slot a line: slot, name, access, enabled,
// checked.

#include <ostream>

namespace kx::kxdemo {

void DumpMenu(std::ostream& out);

}  // namespace kx::kxdemo

#pragma once
// The panel's close order: a countdown that nobody can close, then the main window ends whatever its own
// close check says. An order that another process sends is obeyed only when that process publishes the
// panel's window.

namespace kx::shell {

void KXCC_CLOSEAPP();

}  // namespace kx::shell

#pragma once
// kxdemo's own windows, MDI children of its main window, each opened once (asking again brings it
// forward): "Mensajes externos", each message other programs sent or posted to kxdemo with the sender's
// process, the message, the record's code and size, new ones added as they come; "Ganchos", each hook the
// library calls and who answers it.

#include "platform/kit/mdi/mdi_child.h"

namespace kx::kxdemo {

kit::TMdiChild& OpenMessagesWindow();
// Shows the messages logged so far in the window, when it is open (message_log.h's change action).
void RefreshMessagesWindow();
kit::TMdiChild& OpenHooksWindow();

}  // namespace kx::kxdemo

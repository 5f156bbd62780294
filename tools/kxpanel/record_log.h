#pragma once
// One JSON line per message that reaches the panel (or the sender's own window): when, the sending process,
// the target window, the message and its parameters; for WM_COPYDATA the record's code, size, bytes in hex
// and, for the records the panel knows, their fields as the records lay them out (texts as UTF-8).

#include <string>

#include "platform/kit/remote_messages.h"

namespace kx::kxpanel {

std::string LogLine(const kit::ForeignMessage& message);

}  // namespace kx::kxpanel

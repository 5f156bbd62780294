#pragma once
// Posted messages, "process pending messages" and modal loops. Everything runs on one thread; handlers may
// run nested inside a long operation that calls SysRefresh, and modal loops nest.

#include <functional>

#include "platform/kit/window.h"

namespace kx::kit {

// A window of another process gets the message over the link (remote_messages.h).
LResult SendMessage(Handle hWnd, unsigned nMsg, WParam nWParam = 0, LParam nLParam = 0);
// Queues a message for the window; it is handled by the next SysRefresh (dropped if the window is gone).
// One for a window of another process goes to that process.
void PostMessage(Handle hWnd, unsigned nMsg, WParam nWParam = 0, LParam nLParam = 0);
// Processes pending messages: the back end's waiting input and paints, readable watched descriptors
// (descriptor_watch.h), the posted messages, due timers.
void SysRefresh();
// Runs a modal loop for `window` until `ended` answers true.
void RunModalLoop(TWindow& window, const std::function<bool()>& ended);
// How many modal loops are running now.
int ModalDepth();

}  // namespace kx::kit

#pragma once
// Hooks a later layer puts in front of the kit's own message handling: a window hook that TWindow's
// HandleEvent calls instead of the kit's dispatch (mHandleEvent), a dialog hook that TDialog's HandleEvent
// calls instead of the dialog's (mdHandleEvent), and a link hook that Link and the dialog constructors run.
// Without hooks the kit's own handling runs. Each setter returns the hook it replaces.

#include <functional>

#include "platform/kit/window.h"

namespace kx::kit {

using EventHook = std::function<LResult(TWindow& oWnd, unsigned nMsg, WParam nWParam, LParam nLParam)>;
using LinkHook = std::function<void(TWindow& oWnd)>;

EventHook SetWindowHook(EventHook bHook);
EventHook SetDialogHook(EventHook bHook);
LinkHook SetLinkHook(LinkHook bHook);

const EventHook& WindowHook();
const EventHook& DialogHook();
// Runs the link hook on a window (nothing without one).
void RunLinkHook(TWindow& oWnd);

}  // namespace kx::kit

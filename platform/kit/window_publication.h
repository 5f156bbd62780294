#pragma once
// This process's top-level windows in the table of published windows (platform/os/ipc_windows.h), so that
// other processes find them by class and caption: each window that exists on the screen (shown or hidden)
// is published with its Windows class name, caption and when it was last activated, brought up to date by
// SysRefresh, and withdrawn when it goes.

#include <optional>
#include <string>

#include "platform/kit/window.h"

namespace kx::kit {

// Brings the published entries up to date with the windows as they are now.
void SyncPublishedWindows();
// The window became the active one (the focus moved into it, or it was raised).
void WindowActivated(TWindow& window);
// The window object is being destroyed.
void WindowGone(Handle hWnd);

// The most recently activated top-level window, of this process or another, whose Windows class name and
// caption equal the ones given without regard to case (ESWIN); nothing given matches any. 0 when none does.
Handle FindWindow(const std::optional<std::string>& cClass, const std::optional<std::string>& cCaption);

}  // namespace kx::kit

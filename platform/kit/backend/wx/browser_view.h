#pragma once
// The browser view of a TWebView on a display: a wxWebView (WebKitGTK) laid over the control's "Shell
// Embedding" child, a child of the frame's drawing surface. The program's sources (help pages) are wx
// handlers registered before the view is made; every navigation is asked of the control first, which lets
// the view go or hands the address to the desktop.

#include <memory>

#include "platform/kit/controls/web_view.h"

class wxWindow;

namespace kx::kit::wx {

// nullptr when wx has no browser or the view cannot be made.
std::unique_ptr<BrowserPeer> MakeBrowserView(TWebView& view, wxWindow& surface);
bool BrowserViewsAvailable();

}  // namespace kx::kit::wx

#pragma once
// The browser view of a TWebView on a display: a wxWebView (WebKitGTK) laid over the control's "Shell
// Embedding" child, a child of the frame's drawing surface. The program's sources (help pages) are wx
// handlers registered before the view is made; every navigation is asked of the control first, which lets
// the view go or hands the address to the desktop.

namespace kx::kit::wx {

// Gives the display back end its browser views. Only programs that show web pages call it and link this
// library, so the others never load wx's web view and the browser engine behind it.
void InstallBrowserViews();

}  // namespace kx::kit::wx

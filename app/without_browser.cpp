// The updater shows no web page. These stand in for the wx back end's browser view, whose object is then
// never taken from the back end's archive, so that wx's web view library and the browser engine it loads
// (about 35 MB of pages mapped at start, most of the program's memory) stay out of the process.

#include "platform/kit/backend/wx/browser_view.h"

namespace kx::kit::wx {

std::unique_ptr<BrowserPeer> MakeBrowserView(TWebView&, wxWindow&) {
    return nullptr;
}

bool BrowserViewsAvailable() {
    return false;
}

}  // namespace kx::kit::wx

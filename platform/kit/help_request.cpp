#include "platform/kit/help_request.h"

#include <utility>

#include "platform/kit/window.h"

namespace kx::kit {
namespace {

HelpHandler& installed() {
    static HelpHandler handler;
    return handler;
}

}  // namespace

HelpHandler SetHelpHandler(HelpHandler handler) {
    return std::exchange(installed(), std::move(handler));
}

int HelpIdOf(const TWindow& window) {
    for (const TWindow* w = &window; w; w = w->oWnd)
        if (w->nHelpId != 0) return w->nHelpId;
    return 0;
}

bool RequestHelp(int nHelpId) {
    if (!installed()) return false;
    // A copy: the handler may install another while it runs.
    HelpHandler handler = installed();
    handler(nHelpId);
    return true;
}

}  // namespace kx::kit

/*
 * Keeps the installed back end in a function-local static and gives the default answers for the
 * optional Backend calls.
 */
#include "platform/kit/backend.h"

#include <stdexcept>
#include <utility>

#include "platform/kit/controls/web_view.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

Point Backend::ClientToScreen(TWindow& window, Point client) {
    Point origin = window.ClientOrigin();
    // The default places the client point at the outer top-left plus the client inset; e.g. nLeft
    // 100, origin.x 4 and client.x 10 give x 114.
    return {window.nLeft + origin.x + client.x, window.nTop + origin.y + client.y};
}

std::unique_ptr<BrowserPeer> Backend::CreateBrowser(TWebView&) {
    return nullptr;
}

Backend& CurrentBackend() {
    if (!current()) throw std::logic_error("no window back end is installed");
    return *current();
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    // std::exchange hands back the old back end, so the caller decides whether it lives on.
    return std::exchange(current(), std::move(backend));
}

}  // namespace kx::kit

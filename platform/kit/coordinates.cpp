/*
 * Converts points between a window's client area and the screen. It finds where the client area
 * starts on the screen by taking the window's rectangle inside its top-level window's client area
 * and letting the back end map that corner to the screen.
 */
#include "platform/kit/coordinates.h"

#include "platform/kit/backend.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// Where the window's client area starts on the screen.
Point clientOrigin(TWindow& window) {
    TWindow* top = window.TopLevel();
    // A window with no top-level window has origin (0,0), so both conversions return the point
    // unchanged.
    if (!top) return {};
    Rect inTop = top == &window ? Rect{} : window.RectInTopLevel();
    return CurrentBackend().ClientToScreen(*top, {inTop.left, inTop.top});
}

}  // namespace

Point ClientToScreen(TWindow& window, Point client) {
    Point origin = clientOrigin(window);
    return {origin.x + client.x, origin.y + client.y};
}

Point ScreenToClient(TWindow& window, Point screen) {
    Point origin = clientOrigin(window);
    return {screen.x - origin.x, screen.y - origin.y};
}

Rect WindowRectOnScreen(TWindow& window) {
    // A child's outer corner lies the frame offset (ClientOrigin) before its client origin.
    if (!window.IsChild()) return window.GetRect();
    Point origin = clientOrigin(window);
    Point frame = window.ClientOrigin();
    return Rect::fromSize(origin.y - frame.y, origin.x - frame.x, window.nWidth(), window.nHeight());
}

}  // namespace kx::kit

#include "platform/kit/coordinates.h"

#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// Where the window's client area starts on the screen.
Point clientOrigin(TWindow& window) {
    TWindow* top = window.TopLevel();
    if (!top) return {};
    Point frame = top->ClientOrigin();
    Point at{top->nLeft + frame.x, top->nTop + frame.y};
    if (top == &window) return at;
    Rect inTop = window.RectInTopLevel();
    return {at.x + inTop.left, at.y + inTop.top};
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
    if (!window.IsChild()) return window.GetRect();
    Point origin = clientOrigin(window);
    // A child's client area is its whole rectangle (the kit draws controls' borders inside them).
    return Rect::fromSize(origin.y, origin.x, window.nWidth(), window.nHeight());
}

}  // namespace kx::kit

/*
 * Arranges the windows docked around a window's client area. Each shown bar is carved, in a fixed
 * order, off a free rectangle that starts as the whole client area. The order is message bar, top
 * bar, bottom bar, left bar, right bar. The client window then takes whatever is left, and the
 * window is refreshed.
 */
#include "platform/kit/docking.h"

#include <algorithm>

#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

bool shown(const std::shared_ptr<TWindow>& w, const TWindow& parent) {
    // A bar counts only when it exists, is visible, is a child window and has this window as its
    // parent. Anything else takes no room.
    return w && w->IsVisible() && w->IsChild() && w->oWnd == &parent;
}

}  // namespace

void LayOutDocked(TWindow& window) {
    // With nothing docked the window is left alone, and no Refresh is done.
    if (!window.oBar && !window.oLeft && !window.oRight && !window.oBottom && !window.oMsgBar &&
        !window.oClient)
        return;
    Rect free = window.GetCliRect();
    auto place = [](TWindow& w, const Rect& r) {
        // Moves only when the rectangle differs. Move takes top before left, and a rectangle
        // squeezed to negative size is moved with 0.
        if (w.GetRect() != r) w.Move(r.top, r.left, std::max(0, r.width()), std::max(0, r.height()), false);
    };
    std::shared_ptr<TWindow> msgBar = window.oMsgBar;
    std::shared_ptr<TWindow> top = window.oBar;
    if (shown(msgBar, window)) {
        place(*msgBar, {free.bottom - msgBar->nHeight(), free.left, free.bottom, free.right});
        // The remaining space is read back from the bar's edge after the move.
        free.bottom = msgBar->nTop;
    }
    if (shown(top, window)) {
        place(*top, {free.top, free.left, free.top + top->nHeight(), free.right});
        free.top = top->nBottom;
    }
    if (shown(window.oBottom, window)) {
        auto& w = *window.oBottom;
        place(w, {free.bottom - w.nHeight(), free.left, free.bottom, free.right});
        free.bottom = w.nTop;
    }
    // Side bars span only what the top and bottom bars left. For example, with a client 300 high,
    // a 20-high top bar and a 15-high message bar, the left bar runs from 20 to 285.
    if (shown(window.oLeft, window)) {
        auto& w = *window.oLeft;
        place(w, {free.top, free.left, free.bottom, free.left + w.nWidth()});
        free.left = w.nRight;
    }
    if (shown(window.oRight, window)) {
        auto& w = *window.oRight;
        place(w, {free.top, free.right - w.nWidth(), free.bottom, free.right});
        free.right = w.nLeft;
    }
    if (shown(window.oClient, window)) place(*window.oClient, free);
    window.Refresh();
}

}  // namespace kx::kit

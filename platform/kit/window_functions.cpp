/*
 * Answers Windows window calls by looking the handle up with WindowFromHandle and then reading or
 * changing the kit's TWindow directly; unknown handles give 0, false, an empty string or nullopt.
 * Window order comes from TopLevelWindows and from each window's Children list, whose later
 * entries win in hit testing. SetWindowPos applies its flags in a fixed order: topmost flag, move
 * or size, frame change, raise, show, hide.
 */
#include "platform/kit/window_functions.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/focus.h"
#include "platform/kit/input.h"
#include "platform/kit/popup.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// An absent or empty wanted text matches anything; otherwise both texts are upper-cased and
// compared.
bool sameText(const std::optional<std::string>& wanted, const std::string& text) {
    return !wanted || wanted->empty() || rt::upper(*wanted) == rt::upper(text);
}

// The windows at one level of the tree, in window order: a window's children, or the top-level windows.
std::vector<TWindow*> siblingsOf(TWindow& window) {
    std::vector<TWindow*> out;
    // A child without a parent falls back to the top-level list.
    if (window.IsChild() && window.oWnd) {
        for (auto& child : window.oWnd->Children())
            out.push_back(child.get());
    } else {
        out = TopLevelWindows();
    }
    return out;
}

// The deepest visible, enabled child under a point of the window's client area.
TWindow* deepestAt(TWindow& window, Point at) {
    const auto& children = window.Children();
    // Searches from the back of the list, so where siblings overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TWindow& child = **it;
        if (!child.IsVisible() || !child.IsEnabled() || !child.GetRect().contains(at)) continue;
        // Recurses with the point moved into the child's own coordinates: (50, 40) over a child at
        // left 10, top 5 becomes (40, 35).
        return deepestAt(child, {at.x - child.nLeft, at.y - child.nTop});
    }
    return &window;
}

// Top-level windows, the ones kept above the others first.
std::vector<TWindow*> inWindowOrder() {
    std::vector<TWindow*> tops = TopLevelWindows();
    // Reversed so the last top-level window comes first; the stable partition then moves topmost
    // and non-activating windows ahead while keeping that order.
    std::reverse(tops.begin(), tops.end());
    std::stable_partition(tops.begin(), tops.end(),
                          [](TWindow* w) { return (w->nExStyle & WS_EX_TOPMOST) || IsNonActivating(*w); });
    return tops;
}

}  // namespace

std::int64_t GetWindowLong(Handle hWnd, int nIndex) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return 0;
    switch (nIndex) {
        case GWL_STYLE:
            return window->nStyle;
        case GWL_EXSTYLE:
            return window->nExStyle;
        case GWL_ID:
            return window->nId;
        default:
            return 0;
    }
}

std::int64_t SetWindowLong(Handle hWnd, int nIndex, std::int64_t nValue) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return 0;
    // Read before the write so the old value can be answered.
    std::int64_t previous = GetWindowLong(hWnd, nIndex);
    // Styles keep the low 32 bits of nValue; the id keeps it as an int.
    auto bits = static_cast<std::uint32_t>(nValue);
    switch (nIndex) {
        case GWL_STYLE:
            window->nStyle = bits;
            break;
        case GWL_EXSTYLE:
            window->nExStyle = bits;
            break;
        case GWL_ID:
            window->nId = static_cast<int>(nValue);
            break;
        default:
            // An unknown index changes nothing and answers 0.
            return 0;
    }
    return previous;
}

bool SetWindowPos(Handle hWnd, Handle hInsertAfter, int x, int y, int cx, int cy, unsigned nFlags) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return false;
    // This strong reference lasts until the function returns, so the window object stays alive
    // through Move, Refresh, Show and Hide, whatever they do to its other owners.
    auto keep = window->shared_from_this();
    // Only top-level windows carry the topmost flag, and only when the window order is to change.
    if (!(nFlags & SWP_NOZORDER) && !window->IsChild()) {
        if (hInsertAfter == HWND_TOPMOST) window->nExStyle |= WS_EX_TOPMOST;
        if (hInsertAfter == HWND_NOTOPMOST) window->nExStyle &= ~WS_EX_TOPMOST;
    }
    int top = (nFlags & SWP_NOMOVE) ? window->nTop : y;
    int left = (nFlags & SWP_NOMOVE) ? window->nLeft : x;
    // Windows never have a negative size.
    int width = (nFlags & SWP_NOSIZE) ? window->nWidth() : std::max(0, cx);
    int height = (nFlags & SWP_NOSIZE) ? window->nHeight() : std::max(0, cy);
    // Moves unless both SWP_NOMOVE and SWP_NOSIZE are set; with SWP_NOMOVE alone the window keeps
    // its place and takes the new size.
    if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        window->Move(top, left, width, height);
    if (nFlags & SWP_FRAMECHANGED) {
        // The backend hears of the new frame only for a created top-level window; every window is
        // refreshed.
        if (!window->IsChild() && window->lCreated) CurrentBackend().WindowChanged(*window);
        window->Refresh();
    }
    // Raising needs a created, visible top-level window; HWND_BOTTOM and HWND_NOTOPMOST never
    // raise, and activation is skipped for SWP_NOACTIVATE or a non-activating window.
    if (!(nFlags & SWP_NOZORDER) && !window->IsChild() && window->lCreated && window->IsVisible() &&
        hInsertAfter != HWND_BOTTOM && hInsertAfter != HWND_NOTOPMOST)
        CurrentBackend().RaiseWindow(*window, !(nFlags & SWP_NOACTIVATE) && !IsNonActivating(*window));
    if (nFlags & SWP_SHOWWINDOW) {
        if (!window->IsChild() && !window->lCreated)
            ShowPopup(*window);
        else
            window->Show();
    }
    // Hide comes after show, so a call with both flags leaves the window hidden.
    if (nFlags & SWP_HIDEWINDOW) window->Hide();
    return true;
}

Handle FindWindowEx(Handle hParent, Handle hChildAfter, const std::optional<std::string>& cClass,
                    const std::optional<std::string>& cTitle) {
    std::vector<TWindow*> candidates;
    // Parent 0 searches the top-level windows; an unknown parent finds nothing.
    if (hParent == 0) {
        candidates = TopLevelWindows();
    } else if (TWindow* parent = WindowFromHandle(hParent)) {
        for (auto& child : parent->Children())
            candidates.push_back(child.get());
    } else {
        return 0;
    }
    auto from = candidates.begin();
    // A hChildAfter that is not among the candidates finds nothing; otherwise the search starts
    // just past it.
    if (hChildAfter != 0) {
        from = std::find_if(candidates.begin(), candidates.end(),
                            [&](TWindow* w) { return w->hWnd == hChildAfter; });
        if (from == candidates.end()) return 0;
        ++from;
    }
    for (auto it = from; it != candidates.end(); ++it)
        if (sameText(cClass, (*it)->WinClassName()) && sameText(cTitle, GetWindowText((*it)->hWnd)))
            return (*it)->hWnd;
    return 0;
}

std::optional<Point> ClientToScreen(Handle hWnd, Point client) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return std::nullopt;
    return ClientToScreen(*window, client);
}

std::optional<Point> ScreenToClient(Handle hWnd, Point screen) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return std::nullopt;
    return ScreenToClient(*window, screen);
}

Point GetCursorPos() {
    return LastMousePosition();
}

Handle WindowFromPoint(Point screen) {
    for (TWindow* top : inWindowOrder()) {
        if (!WindowRectOnScreen(*top).contains(screen)) continue;
        Point client = ScreenToClient(*top, screen);
        if (!top->GetCliRect().contains(client)) return top->hWnd;  // on its frame
        // A disabled top-level window answers itself; an enabled one hands the point to its
        // deepest visible, enabled child.
        return top->IsEnabled() ? deepestAt(*top, client)->hWnd : top->hWnd;
    }
    return 0;
}

Handle GetParent(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    return window && window->oWnd ? window->oWnd->hWnd : 0;
}

Handle GetWindow(Handle hWnd, unsigned nCmd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return 0;
    if (nCmd == GW_CHILD) return window->Children().empty() ? 0 : window->Children().front()->hWnd;
    // Only a top-level window with an owner has one, and the answer is the owner's top-level
    // window.
    if (nCmd == GW_OWNER) return !window->IsChild() && window->oWnd ? window->oWnd->TopLevel()->hWnd : 0;
    std::vector<TWindow*> level = siblingsOf(*window);
    // If the window is missing from its level, next and previous answer 0.
    auto at = std::find(level.begin(), level.end(), window);
    switch (nCmd) {
        case GW_HWNDFIRST:
            return level.empty() ? 0 : level.front()->hWnd;
        case GW_HWNDLAST:
            return level.empty() ? 0 : level.back()->hWnd;
        case GW_HWNDNEXT:
            return at != level.end() && at + 1 != level.end() ? (*(at + 1))->hWnd : 0;
        case GW_HWNDPREV:
            return at != level.end() && at != level.begin() ? (*(at - 1))->hWnd : 0;
        default:
            return 0;
    }
}

std::optional<Rect> GetWindowRect(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return std::nullopt;
    return WindowRectOnScreen(*window);
}

std::optional<Rect> GetClientRect(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return std::nullopt;
    return window->GetCliRect();
}

bool IsWindowVisible(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return false;
    // Climbs through parents only while the window is a child, so a top-level window's owner is
    // not checked.
    for (TWindow* w = window; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (!w->IsVisible()) return false;
    return true;
}

bool IsWindowEnabled(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    return window && window->IsEnabled();
}

std::string GetWindowText(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    if (!window) return {};
    if (auto* get = dynamic_cast<TGet*>(window)) return get->cBuffer;
    return window->cCaption;
}

std::string GetClassName(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    return window ? window->WinClassName() : std::string();
}

int GetDlgCtrlID(Handle hWnd) {
    TWindow* window = WindowFromHandle(hWnd);
    // Only child windows have an id; a top-level one answers 0.
    return window && window->IsChild() ? window->nId : 0;
}

Handle GetFocus() {
    TWindow* focused = FocusedWindow();
    return focused ? focused->hWnd : 0;
}

Handle GetActiveWindow() {
    if (TWindow* focused = FocusedWindow())
        if (TWindow* top = focused->TopLevel()) return top->hWnd;
    // Without a focus, the last top-level window that can be activated answers.
    std::vector<TWindow*> tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (!IsNonActivating(**it)) return (*it)->hWnd;
    return 0;
}

bool GetComboBoxInfo(Handle hCombo, ComboBoxInfo& info) {
    TWindow* window = WindowFromHandle(hCombo);
    // Nonzero means the combo filled info; no answer counts as failure.
    return window && window->SendMsg(CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LParam>(&info)).value_or(0) != 0;
}

}  // namespace kx::kit

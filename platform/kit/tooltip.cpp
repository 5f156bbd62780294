/*
 * Tracks the window the mouse rests on in one shared state and restarts a wait timer on each move
 * over a window that has a tooltip. When the timer fires, it ends itself and show() measures the
 * text, places the pop-up under the mouse and shows it. The pop-up window is made once and reused
 * for every tooltip. HideToolTip ends the wait and hides the pop-up. ShownToolTip answers the
 * pop-up only while it is visible.
 */
#include "platform/kit/tooltip.h"

#include <algorithm>
#include <memory>

#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/kit/popup.h"
#include "platform/kit/timer.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// How far below the mouse's point the tooltip starts (the height of the arrow cursor).
constexpr int kBelowCursor = 20;
constexpr int kPadding = 3;

class TToolTipWindow : public TWindow {
  public:
    TToolTipWindow() {
        nStyle = WS_POPUP;
        nExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
        nClrText = 0;
        nClrPane = kToolTipBack;
    }
    std::string ClassName() const override { return "TTOOLTIP"; }
    std::string WinClassName() const override { return "tooltips_class32"; }
    void Paint() override {
        Canvas& canvas = *hDC;
        Rect r = GetCliRect();
        canvas.FrameRect(r, 0);
        canvas.SetBkMode(TRANSPARENT);
        canvas.SetTextColor(nClrText);
        // The text starts just inside the border, one pixel higher than its left inset.
        Rect text{r.top + kPadding - 1, r.left + kPadding, r.bottom, r.right};
        canvas.DrawText(cCaption, text, DT_LEFT | DT_NOPREFIX);
    }
};

struct State {
    std::shared_ptr<TToolTipWindow> popup;
    std::shared_ptr<TTimer> wait;
    Handle hovered = 0;  // the window the mouse rests on
    // The window whose tooltip is showing, or 0 when none is.
    Handle shownFor = 0;
};

State& state() {
    static State s;
    return s;
}

void show() {
    State& s = state();
    TWindow* window = WindowFromHandle(s.hovered);
    std::string text = window ? window->GetToolTip() : "";
    // During the wait the window may have gone, lost its text or been hidden; then nothing is
    // shown.
    if (!window || text.empty() || !window->IsVisible()) return;
    if (!s.popup) s.popup = std::make_shared<TToolTipWindow>();
    TToolTipWindow& popup = *s.popup;
    popup.oWnd = window;
    popup.cCaption = text;
    auto font = DefaultGuiFont();
    popup.oFont = font;
    Rect needed{0, 0, 0, 0};
    {
        // Measured as drawn: one line per line of the text.
        int widest = 0;
        int lines = 0;
        std::size_t from = 0;
        // The <= counts the empty last line of a text that ends in a break: "a\n" measures as two
        // lines, the second of width 0.
        while (from <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", from);
            std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            widest = std::max(widest, font->TextExtent(line).cx);
            ++lines;
            if (end == std::string::npos) break;
            // "\r\n" is skipped as one break; a lone "\r" or "\n" is skipped as one character.
            from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        needed = {0, 0, lines * font->Metrics().tmHeight, widest};
    }
    Size screen = CurrentBackend().ScreenSize();
    // Never wider or higher than the screen, never of a negative size.
    int width = std::clamp(needed.width() + 2 * kPadding, 0, std::max(0, screen.cx));
    int height = std::clamp(needed.height() + 2 * kPadding, 0, std::max(0, screen.cy));
    Point mouse = LastMousePosition();
    // Kept on the screen sideways: a mouse at x 790 on an 800-wide screen, with a tip 100 wide,
    // gives left 700.
    int left = std::clamp(mouse.x, 0, std::max(0, screen.cx - width));
    int top = mouse.y + kBelowCursor;
    // With no room below, the tip goes above the mouse with a 2-pixel gap, and its top is never
    // less than 0.
    if (top + height > screen.cy) top = std::max(0, mouse.y - height - 2);
    popup.Move(top, left, width, height, false);
    popup.Refresh();
    ShowPopup(popup);
    s.shownFor = s.hovered;
}

}  // namespace

void CheckToolTip(TWindow& window) {
    State& s = state();
    // Moves over the tooltip pop-up itself change nothing.
    if (s.popup && s.popup.get() == &window) return;
    if (s.hovered == window.hWnd && s.shownFor == window.hWnd) return;  // still over the one shown
    // A tooltip that shows for this window stays; a tooltip shown for any other window goes.
    if (s.shownFor != window.hWnd) HideToolTip();
    s.hovered = window.hWnd;
    if (window.GetToolTip().empty()) {
        if (s.wait) s.wait->End();
        return;
    }
    if (!s.wait)
        s.wait = TTimer::New(kToolTipDelay, [] {
            state().wait->End();
            show();
        });
    s.wait->Activate();  // (again) from now
}

void HideToolTip() {
    State& s = state();
    if (s.wait) s.wait->End();
    s.shownFor = 0;
    if (s.popup && s.popup->IsVisible()) HidePopup(*s.popup);
}

TWindow* ShownToolTip() {
    State& s = state();
    return s.popup && s.popup->IsVisible() ? s.popup.get() : nullptr;
}

}  // namespace kx::kit

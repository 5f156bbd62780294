/*
 * Lays out and draws a button bar. New sizes the bar from its button size and mode, creates it in
 * the window, stores it in the window's slot for its side and asks the window to resize. Arrange
 * places the visible controls end to end along the bar. Paint draws the border and draws group
 * separators at the gaps Arrange left. Both walks use startsGroup, so a hidden control never opens
 * a gap and the first visible control never gets one.
 */
#include "platform/kit/controls/bar.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/look.h"

namespace kx::kit {
namespace {

// kEdge is the margin around the controls on every side; kGroupGap is the space before a group.
constexpr int kEdge = 3;
constexpr int kGroupGap = 8;

bool startsGroup(const TWindow& control) {
    auto* button = dynamic_cast<const TBtnBmp*>(&control);
    return button && button->lGroup;
}

}  // namespace

// Negative sizes become zero and the mode is clamped to 1..5, so a mode of 7 floats like 5 and 0
// docks at the top like 1.
TBar& TBar::New(TWindow* oWnd, int nNewBtnWidth, int nNewBtnHeight, bool lNew3D, int nNewMode) {
    nBtnWidth = std::max(0, nNewBtnWidth);
    nBtnHeight = std::max(0, nNewBtnHeight);
    l3D = lNew3D;
    nMode = std::clamp(nNewMode, 1, 5);
    // shared_from_this needs the bar to be owned by a shared_ptr already; the window's slot then
    // shares that ownership.
    auto self = std::static_pointer_cast<TBar>(shared_from_this());
    if (nMode == 5) {
        // A floating bar keeps its place over the window, as long as its buttons make it.
        CreateIn(oWnd, 0, 0, Thickness(), Thickness(), WS_VISIBLE);
        return *this;
    }
    // With no window the client rectangle is empty, so a docked bar gets zero length along its
    // side.
    Rect client = oWnd ? oWnd->GetCliRect() : Rect{};
    if (lVertical())
        CreateIn(oWnd, 0, 0, Thickness(), client.height(), WS_VISIBLE);
    else
        CreateIn(oWnd, 0, 0, client.width(), Thickness(), WS_VISIBLE);
    if (oWnd) {
        switch (nMode) {
            case 1:
                oWnd->oBar = self;
                break;
            case 2:
                oWnd->oLeft = self;
                break;
            case 3:
                oWnd->oRight = self;
                break;
            // Only mode 4 (bottom) reaches here, since mode 5 returned earlier.
            default:
                oWnd->oBottom = self;
                break;
        }
        oWnd->Resize();
    }
    return *this;
}

// Example: a top bar with the default 27-pixel-high buttons is 27 + 2*3 = 33 pixels high.
int TBar::Thickness() const {
    return (lVertical() ? nBtnWidth : nBtnHeight) + 2 * kEdge;
}

// Move takes top before left. On a side bar `at` runs down the top coordinate; otherwise it runs
// along left. A control thinner than the bar is centred across it: a 21-high combo in a 27-high
// bar sits at 3 + (27-21)/2 = 6.
void TBar::Arrange() {
    int at = kEdge;
    bool first = true;
    for (auto& control : aControls) {
        if (!control->IsVisible()) continue;
        if (!first && startsGroup(*control)) at += kGroupGap;
        first = false;
        // Picture buttons take the bar's button size; other controls keep their own size.
        bool button = dynamic_cast<TBtnBmp*>(control.get()) != nullptr;
        int width = button ? nBtnWidth : control->nWidth();
        int height = button ? nBtnHeight : control->nHeight();
        if (lVertical()) {
            control->Move(at, kEdge + (nBtnWidth - width) / 2, width, height, false);
            at += height;
        } else {
            control->Move(kEdge + (nBtnHeight - height) / 2, at, width, height, false);
            at += width;
        }
    }
    // A floating bar stretches to its last control plus the edge, but is never shorter than its
    // thickness, so an empty floating bar is a square.
    if (nMode == 5) Move(nTop, nLeft, std::max(at + kEdge, Thickness()), Thickness(), false);
    Refresh();
}

void TBar::EraseBackground(Canvas& canvas) {
    Rect r = GetCliRect();
    // The classic look is a plain fill in the pane colour.
    if (LookIsClassic()) {
        canvas.FillRect(r, nClrPane);
        return;
    }
    // The house look: a light band fading into the dialogs' colour, over a line.
    cairo_t* cr = canvas.cairo();
    cairo_save(cr);
    // The fade runs across the bar's thickness: left to right on a side bar, top to bottom
    // otherwise. The cairo state is saved and restored around the fill, and the pattern is freed
    // afterwards.
    cairo_pattern_t* fade = lVertical() ? cairo_pattern_create_linear(r.left, 0, r.right, 0)
                                        : cairo_pattern_create_linear(0, r.top, 0, r.bottom);
    cairo_pattern_add_color_stop_rgb(fade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(fade, 1, RedOf(kHouseDialogColour) / 255.0,
                                     GreenOf(kHouseDialogColour) / 255.0, BlueOf(kHouseDialogColour) / 255.0);
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

void TBar::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    if (!LookIsClassic()) {
        // The house look draws a one-pixel shadow line on the bar's inner edge: the right column
        // on side bars, the bottom row otherwise.
        Rect line = lVertical() ? Rect{r.top, r.right - 1, r.bottom, r.right}
                                : Rect{r.bottom - 1, r.left, r.bottom, r.right};
        canvas.FillRect(line, GetSysColor(COLOR_BTNSHADOW));
    } else if (l3D) {
        canvas.Edge(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    bool first = true;
    for (auto& control : aControls) {
        if (!control->IsVisible()) continue;
        if (!first && startsGroup(*control)) {
            // The etched line is centred half a gap before the group's first control: a control at
            // 70 gets its 2-pixel line around 66.
            int middle = (lVertical() ? control->nTop : control->nLeft) - kGroupGap / 2;
            Rect line = lVertical() ? Rect{middle - 1, kEdge, middle + 1, r.right - kEdge}
                                    : Rect{kEdge, middle - 1, r.bottom - kEdge, middle + 1};
            canvas.Edge(line, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        first = false;
    }
}

// The bar's own settings follow the inherited members.
void TBar::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("nMode", nMode);
    a.Add("nBtnWidth", nBtnWidth);
    a.Add("nBtnHeight", nBtnHeight);
    a.Add("l3D", l3D);
}

}  // namespace kx::kit

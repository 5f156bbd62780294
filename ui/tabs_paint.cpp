// The tab strip's two looks: rounded tabs in the list colours (house), slanted tabs in the system colours
// (classic).

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "ui/look_calls.h"
#include "ui/tabs.h"

namespace kx::ui {

// Measures first when fewer widths are known than there are captions, because the classic look
// reads aSizes by tab number. nLineStyle 0 picks the rounded house look, and any other value picks
// the classic one.
void TTabs::Paint() {
    if (aSizes.size() < aPrompts.size()) measure();
    if (nLineStyle == 0)
        PaintKX();
    else
        PaintClassic();
}

void TTabs::PaintKX() {
    kit::Canvas& canvas = *hDC;
    canvas.SetBkMode(kit::TRANSPARENT);
    kit::Colour focusBack = NCLRBACKFOCUS();
    std::vector<Placed> placed = PlacedTabs();
    // lBottom is set only when the last placed tab is the final caption. An empty placement leaves
    // it false.
    lBottom = !placed.empty() && placed.back().nTab == static_cast<int>(aPrompts.size());
    for (const Placed& p : placed) {
        // Tab numbers start at 1, since captions are read at nTab - 1. nOption holds the selected
        // tab's number.
        bool selected = p.nTab == nOption;
        int l = p.rect.left, r = p.rect.right;
        // Every tab is outlined in the focus background, but only the selected one is filled with
        // it. The rest use the header colour, so the selected tab reads as one solid shape.
        canvas.SetPen(kit::PS_SOLID, 1, focusBack);
        canvas.SetBrush(selected ? focusBack : NCLRBHDR());
        // A flat top and rounded bottom corners.
        canvas.Polygon({{l, 1},
                        {l, 11},
                        {l + 1, 12},
                        {l + 1, 13},
                        {l + 4, 16},
                        {l + 5, 16},
                        {l + 6, 17},
                        {l + 7, 17},
                        {l + 8, 18},
                        {r - 8, 18},
                        {r - 7, 17},
                        {r - 6, 17},
                        {r - 5, 16},
                        {r - 4, 16},
                        {r - 1, 13},
                        {r - 1, 12},
                        {r, 11},
                        {r, 1}});
        // The selected tab uses oFont and the focus text colour. Every other tab uses oFont2 and
        // the plain text colour.
        canvas.SelectFont(selected ? oFont : oFont2);
        canvas.SetTextColor(selected ? NCLRFOREFOCUS() : NCLRTEXT());
        // The placed rect is copied so DrawText gets its own rect. The caption is centred on one
        // line across the tab's whole rect.
        kit::Rect text = p.rect;
        canvas.DrawText(aPrompts[static_cast<std::size_t>(p.nTab - 1)], text,
                        kit::DT_CENTER | kit::DT_VCENTER | kit::DT_SINGLELINE);
    }
}

void TTabs::PaintClassic() {
    kit::Canvas& canvas = *hDC;
    // These colours are read from the system on every paint, so a change of system colours shows
    // at the next paint.
    kit::Colour shadow = kit::GetSysColor(kit::COLOR_BTNSHADOW);
    kit::Colour face = kit::GetSysColor(kit::COLOR_BTNFACE);
    kit::Colour highlight = kit::GetSysColor(kit::COLOR_BTNHIGHLIGHT);
    kit::Colour inactive = kit::GetSysColor(kit::COLOR_INACTIVECAPTION);
    kit::Colour inactiveText = kit::GetSysColor(kit::COLOR_INACTIVECAPTIONTEXT);
    int width = nWidth();
    auto line = [&](kit::Colour colour, int x1, int y1, int x2, int y2) {
        canvas.SetPen(kit::PS_SOLID, 1, colour);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    // Rows 0 and 1 across the full width form the strip's top edge. The selected tab later
    // repaints its own stretch of them in the face colour, so it looks joined to the pane.
    line(shadow, 0, 0, width, 0);
    line(0, 0, 1, width, 1);
    canvas.SelectFont(oFont);
    canvas.SetBkMode(kit::OPAQUE);
    for (const Placed& p : PlacedTabs()) {
        int x = p.rect.left;
        // w is the measured caption width. Each tab spans x to x + 14 + w at the top and narrows
        // by 5 at each bottom corner; with w = 40 the top runs from x to x + 54 and the bottom
        // from x + 5 to x + 49.
        int w = aSizes[static_cast<std::size_t>(p.nTab - 1)];
        bool selected = p.nTab == nOption;
        canvas.SetPen(kit::PS_SOLID, 1, 0);
        canvas.SetBrush(selected ? nClrPane : inactive);
        // Only the first tab and the selected one get the whole four-sided shape. Any other tab
        // starts its left slant at (x + 2, 7) and cuts across to (x + 4, 1).
        if (p.nTab == 1 || selected)
            canvas.Polygon({{x, 1}, {x + 5, 15}, {x + 9 + w, 15}, {x + 14 + w, 1}});
        else  // partly hidden behind its left neighbour
            canvas.Polygon({{x + 2, 7}, {x + 5, 15}, {x + 9 + w, 15}, {x + 14 + w, 1}, {x + 4, 1}});
        const std::string& caption = aPrompts[static_cast<std::size_t>(p.nTab - 1)];
        // The selected tab draws face lines over its stretch of the top edge, a highlight down its
        // left slant, and shadow along its bottom and right slant. Its caption is drawn on the
        // pane colours.
        if (selected) {
            line(face, x, 0, x + 14 + w, 0);
            line(face, x, 1, x + 14 + w, 1);
            line(highlight, x + 1, 2, x + 6, 14);
            line(shadow, x + 6, 14, x + w + 8, 14);
            line(shadow, x + w + 8, 14, x + w + 13, 0);
            canvas.SetTextColor(nClrText);
            canvas.SetBkColor(nClrPane);
            kit::Rect text{1, x + 4, 15, x + w + 10};
            canvas.DrawText(caption, text, kit::DT_CENTER | kit::DT_VCENTER);
        } else {
            // Unselected captions use the inactive caption colours. Because the background mode is
            // OPAQUE, the text box is filled in that colour.
            canvas.SetTextColor(inactiveText);
            canvas.SetBkColor(inactive);
            kit::Rect text{2, x + 3, 19, x + w + 11};
            canvas.DrawText(caption, text, kit::DT_CENTER | kit::DT_VCENTER);
        }
    }
}

}  // namespace kx::ui

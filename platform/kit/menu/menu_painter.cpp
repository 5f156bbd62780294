/*
 * Paints menus on a Canvas with the default GUI font and a transparent text background. The bar
 * uses BarItemRects and the pop-up uses LayOutPopup, so painting and hit-testing share one layout.
 * A lit item is filled with the highlight colour and its text drawn in highlight-text colour.
 * drawText handles the disabled look for both.
 */
#include "platform/kit/menu/menu_painter.h"

#include <algorithm>

#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_metrics.h"

namespace kx::kit {
namespace {

void fillBackground(Canvas& canvas, const TMenu& menu, const Rect& r) {
    // A brush with an image fills with that pattern; otherwise the menu's pane colour is used.
    if (menu.oBrush && menu.oBrush->oImage)
        canvas.FillPattern(r, *menu.oBrush->oImage);
    else
        canvas.FillRect(r, menu.PaneColour());
}

// Text with its hot letter underlined; disabled text is embossed unless it stands on the highlight.
void drawText(Canvas& canvas, const std::string& text, Rect r, unsigned flags, Colour colour, bool enabled,
              bool lit) {
    // Disabled and not lit: a highlight-coloured copy one pixel down and right, then the shadow
    // colour on top, gives the embossed look.
    if (!enabled && !lit) {
        Rect shadow = r.offset(1, 1);
        canvas.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        canvas.DrawText(text, shadow, flags);
        colour = GetSysColor(COLOR_BTNSHADOW);
    } else if (!enabled) {
        // A disabled item on the highlight is drawn in plain grey, without the emboss.
        colour = GetSysColor(COLOR_GRAYTEXT);
    }
    canvas.SetTextColor(colour);
    canvas.DrawText(text, r, flags);
}

// The prompt as drawn: with its "&" (underlining the hot letter), without the text after a tab.
std::string shownPrompt(const TMenuItem& item) {
    // When there is no tab, find gives npos and the whole prompt is kept. The "&" stays so
    // DrawText underlines the hot letter.
    return item.cPrompt.substr(0, item.cPrompt.find('\t'));
}

void drawCheck(Canvas& canvas, const Rect& column, Colour colour) {
    int x = column.left + column.width() / 2 - 3;
    int y = column.top + column.height() / 2 - 1;
    canvas.SetPen(PS_SOLID, 1, colour);
    // Three strokes stacked one pixel apart make a tick three pixels thick: down 2 and right 2,
    // then up 5 and right 5.
    for (int d = 0; d < 3; ++d) {
        canvas.MoveTo(x, y + d);
        canvas.LineTo(x + 2, y + 2 + d);
        canvas.LineTo(x + 7, y - 3 + d);
    }
}

void drawArrow(Canvas& canvas, const Rect& column, Colour colour) {
    int x = column.left + column.width() / 2 - 2;
    int y = column.top + column.height() / 2;
    canvas.SetPen(PS_SOLID, 1, colour);
    canvas.SetBrush(colour);
    // A solid triangle pointing right, 4 wide and 8 tall, centred in the arrow column.
    canvas.Polygon({{x, y - 4}, {x + 4, y}, {x, y + 4}});
}

}  // namespace

void DrawMenuBarBand(Canvas& canvas, const TMenu& bar, Size size, int nLit) {
    canvas.Save();
    canvas.SelectFont(DefaultGuiFont());
    canvas.SetBkMode(TRANSPARENT);
    // The whole band, as {top, left, bottom, right}.
    fillBackground(canvas, bar, {0, 0, size.cy, size.cx});
    auto rects = BarItemRects(bar, size.cx);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // BarItemRects gives one rect per item, so i indexes both vectors.
        const TMenuItem& item = *bar.aItems[i];
        // Items clipped off the band's right end have empty rects and are not drawn.
        if (item.lSeparator || rects[i].empty()) continue;
        bool lit = static_cast<int>(i) == nLit;
        if (lit) canvas.FillRect(rects[i], GetSysColor(COLOR_HIGHLIGHT));
        Rect text = rects[i];
        drawText(canvas, shownPrompt(item), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                 lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : bar.nClrText, item.lActive, lit);
    }
    canvas.Restore();
}

void DrawPopupMenu(Canvas& canvas, const TMenu& menu, int nLit) {
    PopupLayout layout = LayOutPopup(menu);
    Rect whole{0, 0, layout.size.cy, layout.size.cx};
    canvas.Save();
    canvas.SelectFont(DefaultGuiFont());
    canvas.SetBkMode(TRANSPARENT);
    fillBackground(canvas, menu, whole);
    // Light then dark on the outer edge, and highlight then shadow one pixel in, give a raised
    // border two pixels wide.
    canvas.Edge(whole, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    canvas.Edge({1, 1, whole.bottom - 1, whole.right - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
                GetSysColor(COLOR_BTNSHADOW));
    for (std::size_t i = 0; i < menu.aItems.size(); ++i) {
        const TMenuItem& item = *menu.aItems[i];
        Rect r = layout.aItems[i];
        if (item.lSeparator) {
            // An etched separator: a shadow line across the middle of its row, with a highlight
            // line just under it.
            int y = r.top + r.height() / 2 - 1;
            canvas.SetPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            canvas.MoveTo(r.left + 1, y);
            canvas.LineTo(r.right - 1, y);
            canvas.SetPen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            canvas.MoveTo(r.left + 1, y + 1);
            canvas.LineTo(r.right - 1, y + 1);
            continue;
        }
        bool lit = static_cast<int>(i) == nLit;
        Colour text = lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : menu.nClrText;
        if (lit) canvas.FillRect(r, GetSysColor(COLOR_HIGHLIGHT));
        // The mark column sits at the row's left. The label runs from its right edge to the start
        // of the arrow column.
        Rect mark{r.top, r.left, r.bottom, r.left + layout.nMarkWidth};
        if (item.hBitmap) {
            const Image& picture = *item.hBitmap;
            int x = mark.left + (mark.width() - picture.Width()) / 2;
            int y = mark.top + (mark.height() - picture.Height()) / 2;
            canvas.DrawImage(picture, x, y);
            // A checked item with a picture shows it in a sunken frame, shadow first where the
            // border used light, instead of a tick.
            if (item.lChecked)
                canvas.Edge({y - 1, x - 1, y + picture.Height() + 1, x + picture.Width() + 1},
                            GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        } else if (item.lChecked) {
            drawCheck(canvas, mark, item.lActive ? text : GetSysColor(COLOR_GRAYTEXT));
        }
        Rect label{r.top, mark.right, r.bottom, r.right - layout.nArrowWidth};
        drawText(canvas, shownPrompt(item), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, text, item.lActive,
                 lit);
        // The right-hand text goes in the same label rect, right-aligned, and DT_NOPREFIX draws
        // any "&" in it literally.
        if (std::string right = item.RightText(); !right.empty())
            drawText(canvas, right, label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, text,
                     item.lActive, lit);
        if (item.oSubMenu)
            drawArrow(canvas, {r.top, r.right - layout.nArrowWidth, r.bottom, r.right},
                      item.lActive ? text : GetSysColor(COLOR_GRAYTEXT));
    }
    canvas.Restore();
}

}  // namespace kx::kit

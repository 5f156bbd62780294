/*
 * Paints a self-drawn window frame onto a Canvas: the border by frame kind, and a caption band
 * filled in the active or inactive colour with the title in a bold default font.
 */
#include "platform/kit/window_frame.h"

#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"
#include "platform/kit/font.h"

namespace kx::kit {

void DrawFrameEdges(Canvas& canvas, const Rect& whole, int nFrame) {
    // Three or more gives two nested 3-D edges one pixel apart, 1 gives a plain line, and other
    // values draw nothing.
    if (nFrame >= 3) {
        canvas.Edge(whole, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        Rect inner{whole.top + 1, whole.left + 1, whole.bottom - 1, whole.right - 1};
        canvas.Edge(inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else if (nFrame == 1) {
        canvas.FrameRect(whole, GetSysColor(COLOR_WINDOWFRAME));
    }
}

void DrawCaptionBand(Canvas& canvas, const Rect& caption, const std::string& cTitle, bool lActive,
                     const Rect& text) {
    canvas.FillRect(caption, GetSysColor(lActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // Save and Restore bracket the font, colour and mode changes.
    canvas.Save();
    canvas.SelectFont(TFont::New(GETDEFAULTFONTNAME(), 0, GETDEFAULTFONTHEIGHT(), true));
    canvas.SetTextColor(GetSysColor(lActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    canvas.SetBkMode(TRANSPARENT);
    Rect r = text;
    canvas.DrawText(cTitle, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    canvas.Restore();
}

}  // namespace kx::kit

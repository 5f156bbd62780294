/*
 * Places the caption boxes along a band and draws each in the classic 3-D style. PlaceCaptionBoxes
 * works from the right end leftwards, so the rightmost box comes last in the list; DrawCaptionBox
 * paints the raised or pressed button face and then the glyph for the box's kind, shifted one
 * pixel down and right while pressed. Positions are in the band's coordinate space, which the
 * caller's hit testing must share.
 */
#include "platform/kit/mdi/caption_boxes.h"

#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"

namespace kx::kit {
namespace {

constexpr int kBoxWidth = 16;
constexpr int kBoxHeight = 14;

}  // namespace

std::vector<PlacedBox> PlaceCaptionBoxes(const Rect& band, const std::vector<CaptionBox>& boxes) {
    std::vector<PlacedBox> placed(boxes.size());
    int right = band.right - 2;
    // Boxes are centred vertically: in an 18-pixel band they start 2 pixels below its top.
    int top = band.top + (band.height() - kBoxHeight) / 2;
    // Walking from the last box backwards lets each box take the space left of the one after it;
    // with band.right 200 and Minimize, Maximize, Close, Close spans 182–198, Maximize 164–180 and
    // Minimize 148–164.
    for (std::size_t i = boxes.size(); i-- > 0;) {
        placed[i] = {boxes[i], Rect::fromSize(top, right - kBoxWidth, kBoxWidth, kBoxHeight)};
        // Only the close box is followed by the 2-pixel gap, so the other boxes touch each other.
        right -= kBoxWidth + (boxes[i] == CaptionBox::Close ? 2 : 0);
    }
    return placed;
}

void DrawCaptionBox(Canvas& canvas, const PlacedBox& box, bool lPressed) {
    Rect r = box.rect;
    canvas.FillRect(r, GetSysColor(COLOR_BTNFACE));
    // Pressed, a single dark-to-light edge makes the box look sunken; otherwise two edges, light
    // over dark, make it look raised.
    if (lPressed) {
        canvas.Edge(r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        canvas.Edge(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
                    GetSysColor(COLOR_BTNSHADOW));
    }
    int shift = lPressed ? 1 : 0;
    int x = r.left + 4 + shift;
    int y = r.top + 3 + shift;
    Colour ink = GetSysColor(COLOR_BTNTEXT);
    switch (box.eBox) {
        case CaptionBox::Minimize:
            // A 6-by-2 bar near the bottom of the glyph area.
            canvas.FillRect(Rect::fromSize(y + 6, x, 6, 2), ink);
            break;
        case CaptionBox::Maximize:
            canvas.FrameRect(Rect::fromSize(y, x, 9, 8), ink);
            // The extra line under the frame's top makes the window's title bar two pixels thick.
            canvas.FillRect(Rect::fromSize(y + 1, x, 9, 1), ink);
            break;
        case CaptionBox::Restore:
            canvas.FrameRect(Rect::fromSize(y, x + 2, 6, 5), ink);
            canvas.FillRect(Rect::fromSize(y + 1, x + 2, 6, 1), ink);
            // The front window is filled with the face colour before its frame is drawn, so it
            // hides the part of the back window it overlaps.
            canvas.FillRect(Rect::fromSize(y + 3, x, 6, 5), GetSysColor(COLOR_BTNFACE));
            canvas.FrameRect(Rect::fromSize(y + 3, x, 6, 5), ink);
            canvas.FillRect(Rect::fromSize(y + 4, x, 6, 1), ink);
            break;
        case CaptionBox::Close:
            canvas.SetPen(PS_SOLID, 1, ink);
            // Each diagonal is drawn twice, one pixel apart, so the cross is two pixels thick.
            for (int d = 0; d < 2; ++d) {
                canvas.MoveTo(x + d, y);
                canvas.LineTo(x + 7 + d, y + 7);
                canvas.MoveTo(x + 6 + d, y);
                canvas.LineTo(x - 1 + d, y + 7);
            }
            break;
    }
}

}  // namespace kx::kit

/*
 * Replays a page's items onto a Cairo context through a Canvas. It first shifts the origin to the
 * printable area's corner and clips to that area's size, then visits each item in order with
 * Player. Player sets the state each item needs (font, colours, pen) every time, so no item
 * depends on what an earlier one left behind.
 */
#include "platform/kit/print/page_painter.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/image.h"

namespace kx::print {
namespace {

struct Player {
    kit::Canvas& canvas;
    int thinnest;

    void operator()(const TextItem& text) const {
        canvas.SelectFont(text.oFont);
        canvas.SetTextColor(text.nClrText);
        canvas.SetBkMode(text.nClrBack ? kit::OPAQUE : kit::TRANSPARENT);
        if (text.nClrBack) canvas.SetBkColor(*text.nClrBack);
        canvas.TextOut(text.rect.left, text.rect.top, text.cText);
    }
    void operator()(const LineItem& line) const {
        // The pen width is raised to the caller's minimum so that hairlines stay visible when the
        // page is scaled down.
        canvas.SetPen(line.nStyle, std::max(line.nWidth, thinnest), line.nColor);
        canvas.MoveTo(line.from.x, line.from.y);
        canvas.LineTo(line.to.x, line.to.y);
    }
    void operator()(const BoxItem& box) const {
        const kit::Rect& r = box.rect;
        if (box.nFill) canvas.FillRect(r, *box.nFill);
        if (!box.pen) return;
        // The outline is drawn with the pen's own width, centred on the edges like a GDI rectangle's.
        LineItem edge = *box.pen;
        canvas.SetPen(edge.nStyle, std::max(edge.nWidth, thinnest), edge.nColor);
        // Right and bottom are exclusive, so the outline runs along the last pixel inside the
        // rectangle.
        int right = r.right - 1;
        int bottom = r.bottom - 1;
        canvas.MoveTo(r.left, r.top);
        canvas.LineTo(right, r.top);
        canvas.LineTo(right, bottom);
        canvas.LineTo(r.left, bottom);
        canvas.LineTo(r.left, r.top);
    }
    void operator()(const PictureItem& picture) const { canvas.DrawImage(*picture.oImage, picture.rect); }
};

}  // namespace

void PaintPage(const Page& page, cairo_t* cr, int nThinnest) {
    kit::Canvas canvas(cr);
    const kit::Rect& area = page.format.printable;
    canvas.SetOrigin(area.left, area.top);
    // The clip is given in the shifted coordinates, so it starts at 0,0 and spans the printable
    // height and width.
    canvas.IntersectClip({0, 0, area.height(), area.width()});
    for (const PageItem& item : page.aItems)
        std::visit(Player{canvas, nThinnest}, item);
}

}  // namespace kx::print

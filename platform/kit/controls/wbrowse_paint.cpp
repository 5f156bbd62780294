// The browse's drawing: header, rows (walked from the first row shown and back to the selected one),
// blank filler, footer, scroll bars, icon view.

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/controls/browse_sources.h"
#include "platform/kit/controls/scroll_bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"

namespace kx::kit {
namespace {

// Height of the horizontal scroll-bar strip laid just below the inner area.
constexpr int kScrollSize = 16;
// Side of the square box each item takes in icon view; a 300-pixel-wide area fits 4 across.
constexpr int kIconCell = 72;
constexpr Colour kWhite = 0xFFFFFF;

unsigned alignFlags(int nAlign) {
    // An alignment of 1 gives right, 2 gives centre, and anything else gives left.
    return nAlign == 1 ? DT_RIGHT : nAlign == 2 ? DT_CENTER : DT_LEFT;
}

}  // namespace

void TWBrowse::paintGrid(Canvas& canvas, const Rect& cell) {
    // Raised cells get a white-and-shadow edge. Dotted and solid styles draw only the right and
    // bottom lines, so neighbouring cells share lines. Any other style draws none.
    switch (nLineStyle) {
        case kLineRaised:
            canvas.Edge(cell, kWhite, GetSysColor(COLOR_BTNSHADOW));
            break;
        case kLineDotted:
        case kLineSolid:
            canvas.SetPen(nLineStyle == kLineDotted ? PS_DOT : PS_SOLID, 1, nClrLine);
            canvas.MoveTo(cell.right - 1, cell.top);
            canvas.LineTo(cell.right - 1, cell.bottom);
            canvas.MoveTo(cell.left, cell.bottom - 1);
            canvas.LineTo(cell.right, cell.bottom - 1);
            break;
        default:
            break;
    }
}

void TWBrowse::paintCell(Canvas& canvas, const Rect& cell, const BrowseCell& value) {
    // The whole cell takes the background before the empty check, so even a cell too small for
    // content is filled.
    canvas.FillRect(cell, value.nBack);
    // Rect takes top, left, bottom, right. The content keeps 2 pixels on the left, 3 on the right
    // and 1 at the bottom clear of the grid lines.
    Rect inside{cell.top, cell.left + 2, cell.bottom - 1, cell.right - 3};
    if (inside.empty()) return;
    canvas.Save();
    // Clipping to the cell keeps long text or a wide picture from spilling into the next column;
    // Restore undoes it.
    canvas.IntersectClip(cell);
    inside.left += value.nIndent;
    if (value.oBitmap) {
        int y = cell.top + (cell.height() - value.oBitmap->Height()) / 2;
        bool centred = value.nAlign == 2 && value.cText.empty();
        // A picture is centred across the cell only when it is centred and has no text; in a
        // 100-wide cell a 16-wide picture goes at left+42. Otherwise it sits at the indent, and
        // any text starts 3 pixels after it.
        int x = centred ? cell.left + (cell.width() - value.oBitmap->Width()) / 2 : inside.left;
        canvas.DrawImage(*value.oBitmap, x, y);
        inside.left = x + value.oBitmap->Width() + 3;
    }
    if (!value.cText.empty()) {
        canvas.SetBkMode(TRANSPARENT);
        canvas.SetTextColor(value.nFore);
        canvas.DrawText(value.cText, inside,
                        alignFlags(value.nAlign) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    canvas.Restore();
}

void TWBrowse::paintBand(Canvas& canvas, int nTop, bool lFooter) {
    for (const Placed& p : PlacedColumns()) {
        Rect cell{nTop, p.nLeft, nTop + nRowHeight(), p.nLeft + p.nWidth};
        BrowseCell band;
        band.cText = lFooter ? FooterText(p.nCol) : HeaderText(p.nCol);
        band.nFore = lFooter ? nClrFFoot : nClrForeHead;
        band.nBack = lFooter ? nClrBFoot : nClrBackHead;
        band.nAlign = ColumnAlign(p.nCol);
        paintCell(canvas, cell, band);
        // Footer cells, and all header cells in raised or classic style, get a raised edge instead
        // of grid lines.
        if (lFooter || nLineStyle == kLineRaised || lClassic)
            canvas.Edge(cell, kWhite, GetSysColor(COLOR_BTNSHADOW));
        else
            paintGrid(canvas, cell);
    }
}

void TWBrowse::paintRow(Canvas& canvas, int nRow, const std::vector<BrowseCell>& cells) {
    Rect area = dataArea();
    int height = nRowHeight();
    // nRow is the 1-based screen row: at a height of 20, row 3 starts 40 pixels below the data
    // area's top.
    int top = area.top + (nRow - 1) * height;
    bool first = true;
    for (const Placed& p : PlacedColumns()) {
        Rect cell{top, p.nLeft, top + height, p.nLeft + p.nWidth};
        auto index = static_cast<std::size_t>(p.nCol - 1);
        BrowseCell value = index < cells.size() ? cells[index] : BrowseCell{};
        // A column beyond the cells given is drawn blank with the row's pane colour.
        if (index >= cells.size()) value.nBack = alternates() ? GetPColor(nRow) : nClrPane;
        // The cursor picture goes only in the first placed column of the selected row, and only
        // while the selection shows.
        if (first && nRow == nRowPos && hBmpCursor && selectionLit()) value.oBitmap = hBmpCursor;
        first = false;
        paintCell(canvas, cell, value);
        paintGrid(canvas, cell);
    }
}

void TWBrowse::paintFiller(Canvas& canvas, int nFrom) {
    Rect area = dataArea();
    int height = nRowHeight();
    int top = area.top + (nFrom - 1) * height;
    // Filler that would start at or below the bottom draws nothing.
    if (top >= area.bottom) return;
    canvas.FillRect({top, area.left, area.bottom, area.right}, nClrPane);
    // Classic and raised styles get a plain pane with no blank cells.
    if (lClassic || nLineStyle == kLineRaised) return;
    // The loop runs while a row's top is above the bottom, so a partly visible last row is drawn
    // and clipped.
    for (int row = nFrom; area.top + (row - 1) * height < area.bottom; ++row) {
        int y = area.top + (row - 1) * height;
        for (const Placed& p : PlacedColumns()) {
            Rect cell{y, p.nLeft, y + height, p.nLeft + p.nWidth};
            canvas.FillRect(cell, alternates() ? GetPColor(row) : nClrPane);
            paintGrid(canvas, cell);
        }
    }
}

bool TWBrowse::HasRows() {
    // Rows exist only when skipping is set, when a known length is not zero, and, for a table
    // browse, when its table is not at end.
    return bSkip && (!bLogicLen || nLen > 0) && !(IsTableBrowse() && table_rows::AtEnd(cAlias));
}

void TWBrowse::paintRows(Canvas& canvas) {
    if (!HasRows()) {
        paintFiller(canvas, 1);
        return;
    }
    // Walk up to the first row shown; when fewer rows lie above, the selection moves up the screen.
    std::int64_t above = -Skip(-(nRowPos - 1));
    nRowPos = static_cast<int>(above + 1);
    int rows = nRowCount();
    int drawn = 0;
    for (int row = 1; row <= rows; ++row) {
        paintRow(canvas, row, RowCells(row, row == nRowPos));
        drawn = row;
        // No Skip follows the last row, so drawn is always the number of rows the current record
        // has moved past.
        if (row < rows && Skip(1) == 0) break;
    }
    // This steps back from the last row drawn to the selected one: after 10 rows drawn with
    // nRowPos 3, it calls Skip(-7).
    Skip(nRowPos - drawn);
    if (nLen > 0 && nLen < nRowPos) nRowPos = static_cast<int>(nLen);
    // Blank rows fill from just below the last row drawn.
    paintFiller(canvas, drawn + 1);
}

void TWBrowse::paintScrollBars(Canvas& canvas) {
    Rect inner = innerArea();
    Colour track = GetSysColor(COLOR_SCROLLBAR);
    if (nStyle & WS_VSCROLL) {
        // The vertical range is 1 to the length, with at least 1 for an empty browse. The bar is
        // drawn after Paint restores the clip, so it lies outside the inner area.
        std::int64_t max = std::max<std::int64_t>(1, nLen);
        std::int64_t pos = oVScroll ? oVScroll->nPos : 1;
        PaintScrollBar(canvas, vScrollRect(), true, 1, max, pos, track);
    }
    if (oHScroll || (nStyle & WS_HSCROLL))
        PaintScrollBar(canvas, {inner.bottom, inner.left, inner.bottom + kScrollSize, inner.right}, false, 1,
                       std::max(1, ColumnCount()), nColPos, track);
}

// Icon view: each row as its first picture with its first text below, left to right and down.
void TWBrowse::paintIcons(Canvas& canvas) {
    Rect inner = innerArea();
    canvas.FillRect(inner, nClrPane);
    if (!HasRows()) return;
    // A 300×200 area gives 4 across and 2 down, so 8 items.
    int across = std::max(1, inner.width() / kIconCell);
    int capacity = across * std::max(1, inner.height() / kIconCell);
    // The same walk up as paintRows: the selection moves up when fewer items lie before it.
    std::int64_t above = -Skip(-(nRowPos - 1));
    nRowPos = static_cast<int>(above + 1);
    int drawn = 0;
    for (int item = 1; item <= capacity; ++item) {
        auto cells = RowCells(item, item == nRowPos);
        // Item 6 with 4 across lands in row 1, column 1, so its box is 72 pixels down and 72
        // across.
        Rect box = Rect::fromSize(inner.top + (item - 1) / across * kIconCell,
                                  inner.left + (item - 1) % across * kIconCell, kIconCell, kIconCell);
        BrowseCell picture;
        BrowseCell text;
        // The picture is the first cell with a bitmap. The text is the first cell without one
        // whose text is not empty, or else the last cell without one.
        for (const BrowseCell& cell : cells) {
            if (cell.oBitmap && !picture.oBitmap) picture = cell;
            if (!cell.oBitmap && text.cText.empty()) text = cell;
        }
        // A row with no picture shows the browse's first bitmap, if it has any.
        if (!picture.oBitmap && !aBitmaps.empty()) picture.oBitmap = aBitmaps.front();
        if (picture.oBitmap)
            canvas.DrawImage(*picture.oBitmap, box.left + (kIconCell - picture.oBitmap->Width()) / 2,
                             box.top + 4);
        // The label is a band one row high at the bottom of the box, inset by 2.
        Rect label{box.bottom - nRowHeight() - 2, box.left + 2, box.bottom - 2, box.right - 2};
        text.nAlign = 2;
        // Only the selected item keeps its highlighted background, and only while the selection
        // shows; the others take the pane colour.
        if (item != nRowPos || !selectionLit()) text.nBack = nClrPane;
        paintCell(canvas, label, text);
        drawn = item;
        if (item < capacity && Skip(1) == 0) break;
    }
    // This returns to the selected row, as paintRows does.
    Skip(nRowPos - drawn);
}

void TWBrowse::Paint() {
    Canvas& canvas = *hDC;
    Rect client = GetCliRect();
    // The border is drawn before the clip so that it lands outside the inner area.
    if (nStyle & WS_BORDER) canvas.FrameRect(client, GetSysColor(COLOR_BTNSHADOW));
    canvas.Save();
    canvas.SelectFont(Font());
    canvas.IntersectClip(innerArea());
    if (lIconView) {
        paintIcons(canvas);
    } else {
        canvas.FillRect(innerArea(), nClrPane);
        paintBand(canvas, innerArea().top, false);
        paintRows(canvas);
        // The footer takes the last row height of the inner area.
        if (lFooting) paintBand(canvas, innerArea().bottom - nRowHeight(), true);
    }
    canvas.Restore();
    // The scroll bars are drawn after Restore, because they lie outside the inner-area clip.
    paintScrollBars(canvas);
}

}  // namespace kx::kit

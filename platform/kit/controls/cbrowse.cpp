/*
 * A cell browse whose columns are TColumn objects, with their widths kept in aColSizes.
 * PlacedColumns lays out the frozen columns and then the scrolled ones from nColPos until the area
 * is full. RowCells reads every column's value and turns each into text or a bitmap with its
 * colours and its lit state. HiliteCell is the one place that moves nCell and scrolls nColPos;
 * GoLeft, GoRight and mouse clicks all go through it. lEditCol lays a pop-up edit dialog exactly
 * over a cell.
 */
#include "platform/kit/controls/cbrowse.h"

#include <algorithm>

#include "platform/kit/binding.h"
#include "platform/kit/controls/browse_sources.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/user_message.h"

namespace kx::kit {
namespace {

// The cell browse's grey in the classic look.
constexpr Colour kClassicGrey = 12632256;

// A rectangle of a window's client area on the screen.
Rect onScreen(TWindow& window, const Rect& client) {
    // Adds the top-level window's position, its client origin and this window's place inside it.
    TWindow* top = window.TopLevel();
    Rect inTop = window.RectInTopLevel();
    Point origin = top->ClientOrigin();
    return client.offset(top->nLeft + origin.x + inTop.left, top->nTop + origin.y + inTop.top);
}

}  // namespace

TCBrowse::TCBrowse() {
    lTCB = true;
}

TColumn* TCBrowse::column(int nCol) const {
    // Columns are numbered from 1; any number outside 1 to the count gives nullptr.
    return nCol >= 1 && nCol <= ColumnCount() ? aColumns[static_cast<std::size_t>(nCol - 1)].get() : nullptr;
}

void TCBrowse::AddColumn(std::shared_ptr<TColumn> oColumn) {
    // A width of 0 or less means the heading's width plus 16, e.g. a 40-pixel heading gives 56.
    int width = oColumn->nWidth > 0 ? oColumn->nWidth : Font()->TextExtent(oColumn->cHeading).cx + 16;
    aColumns.push_back(std::move(oColumn));
    // Pads the earlier sizes with 80 so the new width lands at the new column's index. With sizes
    // [60], adding a third column gives [60, 80], then [60, 80, w].
    aColSizes.resize(aColumns.size() - 1, 80);
    aColSizes.push_back(width);
    if (oHScroll) oHScroll->SetRange(1, ColumnCount());
}

void TCBrowse::LoadLook() {
    TWBrowse::LoadLook();
    // Only the classic look changes the pane, the lines and the heading colours.
    if (!lClassic) return;
    nClrPane = kClassicGrey;
    nLineStyle = kLineRaised;
    nClrForeHead = 0;
    nClrBackHead = kClassicGrey;
}

std::string TCBrowse::HeaderText(int nCol) const {
    return column(nCol) ? column(nCol)->cHeading : std::string();
}

std::string TCBrowse::FooterText(int nCol) const {
    return column(nCol) ? column(nCol)->cFooting : std::string();
}

std::string TCBrowse::OrderTagOf(int nCol) const {
    return column(nCol) ? column(nCol)->cOrder : std::string();
}

int TCBrowse::ColumnAlign(int nCol) const {
    return column(nCol) ? column(nCol)->nAlign : 0;
}

void TCBrowse::SwapColumns(int nCol1, int nCol2) {
    int count = ColumnCount();
    // Out-of-range or equal numbers leave everything as it is.
    if (nCol1 < 1 || nCol2 < 1 || nCol1 > count || nCol2 > count || nCol1 == nCol2) return;
    auto a = static_cast<std::size_t>(nCol1 - 1), b = static_cast<std::size_t>(nCol2 - 1);
    std::swap(aColumns[a], aColumns[b]);
    // Padding the sizes to the column count keeps both swap indexes valid.
    aColSizes.resize(aColumns.size(), 80);
    std::swap(aColSizes[a], aColSizes[b]);
    // The selected cell follows its column.
    if (nCell == nCol1)
        nCell = nCol2;
    else if (nCell == nCol2)
        nCell = nCol1;
}

std::vector<TWBrowse::Placed> TCBrowse::PlacedColumns() {
    std::vector<Placed> placed;
    Rect area = innerArea();
    int x = area.left;
    int count = ColumnCount();
    int frozen = std::clamp(nFreeze, 0, count);
    auto place = [&](int col) {
        // The last column stretches to the right edge of the area. With an area of 0..300, widths
        // of 100 and three columns, column 1 frozen and nColPos 3: column 1 goes at 0 and column 3
        // at 100, with a width of 200.
        int width = col == count ? std::max(columnWidth(col), area.right - x) : columnWidth(col);
        placed.push_back({col, x, width});
        x += width;
    };
    // Placing stops once x reaches the right edge, so the last column placed may run past it.
    for (int col = 1; col <= frozen && x < area.right; ++col)
        place(col);
    for (int col = std::max(nColPos, frozen + 1); col <= count && x < area.right; ++col)
        place(col);
    return placed;
}

std::vector<BrowseCell> TCBrowse::RowCells(int nRow, bool lSelected) {
    std::vector<rt::Value> values;
    // The columns are read in one pass, inside the table's work area for a table browse, so each
    // Value reads the same row. A failing block gives nil.
    auto read = [&] {
        for (const auto& col : aColumns)
            values.push_back(guarded(
                "BDATA", [&] { return col->Value(); }, rt::Value()));
    };
    if (IsTableBrowse())
        table_rows::InArea(cAlias, read);
    else
        read();
    std::vector<BrowseCell> cells;
    bool lit = lSelected && selectionLit();
    for (int n = 1; n <= ColumnCount(); ++n) {
        const TColumn& col = *column(n);
        const rt::Value& value = values[static_cast<std::size_t>(n - 1)];
        BrowseCell cell;
        if (col.lBitmap) {
            // A number from 1 up picks an entry of aBitmaps; anything else leaves the cell without
            // a picture.
            auto index = value.isNumber() ? value.asInteger() : 0;
            if (index >= 1 && index <= static_cast<std::int64_t>(aBitmaps.size()))
                cell.oBitmap = aBitmaps[static_cast<std::size_t>(index - 1)];
        } else {
            cell.cText = guarded(
                "CPICTURE", [&] { return col.Text(value); }, std::string());
        }
        cell.nAlign = col.nAlign;
        // The colour blocks get the row and the column number; the browse's colours are used when
        // a block is missing or fails.
        cell.nFore = col.bClrFore ? guarded(
                                        "BCLRFORE", [&] { return col.bClrFore(nRow, n); }, nClrText)
                                  : nClrText;
        cell.nBack = col.bClrBack ? guarded(
                                        "BCLRBACK", [&] { return col.bClrBack(nRow, n); }, nClrPane)
                                  : nClrPane;
        // In cell mode the selected cell and the fixed-lit columns are lit; otherwise every column that is
        // not drawn in its own colours.
        bool litColumn = lCellBrw ? (n == nCell || col.lFixLite) : !col.lNoLite;
        if (lit && litColumn) {
            cell.nFore = nClrForeFocus;
            cell.nBack = selectionBack();
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

int TCBrowse::shownRightEdge(int nUpTo) {
    // A column that is not placed answers one past the area's right edge, so HiliteCell keeps
    // scrolling.
    for (const Placed& p : PlacedColumns())
        if (p.nCol == nUpTo) return p.nLeft + columnWidth(p.nCol);
    return innerArea().right + 1;
}

bool TCBrowse::HiliteCell(int nNewCell, std::optional<int> nColPixel) {
    int count = ColumnCount();
    if (count == 0) return false;
    int old = nCell;
    int target = nNewCell;
    if (nColPixel) {
        // A pixel outside every column gives 0, and nothing changes.
        target = nAtCol(*nColPixel);
        if (target == 0) return false;
    }
    target = std::clamp(target, 1, count);
    // Keeps the first scrolled column past the frozen ones.
    nColPos = std::max(nColPos, std::clamp(nFreeze, 0, count) + 1);
    if (target > nFreeze) {
        if (target < nColPos) nColPos = target;
        // Steps right until the target's right edge fits. Area right 300, widths 100, nothing
        // frozen, nColPos 1 and target 4: column 4 is not placed, so nColPos goes to 2; columns 2,
        // 3 and 4 then end at 300, and the loop stops.
        while (nColPos < target && shownRightEdge(target) > innerArea().right)
            ++nColPos;
    }
    nCell = target;
    for (const auto& col : aColumns)
        col->lNoLite = !col->lFixLite;
    column(nCell)->lNoLite = false;
    if (oHScroll) oHScroll->SetPos(nCell);
    TControl::Refresh();
    return nCell != old;
}

void TCBrowse::GoRight() {
    if (!lCellBrw) {
        TWBrowse::GoRight();
        return;
    }
    if (nCell >= ColumnCount()) return;
    int next = nCell + 1;
    // From the frozen columns the next cell is the first one shown after them.
    if (nCell <= nFreeze && next > nFreeze) next = std::max(next, nColPos);
    HiliteCell(next);
}

void TCBrowse::GoLeft() {
    if (!lCellBrw) {
        TWBrowse::GoLeft();
        return;
    }
    if (nCell <= 1) return;
    // Leaving the first shown column to the left scrolls back to the column before it (HiliteCell).
    HiliteCell(nCell - 1);
}

LResult TCBrowse::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    LResult result = TWBrowse::LButtonDown(nRow, nCol, nKeyFlags);
    // After the base class selects the row, the cell under x is selected only when the click falls
    // on a data row.
    if (lCellBrw && nWRow(nRow) > 0) HiliteCell(nCell, nCol);
    return result;
}

bool TCBrowse::lEditCol(int nCol, rt::Value& uValue, const std::string& cPicture, Predicate bValidEdit,
                        std::optional<Colour> nClrFore, std::optional<Colour> nClrBack,
                        const std::string& cMsgEdit, const std::string& cError) {
    // An empty browse or an unknown column edits nothing.
    if ((bLogicLen ? bLogicLen() : nLen) <= 0 || !column(nCol)) return false;
    if (uValue.isMemo()) {
        std::string text = uValue.string();
        if (!MemoEdit(text, column(nCol)->cHeading, TopLevel())) return false;
        uValue = rt::Value::memo(text);
        return true;
    }
    Rect cell = onScreen(*this, CellRect(nCol));
    // A pop-up dialog over the cell in screen coordinates, owned by the top-level window and using
    // the browse's font.
    auto editor = TDialog::NewInMemory(cell.top, cell.left, cell.bottom, cell.right, "", nullptr, true,
                                       WS_POPUP, TopLevel());
    editor->oFont = Font();
    // The edit works on a copy; uValue changes only when the edit is accepted.
    rt::Value edited = uValue;
    auto get = std::make_shared<TGet>();
    get->New(0, 0, SetGetBlock(edited), editor.get(), cell.width(), cell.height(), cPicture, bValidEdit,
             nClrFore ? nClrFore : nEClrFore, nClrBack ? nClrBack : nEClrBack, Font(), false, nullptr, true,
             cMsgEdit);
    // Without a border the field fills the cell exactly.
    get->nStyle &= ~WS_BORDER;
    bool accepted = false;
    // An invisible default button: Enter accepts once the valid action agrees, Escape cancels.
    auto accept = std::make_shared<TButton>();
    // A zero-sized default button placed just below the field; Enter reaches it through the
    // default style even though it is hidden.
    accept->New(
        cell.height(), 0, "", editor.get(),
        [&] {
            // Pending typing is assigned to edited before the check runs; the flag is cleared
            // whatever the result.
            if (get->lChanged) get->Assign();
            get->lChanged = false;
            if (bValidEdit && !bValidEdit()) {
                if (!cError.empty()) TellUser(cError);
                return;
            }
            accepted = true;
            editor->End(IDOK);
        },
        0, 0, 0, nullptr, true);
    accept->Hide();
    editor->Activate();
    // Activate returns when the editor ends, and only an accepted edit is copied back.
    if (accepted) uValue = edited;
    return accepted;
}

void TCBrowse::ListDataMembers(DataMembers& a) const {
    // Lists the base members first, then the cell browse's own.
    TWBrowse::ListDataMembers(a);
    a.AddObjects("aColumns", aColumns, "TCOLUMN");
    a.Add("lCellBrw", lCellBrw);
    a.Add("nCell", nCell);
    a.Add("nFreeze", nFreeze);
    a.Add("nEClrFore", nEClrFore);
    a.Add("nEClrBack", nEClrBack);
    a.Add("lLogicDrop", lLogicDrop);
}

}  // namespace kx::kit

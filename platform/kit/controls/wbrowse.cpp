/*
 * A grid browse that reaches its rows only through the callbacks bGoTop, bGoBottom, bSkip,
 * bLogicLen and bLine; SetAlias or SetArray chooses the array or table variant. Navigation moves
 * the source with Skip and then keeps the selection's screen row nRowPos (1-based), the
 * lHitTop/lHitBottom edge flags, the vertical scroll position and the typed search cSeek in step,
 * ending in changed(). Geometry helpers (innerArea, dataArea, PlacedColumns) map pixels to header,
 * rows and columns for hit testing. RowCells turns the current row into coloured cells. Mouse
 * input runs three drags (thumb, column width, column move) recorded in drag_, dragCol_ and
 * dragFrom_ from LButtonDown, through MouseMove, to LButtonUp.
 */
#include "platform/kit/controls/wbrowse.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/browse_sources.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/scroll_bar.h"
#include "platform/kit/font.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/numbers.h"

namespace kx::kit {
namespace {

constexpr int kScrollSize = 16;  // the width of a vertical bar, the height of a horizontal one
constexpr int kSizingSlack = 3;  // how near a column's right edge the header starts a width drag
constexpr int kDropMargin = 16;  // a column dropped this near the browse's right edge stays where it was
// Rows moved per wheel notch. Each row is a separate GoUp or GoDown call.
constexpr int kWheelRows = 3;

}  // namespace

std::string BrowseCellText(const rt::Value& value) {
    // Dates are formatted with rt::dtoc and logicals as .T. or .F.. Any type not listed here, such
    // as an empty value, shows as blank.
    switch (value.type()) {
        case rt::Type::String:
            return value.string();
        case rt::Type::Number:
            return rt::str(value);
        case rt::Type::Date:
            return rt::dtoc(value.dayNumber());
        case rt::Type::Logical:
            return value.asLogical() ? ".T." : ".F.";
        default:
            return "";
    }
}

// The bare throw rethrows the exception currently being handled, so this must be called from
// inside the catch block that caught e. Other exceptions become a runtime error carrying the
// operation name and e.what().
void TWBrowse::reportFailure(const char* cOperation, const std::exception& e) {
    if (dynamic_cast<const rt::UnhandledError*>(&e)) throw;
    rt::Error error = rt::standardError(rt::GenCode::Unsupported, 0, cOperation);
    error.description = e.what();
    error.subSystem = "KIT";
    rt::raise(std::move(error));
}

void BrowseScroll::SetRange(std::int64_t nNewMin, std::int64_t nNewMax) {
    nMin = nNewMin;
    // The maximum is never below the minimum (SetRange(1, 0) gives 1..1), and the current position
    // is clamped into the new range.
    nMax = std::max(nNewMin, nNewMax);
    SetPos(nPos);
}

void BrowseScroll::SetPos(std::int64_t nNewPos) {
    nPos = std::clamp(nNewPos, nMin, nMax);
}

TWBrowse::TWBrowse() : oVScroll(std::make_shared<BrowseScroll>()) {
    // Only the vertical scroll object is created here; oHScroll stays empty unless it is assigned
    // somewhere else.
    nClrPane = GetSysColor(COLOR_WINDOW);
}

TWBrowse& TWBrowse::New(int nRow, int nCol, int nNewWidth, int nNewHeight,
                        std::function<std::vector<rt::Value>()> bNewLine,
                        std::vector<std::string> aNewHeaders, std::vector<int> aNewColSizes, TWindow* oWnd,
                        const std::string& cNewField, rt::Value uVal1, rt::Value uVal2, Action bNewChange,
                        MouseAction bNewLDblClick, MouseAction bRClick, std::shared_ptr<TFont> oNewFont,
                        std::shared_ptr<TCursor> oNewCursor, std::optional<Colour> nClrFore,
                        std::optional<Colour> nClrBack, const std::string& cNewMsg, bool,
                        std::optional<std::string> cNewAlias, bool lPixel, Predicate bNewWhen, bool lDesign,
                        Predicate bNewValid, MouseAction bLClick) {
    // Unless lPixel is set, nRow and nCol are text cells. They are converted using the given font,
    // or else the owner's font, or else the default GUI font.
    if (!lPixel) {
        Point at = TextCellToPixels(nRow, nCol,
                                    *(oNewFont ? oNewFont
                                      : oWnd   ? oWnd->Font()
                                               : DefaultGuiFont()));
        nRow = at.y;
        nCol = at.x;
    }
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL);
    // lDesign is stored in lDrag.
    lDrag = lDesign;
    setUp({std::move(bNewLine), std::move(aNewHeaders), std::move(aNewColSizes), cNewField, std::move(uVal1),
           std::move(uVal2), std::move(bNewChange), std::move(bNewLDblClick), std::move(bRClick),
           std::move(oNewFont), std::move(oNewCursor), nClrFore, nClrBack, cNewMsg, std::move(cNewAlias),
           std::move(bNewWhen), std::move(bNewValid), std::move(bLClick)});
    return *this;
}

TWBrowse& TWBrowse::ReDefine(int nCtlId, std::function<std::vector<rt::Value>()> bNewLine, TWindow* oDlg,
                             std::vector<std::string> aNewHeaders, std::vector<int> aNewColSizes,
                             const std::string& cNewField, rt::Value uVal1, rt::Value uVal2,
                             Action bNewChange, MouseAction bNewLDblClick, MouseAction bRClick,
                             std::shared_ptr<TFont> oNewFont, std::shared_ptr<TCursor> oNewCursor,
                             std::optional<Colour> nClrFore, std::optional<Colour> nClrBack,
                             const std::string& cNewMsg, bool, std::optional<std::string> cNewAlias,
                             Predicate bNewWhen, Predicate bNewValid, MouseAction bLClick) {
    // Binds to an existing dialog control and adds only the tab-stop and vertical-bar styles to
    // its style.
    BindResource(nCtlId, oDlg);
    nStyle |= WS_TABSTOP | WS_VSCROLL;
    setUp({std::move(bNewLine), std::move(aNewHeaders), std::move(aNewColSizes), cNewField, std::move(uVal1),
           std::move(uVal2), std::move(bNewChange), std::move(bNewLDblClick), std::move(bRClick),
           std::move(oNewFont), std::move(oNewCursor), nClrFore, nClrBack, cNewMsg, std::move(cNewAlias),
           std::move(bNewWhen), std::move(bNewValid), std::move(bLClick)});
    return *this;
}

void TWBrowse::setUp(Clauses clauses) {
    bLine = std::move(clauses.bLine);
    aHeaders = std::move(clauses.aHeaders);
    aColSizes = std::move(clauses.aColSizes);
    cField = clauses.cField;
    uValue1 = std::move(clauses.uValue1);
    uValue2 = std::move(clauses.uValue2);
    bChange = std::move(clauses.bChange);
    bLDblClick = std::move(clauses.bLDblClick);
    bRClicked = std::move(clauses.bRClicked);
    bLClicked = std::move(clauses.bLClicked);
    oFont = std::move(clauses.oFont);
    oCursor = std::move(clauses.oCursor);
    cMsg = clauses.cMsg;
    bWhen = std::move(clauses.bWhen);
    bValid = std::move(clauses.bValid);
    // LoadLook overwrites every colour, including the nClrPane set by the constructor. The
    // explicit fore and back colours are applied afterwards so they win. SetAlias comes last, so
    // bGoTop runs with every clause already in place.
    LoadLook();
    if (clauses.nClrFore) nClrText = *clauses.nClrFore;
    if (clauses.nClrBack) nClrPane = *clauses.nClrBack;
    SetAlias(clauses.cAlias ? *clauses.cAlias : table_rows::CurrentAlias());
}

void TWBrowse::LoadLook() {
    ListLook look = CurrentListLook();
    lClassic = LookIsClassic();
    nLineStyle = look.nLineStyle;
    nClrLine = look.nClrLine;
    nClrForeHead = look.nClrForeHead;
    nClrBackHead = look.nClrBackHead;
    nClrText = look.nClrText;
    nClrPane = look.nClrPane;
    nClrTRow1 = look.nClrTRow1;
    nClrPRow1 = look.nClrPRow1;
    nClrTRow2 = look.nClrTRow2;
    nClrPRow2 = look.nClrPRow2;
    lAlterClr = look.lAlterClr;
    nHLine = look.nHLine;
    nClrBackFocus = look.nClrBackFocus;
    nClrForeFocus = look.nClrForeFocus;
    // The footer takes the header's colours.
    nClrFFoot = nClrForeHead;
    nClrBFoot = nClrBackHead;
}

unsigned TWBrowse::GetDlgCode(unsigned nKey) {
    // A tree takes Enter to open and close its branches.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (oTree && nKey == VK_RETURN ? DLGC_WANTALLKEYS : 0u);
}

void TWBrowse::SetArray(rt::Value aNewArray) {
    // Unlike SetAlias, this does not call bGoTop. It clears lineOrder_, so columns go back to the
    // order in which bLine returns them.
    cAlias = "ARRAY";
    aArray = std::move(aNewArray);
    nAt = 1;
    UseArrayRows(*this);
    lineOrder_.clear();
    nRowPos = 1;
    Refresh();
}

void TWBrowse::SetAlias(const std::string& cNewAlias) {
    cAlias = cNewAlias;
    if (cAlias == "ARRAY") {
        UseArrayRows(*this);
    } else if (!cAlias.empty()) {
        UseTableRows(*this);
    }
    nRowPos = 1;
    if (bGoTop) bGoTop();
    Refresh();
}

std::int64_t TWBrowse::Skip(std::int64_t nRows) {
    // Returns the number of rows actually moved, which is signed and may be fewer than asked.
    // Without bSkip it is always 0, which the Go methods treat as hitting an edge.
    return bSkip ? bSkip(nRows) : 0;
}

int TWBrowse::nRowHeight() {
    // Font height plus 1, plus nHLine when it is positive. The header row uses the same height.
    return Font()->Metrics().tmHeight + 1 + std::max(0, nHLine);
}

int TWBrowse::headerHeight() {
    return nRowHeight();
}

Rect TWBrowse::innerArea() {
    Rect r = GetCliRect();
    // Strips a 1-pixel border, then kScrollSize for each bar in use. For example, a 200-pixel-wide
    // client area with a border and a vertical bar leaves 182 pixels, from 1 to 183.
    if (nStyle & WS_BORDER) r = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
    if (nStyle & WS_VSCROLL) r.right -= kScrollSize;
    if (oHScroll || (nStyle & WS_HSCROLL)) r.bottom -= kScrollSize;
    // The clamps keep the width and height from going negative when the control is smaller than
    // its bars.
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    return r;
}

Rect TWBrowse::dataArea() {
    Rect r = innerArea();
    r.top = std::min(r.bottom, r.top + headerHeight());
    // The footer takes one row off the bottom when lFooting is set.
    if (lFooting) r.bottom = std::max(r.top, r.bottom - nRowHeight());
    return r;
}

int TWBrowse::nRowCount() {
    // Returns at least 1, so paging and the clamp in scrollAfterMove still work when no full row
    // fits.
    return std::max(1, dataArea().height() / std::max(1, nRowHeight()));
}

void TWBrowse::changed() {
    // The vertical range is 1 to nLen, and never empty. bChange then runs after every completed
    // move.
    if (oVScroll) oVScroll->SetRange(1, std::max<std::int64_t>(1, nLen));
    if (bChange) bChange();
}

// After the current row moved by nMoved: the selection moves on screen while it stays on it, else the rows
// scroll under it.
void TWBrowse::scrollAfterMove(std::int64_t nMoved) {
    std::int64_t to = nRowPos + nMoved;
    // The selection follows the move on screen until it hits the page edge; after that the rows
    // scroll under it. With 10 rows per page: at row 3, moving +1 gives row 4; at row 10, it stays
    // at 10.
    nRowPos = static_cast<int>(std::clamp<std::int64_t>(to, 1, nRowCount()));
    if (oVScroll) oVScroll->SetPos(oVScroll->nPos + nMoved);
    // Any move clears the typed search prefix. seekTyped saves and restores its own prefix around
    // this step.
    cSeek.clear();
    TControl::Refresh();
    changed();
}

void TWBrowse::GoDown() {
    // Once the source has reported the end, further Down presses do not query it again. The flag
    // is cleared by moving up, GoTop, GoBottom, BugUp, a seek, or a thumb drop.
    if (lHitBottom) return;
    std::int64_t moved = Skip(1);
    if (moved == 0) {
        lHitBottom = true;
        return;
    }
    lHitTop = false;
    scrollAfterMove(moved);
}

void TWBrowse::GoUp() {
    if (lHitTop) return;
    std::int64_t moved = Skip(-1);
    if (moved == 0) {
        lHitTop = true;
        return;
    }
    lHitBottom = false;
    scrollAfterMove(moved);
}

void TWBrowse::PageDown() {
    if (lHitBottom) return;
    int page = nRowCount();
    std::int64_t moved = Skip(page);
    if (moved == 0) {
        lHitBottom = true;
        return;
    }
    lHitTop = false;
    // A short page means the source ran out, so the bottom flag is set at once.
    lHitBottom = moved < page;
    // A whole page keeps the selection where it is on screen; the last rows bring it down to them.
    if (moved == page) {
        // nRowPos is left untouched, so the selection keeps its screen row while a whole page of
        // data passes under it.
        if (oVScroll) oVScroll->SetPos(oVScroll->nPos + moved);
        cSeek.clear();
        TControl::Refresh();
        changed();
    } else {
        scrollAfterMove(moved);
    }
}

void TWBrowse::PageUp() {
    if (lHitTop) return;
    int page = nRowCount();
    std::int64_t moved = Skip(-page);
    if (moved == 0) {
        lHitTop = true;
        return;
    }
    lHitBottom = false;
    lHitTop = -moved < page;
    if (-moved == page) {
        if (oVScroll) oVScroll->SetPos(oVScroll->nPos + moved);
        // After a full page up, there may be fewer rows above the new row than its screen row
        // needs, so settleRowPos pulls the selection up.
        settleRowPos();
        cSeek.clear();
        TControl::Refresh();
        changed();
    } else {
        scrollAfterMove(moved);
    }
}

// The selection cannot stand lower on screen than there are rows above it.
void TWBrowse::settleRowPos() {
    // Skips back up to nRowPos-1 rows, then forward by the same count actually moved, so the
    // source ends on the same row. For example, with nRowPos 5 and only 2 rows above, Skip(-4)
    // returns -2, so above is 2 and nRowPos becomes 3.
    std::int64_t above = -Skip(-(nRowPos - 1));
    Skip(above);
    nRowPos = static_cast<int>(above + 1);
}

void TWBrowse::GoTop() {
    if (bGoTop) bGoTop();
    nRowPos = 1;
    lHitTop = true;
    lHitBottom = false;
    // The thumb goes straight to the end of its range without a count of moved rows.
    if (oVScroll) oVScroll->SetPos(oVScroll->nMin);
    cSeek.clear();
    TControl::Refresh();
    changed();
}

void TWBrowse::GoBottom() {
    if (bGoBottom) bGoBottom();
    // The last row goes to the bottom of the page when there are rows enough above it.
    nRowPos = nRowCount();
    settleRowPos();
    lHitBottom = true;
    lHitTop = false;
    if (oVScroll) oVScroll->SetPos(oVScroll->nMax);
    cSeek.clear();
    TControl::Refresh();
    changed();
}

void TWBrowse::GoLeft() {
    // nColPos is the first column on screen (PlacedColumns starts there), so Left and Right scroll
    // by whole columns.
    if (nColPos <= 1) return;
    --nColPos;
    if (oHScroll) oHScroll->SetPos(nColPos);
    TControl::Refresh();
}

void TWBrowse::GoRight() {
    if (nColPos >= ColumnCount()) return;
    ++nColPos;
    if (oHScroll) oHScroll->SetPos(nColPos);
    TControl::Refresh();
}

void TWBrowse::Refresh(bool lComplete) {
    if (lComplete) {
        // Only a complete refresh asks bLogicLen again. A negative count is read as 0, and a
        // missing callback gives 0.
        nLen = bLogicLen ? std::max<std::int64_t>(0, bLogicLen()) : 0;
        if (oVScroll) oVScroll->SetRange(1, std::max<std::int64_t>(1, nLen));
        if (oHScroll) oHScroll->SetRange(1, std::max(1, ColumnCount()));
    }
    TControl::Refresh();
}

void TWBrowse::BugUp() {
    // The next row takes the place of one that went away; after the last, the last row.
    if (IsTableBrowse() && table_rows::RowGone(cAlias) && Skip(1) == 0 && bGoBottom) bGoBottom();
    nLen = bLogicLen ? std::max<std::int64_t>(0, bLogicLen()) : 0;
    // The selection cannot sit lower on screen than there are rows. With 3 rows left and nRowPos
    // 7, it becomes 3.
    if (nLen > 0 && nLen < nRowPos) nRowPos = static_cast<int>(nLen);
    lHitTop = lHitBottom = false;
    settleRowPos();
    // Refresh(false) repaints without calling bLogicLen a second time.
    Refresh(false);
}

void TWBrowse::DrawLine(int nRow) {
    // An nRow of 0 or less means the selected row. Only that row's strip, clipped to the data
    // area, is invalidated.
    int row = nRow > 0 ? nRow : nRowPos;
    Rect area = dataArea();
    int top = area.top + (row - 1) * nRowHeight();
    RefreshRect({top, area.left, std::min(area.bottom, top + nRowHeight()), area.right});
}

void TWBrowse::DrawSelect() {
    DrawLine(nRowPos);
}

Colour TWBrowse::GetPColor(int nRow) const {
    // With alternating colours, odd rows (1, 3, …) use the row-1 colours and even rows use the
    // row-2 colours. Without them, every row uses row 1.
    return !lAlterClr || nRow % 2 ? nClrPRow1 : nClrPRow2;
}

Colour TWBrowse::GetTColor(int nRow) const {
    return !lAlterClr || nRow % 2 ? nClrTRow1 : nClrTRow2;
}

int TWBrowse::ColumnCount() const {
    // The column count is the longer of the header and size lists. A tree browse always has at
    // least one column.
    return std::max({static_cast<int>(aHeaders.size()), static_cast<int>(aColSizes.size()), oTree ? 1 : 0});
}

std::string TWBrowse::HeaderText(int nCol) const {
    return nCol >= 1 && nCol <= static_cast<int>(aHeaders.size())
               ? aHeaders[static_cast<std::size_t>(nCol - 1)]
               : std::string();
}

std::string TWBrowse::FooterText(int nCol) const {
    return nCol >= 1 && nCol <= static_cast<int>(aFooters.size())
               ? aFooters[static_cast<std::size_t>(nCol - 1)]
               : std::string();
}

std::string TWBrowse::OrderTagOf(int) const {
    return "";
}

int TWBrowse::ColumnAlign(int nCol) const {
    auto index = static_cast<std::size_t>(nCol - 1);
    // Returns 1 when aJustify marks the column, otherwise 0, including for columns beyond the
    // list.
    return nCol >= 1 && index < aJustify.size() && aJustify[index] ? 1 : 0;
}

int TWBrowse::columnWidth(int nCol) const {
    // A column without a size entry is 80 pixels wide; a negative size counts as 0.
    if (nCol >= 1 && nCol <= static_cast<int>(aColSizes.size()))
        return std::max(0, aColSizes[static_cast<std::size_t>(nCol - 1)]);
    return 80;
}

void TWBrowse::SwapColumns(int nCol1, int nCol2) {
    int count = ColumnCount();
    if (nCol1 < 1 || nCol2 < 1 || nCol1 > count || nCol2 > count || nCol1 == nCol2) return;
    // lineOrder_ is first filled as the identity, so each display column maps to its index in the
    // bLine values. With 3 columns, swapping 1 and 3 gives {2, 1, 0}.
    if (lineOrder_.size() < static_cast<std::size_t>(count)) {
        for (int n = static_cast<int>(lineOrder_.size()); n < count; ++n)
            lineOrder_.push_back(n);
    }
    auto a = static_cast<std::size_t>(nCol1 - 1), b = static_cast<std::size_t>(nCol2 - 1);
    // Each per-column list is swapped only when it is long enough to hold both positions.
    auto swapIn = [a, b](auto& list) {
        if (list.size() > std::max(a, b)) std::swap(list[a], list[b]);
    };
    swapIn(lineOrder_);
    swapIn(aHeaders);
    swapIn(aColSizes);
    swapIn(aActions);
    swapIn(aFooters);
    if (aJustify.size() > std::max(a, b)) {
        bool first = aJustify[a];
        aJustify[a] = aJustify[b];
        aJustify[b] = first;
    }
}

std::vector<TWBrowse::Placed> TWBrowse::PlacedColumns() {
    std::vector<Placed> placed;
    Rect area = innerArea();
    int x = area.left;
    int count = ColumnCount();
    // Columns are laid out from nColPos until one reaches the right edge, so a partly visible
    // column is still included.
    for (int col = std::max(1, nColPos); col <= count && x < area.right; ++col) {
        // The last column stretches to fill the rest. In a 300-pixel area with widths 100 and 80,
        // column 2 starts at 100 and is 200 wide.
        int width = col == count ? std::max(columnWidth(col), area.right - x) : columnWidth(col);
        placed.push_back({col, x, width});
        x += width;
    }
    return placed;
}

bool TWBrowse::selectionLit() const {
    // lNoLiteBar hides the selection bar entirely. Without focus, the bar still shows unless
    // lNoGrayBar is set.
    return !lNoLiteBar && (lFocused || !lNoGrayBar);
}

Colour TWBrowse::selectionBack() const {
    // Without focus, the selection background is always grey, whatever the focus colour is set to.
    return lFocused ? nClrBackFocus : 0x808080;
}

std::vector<BrowseCell> TWBrowse::RowCells(int nRow, bool lSelected) {
    if (oTree) return treeCells(nRow, lSelected);
    std::vector<rt::Value> values;
    auto read = [&] {
        // If bLine fails, guarded is given an empty vector as its fallback. For a table browse the
        // read runs through table_rows::InArea for the browse's alias.
        if (bLine) values = guarded("BLINE", bLine, std::vector<rt::Value>{});
    };
    if (IsTableBrowse())
        table_rows::InArea(cAlias, read);
    else
        read();
    std::vector<BrowseCell> cells;
    // A line with more values than columns still gets one cell for each value.
    int count = std::max(ColumnCount(), static_cast<int>(values.size()));
    for (int col = 1; col <= count; ++col) {
        auto index = static_cast<std::size_t>(col - 1);
        // lineOrder_ maps each display column to its value index. Columns past the end of the map
        // read their own index.
        std::size_t from = index < lineOrder_.size() ? static_cast<std::size_t>(lineOrder_[index]) : index;
        BrowseCell cell;
        const rt::Value value = from < values.size() ? values[from] : rt::Value();
        // A number is used only as a 1-based index into aBitmaps and is never shown as text. A
        // number outside the list leaves the cell empty.
        if (value.isNumber()) {
            auto n = value.asInteger();
            if (n >= 1 && n <= static_cast<std::int64_t>(aBitmaps.size()))
                cell.oBitmap = aBitmaps[static_cast<std::size_t>(n - 1)];
        } else {
            cell.cText = BrowseCellText(value);
        }
        cell.nAlign = ColumnAlign(col);
        if (lSelected && selectionLit()) {
            cell.nFore = nClrForeFocus;
            cell.nBack = selectionBack();
        } else {
            Colour fore = alternates() ? GetTColor(nRow) : nClrText;
            Colour back = alternates() ? GetPColor(nRow) : nClrPane;
            // The per-cell colour callbacks override the row colours, with the row colour as the
            // fallback.
            cell.nFore = bClrText ? guarded(
                                        "NCLRTEXT", [&] { return bClrText(nRow, col); }, fore)
                                  : fore;
            cell.nBack = bClrPane ? guarded(
                                        "NCLRPANE", [&] { return bClrPane(nRow, col); }, back)
                                  : back;
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

int TWBrowse::nWRow(int nY) {
    Rect inner = innerArea();
    // Returns -1 outside the inner area and in the footer, 0 on the header, and otherwise a
    // 1-based screen row. With inner.top 1 and a 17-pixel header and rows, y=40 falls in row 1 +
    // (40-18)/17 = 2.
    if (nY < inner.top || nY >= inner.bottom) return -1;
    if (nY < inner.top + headerHeight()) return 0;
    Rect area = dataArea();
    if (nY >= area.bottom) return -1;
    return 1 + (nY - area.top) / std::max(1, nRowHeight());
}

int TWBrowse::nAtCol(int nX) {
    for (const Placed& p : PlacedColumns())
        if (nX >= p.nLeft && nX < p.nLeft + p.nWidth) return p.nCol;
    // Returns 0 when x falls between or beyond the shown columns.
    return 0;
}

Rect TWBrowse::SelectedRowRect() {
    Rect area = dataArea();
    int top = area.top + (nRowPos - 1) * nRowHeight();
    return {top, area.left, top + nRowHeight(), area.right};
}

Rect TWBrowse::CellRect(int nCol) {
    Rect row = SelectedRowRect();
    for (const Placed& p : PlacedColumns())
        if (p.nCol == nCol) return {row.top, p.nLeft, row.bottom, p.nLeft + p.nWidth};
    // A column that is not on screen gives a zero-width rectangle at the row's left edge.
    return {row.top, row.left, row.bottom, row.left};
}

void TWBrowse::SetOrder(int nCol) {
    // As written here, OrderTagOf returns an empty tag for every column, which makes SetOrder
    // return before touching the table.
    std::string tag = OrderTagOf(nCol);
    if (tag.empty() || !IsTableBrowse()) return;
    table_rows::SetOrder(cAlias, tag);
    Refresh();
    changed();
}

void TWBrowse::SelFont() {
    FontChoice current{Font()->Desc(), nClrText};
    if (auto chosen = ChooseFont(current)) {
        SetFont(TFont::FromDesc(chosen->font));
        Refresh();
    }
    // Focus returns to the browse whether or not a font was chosen.
    SetFocus();
}

void TWBrowse::seekTyped() {
    if (!IsTableBrowse()) return;
    // Backspacing away the last character sends the browse to the top.
    if (cSeek.empty()) {
        GoTop();
        return;
    }
    table_rows::SoftSeek(cAlias, rt::Value::string(cSeek));
    // The typed text is saved and restored around the refresh, so a move made by bChange during
    // changed() cannot drop it.
    std::string typed = cSeek;
    lHitTop = lHitBottom = false;
    settleRowPos();
    TControl::Refresh();
    changed();
    cSeek = typed;
}

LResult TWBrowse::KeyDown(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    switch (nKey) {
        case VK_UP:
            GoUp();
            return 0;
        case VK_DOWN:
            GoDown();
            return 0;
        case VK_PRIOR:
            PageUp();
            return 0;
        case VK_NEXT:
            PageDown();
            return 0;
        case VK_HOME:
            GoTop();
            return 0;
        case VK_END:
            GoBottom();
            return 0;
        case VK_LEFT:
            GoLeft();
            return 0;
        case VK_RIGHT:
            GoRight();
            return 0;
        case VK_RETURN:
            // Enter is handled only in tree mode. Otherwise it stays unhandled for the dialog.
            if (!oTree) return std::nullopt;
            ToggleItem();
            return 0;
        default:
            return std::nullopt;
    }
}

LResult TWBrowse::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;
    // In tree mode, only + on a closed item or - on an open one does anything, and every character
    // is consumed.
    if (oTree) {
        TTreeItem* item = GetTreeItem();
        if (item && ((nKey == '+' && !item->lOpened) || (nKey == '-' && item->lOpened))) ToggleItem(item);
        return 0;
    }
    if (nKey == VK_BACK) {
        if (cSeek.empty()) return 0;
        cSeek.pop_back();
        seekTyped();
        return 0;
    }
    // Printable codes from space to 255 extend the prefix, and each key seeks at once.
    if (nKey >= 32 && nKey < 256) {
        cSeek += static_cast<char>(nKey);
        seekTyped();
    }
    return 0;
}

Rect TWBrowse::vScrollRect() {
    Rect inner = innerArea();
    // The bar sits in the kScrollSize strip that innerArea reserved on the right.
    return {inner.top, inner.right, inner.bottom, inner.right + kScrollSize};
}

bool TWBrowse::vScrollClick(int nRow, int nCol) {
    if (!(nStyle & WS_VSCROLL)) return false;
    Rect bar = vScrollRect();
    if (!bar.contains({nCol, nRow})) return false;
    std::int64_t max = std::max<std::int64_t>(1, nLen);
    // The thumb is computed over the range 1 to nLen.
    Rect thumb = ScrollBarThumb(bar, true, 1, max, oVScroll ? oVScroll->nPos : 1);
    int length = bar.height();
    int along = nRow - bar.top;
    if (oVScroll && thumb.contains({nCol, nRow})) {
        drag_ = Drag::Thumb;
        dragFrom_ = static_cast<int>(oVScroll->nPos);
        dragCol_ = (thumb.top + thumb.bottom) / 2 - nRow;  // the grip's offset from the thumb's middle
    } else if (along < kScrollSize) {
        GoUp();
    } else if (along >= length - kScrollSize) {
        GoDown();
    } else if (nRow < thumb.top) {
        PageUp();
    } else {
        PageDown();
    }
    return true;
}

// The thumb follows the mouse; the rows follow when it is let go.
void TWBrowse::thumbDragged(int nRow) {
    Rect bar = vScrollRect();
    std::int64_t max = std::max<std::int64_t>(1, nLen);
    // Adding the grip offset keeps the thumb's middle at the same distance from the mouse as when
    // it was grabbed.
    oVScroll->nPos = ScrollBarPosAt(bar, true, 1, max, nRow + dragCol_ - bar.top);
    TControl::Refresh();
}

// A thumb let go at the top or the bottom goes there; elsewhere the browse skips as many rows as the thumb
// moved. A very long list counts nothing, so its thumb stands for no row: it moves a page that way.
void TWBrowse::thumbDropped(int nRow) {
    thumbDragged(nRow);
    // Takes the dropped position and puts the thumb back at its start. The navigation below then
    // moves the thumb by the rows actually skipped; for example, a thumb moved from 10 to 40 means
    // Skip(30).
    std::int64_t target = std::exchange(oVScroll->nPos, dragFrom_);
    if (target == oVScroll->nMin) return GoTop();
    if (target == oVScroll->nMax) return GoBottom();
    if (target == dragFrom_) return TControl::Refresh();
    // At kHugeLen or beyond, the drop moves one page in the drag's direction instead of skipping
    // by the thumb distance.
    if (nLen >= kHugeLen) return target > dragFrom_ ? PageDown() : PageUp();
    std::int64_t moved = Skip(target - dragFrom_);
    lHitTop = lHitBottom = false;
    scrollAfterMove(moved);
}

LResult TWBrowse::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (vScrollClick(nRow, nCol)) return 0;
    int row = nWRow(nRow);
    if (row == 0) {
        // Header clicks do nothing unless lMChange is set.
        if (!lMChange) return 0;
        for (const Placed& p : PlacedColumns())
            if (std::abs(nCol - (p.nLeft + p.nWidth)) <= kSizingSlack && p.nCol < ColumnCount()) {
                drag_ = Drag::Width;
                dragCol_ = p.nCol;
                dragFrom_ = p.nLeft;
                return 0;
            }
        // Anywhere else on a header column starts a column move, remembering the press's x for the
        // click test on release.
        int col = nAtCol(nCol);
        if (col > 0) {
            drag_ = Drag::Column;
            dragCol_ = col;
            dragFrom_ = nCol;
        }
        return 0;
    }
    if (row > 0) {
        // A click below the last row stays on the last row.
        std::int64_t moved = Skip(row - nRowPos);
        if (moved != 0) {
            lHitTop = lHitBottom = false;
            scrollAfterMove(moved);
        }
        // In tree mode, any row click also opens or closes the item.
        if (oTree) ToggleItem();
        if (bLClicked) bLClicked(nRow, nCol, nKeyFlags);
    }
    return 0;
}

LResult TWBrowse::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    if (drag_ == Drag::Thumb) {
        thumbDragged(nRow);
        return 0;
    }
    if (drag_ == Drag::Width) {
        // Columns without a size entry are first padded to the 80-pixel default. The width is the
        // mouse x less the column's left edge, and never less than 1.
        aColSizes.resize(std::max(aColSizes.size(), static_cast<std::size_t>(dragCol_)), 80);
        aColSizes[static_cast<std::size_t>(dragCol_ - 1)] = std::max(1, nCol - dragFrom_);
        TControl::Refresh();
        return 0;
    }
    return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

LResult TWBrowse::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    // The drag state is cleared before the release is handled.
    Drag was = std::exchange(drag_, Drag::None);
    if (was == Drag::Thumb) {
        thumbDropped(nRow);
        return 0;
    }
    if (was == Drag::Width) {
        MouseMove(nRow, nCol, nKeyFlags);
        return 0;
    }
    if (was == Drag::Column) {
        int target = nWRow(nRow) == 0 ? nAtCol(nCol) : 0;
        // A move is dropped on another header column, unless the release is within kDropMargin of
        // the right edge.
        if (target > 0 && target != dragCol_ && nCol < innerArea().right - kDropMargin) {
            SwapColumns(dragCol_, target);
            TControl::Refresh();
        } else if (target == dragCol_ && std::abs(nCol - dragFrom_) <= kSizingSlack) {
            auto index = static_cast<std::size_t>(dragCol_ - 1);
            if (index < aActions.size() && aActions[index]) aActions[index]();
        }
        return 0;
    }
    return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

LResult TWBrowse::LDblClick(int nRow, int nCol, unsigned nKeyFlags) {
    int row = nWRow(nRow);
    if (row == 0) {
        // A double click on the header asks for the clicked column's order.
        SetOrder(nAtCol(nCol));
        return 0;
    }
    if (row > 0 && bLDblClick) bLDblClick(nRow, nCol, nKeyFlags);
    return 0;
}

LResult TWBrowse::RButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (bRClicked) bRClicked(nRow, nCol, nKeyFlags);
    return 0;
}

LResult TWBrowse::MouseWheel(unsigned, int nDelta, int, int) {
    // Partial notches are dropped. Each whole notch is three single-row steps, so bChange runs
    // once per row.
    int notches = nDelta / WHEEL_DELTA;
    for (int n = 0; n < std::abs(notches) * kWheelRows; ++n)
        if (notches > 0)
            GoUp();
        else
            GoDown();
    return 0;
}

LResult TWBrowse::GotFocus() {
    lFocused = true;
    // Only the selected row is repainted, since its colours depend on lFocused.
    DrawSelect();
    return TControl::GotFocus();
}

LResult TWBrowse::LostFocus() {
    lFocused = false;
    DrawSelect();
    return TControl::LostFocus();
}

void TWBrowse::ListDataMembers(DataMembers& a) const {
    // Lists the browse's members by name after the base control's members. Images, the tree and
    // the scroll bars are added as objects with their class tags.
    TControl::ListDataMembers(a);
    a.Add("cAlias", cAlias);
    a.Add("cField", cField);
    a.Add("uValue1", uValue1);
    a.Add("uValue2", uValue2);
    a.Add("bGoTop", bGoTop);
    a.Add("bGoBottom", bGoBottom);
    a.Add("bSkip", bSkip);
    a.Add("bLogicLen", bLogicLen);
    a.Add("bLine", bLine);
    a.Add("aArray", aArray);
    a.Add("nAt", nAt);
    a.Add("nLen", nLen);
    a.Add("nRowPos", nRowPos);
    a.Add("lHitTop", lHitTop);
    a.Add("lHitBottom", lHitBottom);
    a.Add("aHeaders", aHeaders);
    a.Add("aColSizes", aColSizes);
    a.Add("aJustify", aJustify);
    a.Add("aActions", aActions);
    a.Add("aFooters", aFooters);
    a.Add("nColPos", nColPos);
    a.AddObjects("aBitmaps", aBitmaps, "IMAGE");
    a.Add("lIconView", lIconView);
    a.Add("lMChange", lMChange);
    a.Add("nLineStyle", nLineStyle);
    a.Add("nClrLine", nClrLine);
    a.Add("nClrForeHead", nClrForeHead);
    a.Add("nClrBackHead", nClrBackHead);
    a.Add("nClrForeFocus", nClrForeFocus);
    a.Add("nClrBackFocus", nClrBackFocus);
    a.Add("nClrFFoot", nClrFFoot);
    a.Add("nClrBFoot", nClrBFoot);
    a.Add("nClrTRow1", nClrTRow1);
    a.Add("nClrPRow1", nClrPRow1);
    a.Add("nClrTRow2", nClrTRow2);
    a.Add("nClrPRow2", nClrPRow2);
    a.Add("nHLine", nHLine);
    a.Add("lAlterClr", lAlterClr);
    a.Add("lClassic", lClassic);
    a.Add("lFooting", lFooting);
    a.Add("bClrText", bClrText);
    a.Add("bClrPane", bClrPane);
    a.AddObject("hBmpCursor", hBmpCursor, "IMAGE");
    a.Add("lNoLiteBar", lNoLiteBar);
    a.Add("lNoGrayBar", lNoGrayBar);
    a.Add("lFocused", lFocused);
    a.Add("lTCB", lTCB);
    a.Add("cSeek", cSeek);
    a.AddObject("oTree", oTree, "TTREE");
    a.Add("bChange", bChange);
    a.AddObject("oVScroll", oVScroll, "TSCROLLBAR");
    a.AddObject("oHScroll", oHScroll, "TSCROLLBAR");
}

}  // namespace kx::kit

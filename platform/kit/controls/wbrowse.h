#pragma once
// TWBrowse: the list browse ("TWBrowse"). Rows come through five actions: go to the top, go to the bottom,
// skip n rows (answering the rows moved), the number of rows, and the cells of the current row. A browse over
// a table alias gets actions that work in that alias's work area through the functions the engine registers
// in the run time (browse_sources.h), one over an array ("ARRAY") walks nAt, one over neither shows nothing
// until the caller gives its own. The browse keeps the current row selected at screen row nRowPos; painting
// walks from the first row shown and comes back. nLen (from bLogicLen, asked on Refresh, never while paging)
// sizes the vertical scroll bar; kHugeLen means "very long": the bar is scaled and nothing is counted.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/control.h"
#include "platform/kit/look.h"
#include "platform/rt/value.h"

namespace kx::kit {

class Image;
class TCursor;
class TFont;
class TTree;
class TTreeItem;

// A cell's colour computed from its row (1 = the first data row on screen) and column number.
using CellColour = std::function<Colour(int nRow, int nCol)>;

// A value as a cell shows it: texts as they are, numbers by Str, dates in the date format, logicals .T./.F.
std::string BrowseCellText(const rt::Value& value);

// A scroll bar drawn inside the browse (a browse's bars are not windows of their own).
struct BrowseScroll {
    std::int64_t nMin = 1;
    std::int64_t nMax = 1;
    std::int64_t nPos = 1;
    void SetRange(std::int64_t nNewMin, std::int64_t nNewMax);
    void SetPos(std::int64_t nNewPos);
    void GoUp() { SetPos(nPos - 1); }
    void GoDown() { SetPos(nPos + 1); }
};

// What one cell shows.
struct BrowseCell {
    std::string cText;               // CP1252
    std::shared_ptr<Image> oBitmap;  // a picture instead of the text
    Colour nFore = 0;
    Colour nBack = 0;
    int nAlign = 0;   // 0 left, 1 right, 2 centre
    int nIndent = 0;  // pixels before the picture and the text (tree levels)
};

class TWBrowse : public TControl {
  public:
    static constexpr std::int64_t kHugeLen = 100000000;

    TWBrowse();

    // The rows.
    std::string cAlias;  // a table alias, "ARRAY", or "" (neither, or detached)
    std::string cField;  // a range key for subclasses that limit the rows
    rt::Value uValue1;
    rt::Value uValue2;
    Action bGoTop;
    Action bGoBottom;
    std::function<std::int64_t(std::int64_t nRows)> bSkip;
    std::function<std::int64_t()> bLogicLen;
    std::function<std::vector<rt::Value>()> bLine;
    rt::Value aArray;      // the rows of an "ARRAY" browse
    std::int64_t nAt = 1;  // the current row of an "ARRAY" browse
    std::int64_t nLen = 0;
    int nRowPos = 1;  // the selected row on screen, 1 = the first data row
    bool lHitTop = false;
    bool lHitBottom = false;

    // The columns, in display order. A numeric cell is a picture: aBitmaps[n].
    std::vector<std::string> aHeaders;
    std::vector<int> aColSizes;
    std::vector<bool> aJustify;    // true: right-aligned
    std::vector<Action> aActions;  // header click actions
    std::vector<std::string> aFooters;
    int nColPos = 1;  // the first (unfrozen) column shown
    std::vector<std::shared_ptr<Image>> aBitmaps;
    bool lIconView = false;
    bool lMChange = true;  // columns may be moved and sized with the mouse

    // The look (loaded from the look hook by LoadLook).
    int nLineStyle = kLineSolid;
    Colour nClrLine = 0;
    Colour nClrForeHead = 0;
    Colour nClrBackHead = 0;
    Colour nClrForeFocus = 0;
    Colour nClrBackFocus = 0;
    Colour nClrFFoot = 0;
    Colour nClrBFoot = 0;
    Colour nClrTRow1 = 0;
    Colour nClrPRow1 = 0;
    Colour nClrTRow2 = 0;
    Colour nClrPRow2 = 0;
    int nHLine = 0;
    bool lAlterClr = false;
    bool lClassic = false;
    bool lFooting = false;
    CellColour bClrText;  // when set, the text colour of every cell instead of nClrText
    CellColour bClrPane;  // when set, the background of every cell instead of nClrPane
    std::shared_ptr<Image> hBmpCursor;
    bool lNoLiteBar = false;  // no selection bar
    bool lNoGrayBar = false;  // no grey bar while the browse has no focus
    bool lFocused = false;
    bool lTCB = false;  // a cell browse or a descendant of one
    std::string cSeek;  // what incremental seek has typed so far

    std::shared_ptr<TTree> oTree;  // a tree shown in the browse (browse_tree.h)
    Action bChange;                // the selected row changed
    std::shared_ptr<BrowseScroll> oVScroll;
    std::shared_ptr<BrowseScroll> oHScroll;

    // @ nRow, nCol LISTBOX ... FIELDS with every clause, by position (pixels when lPixel, else text rows and
    // columns of the font). cAlias "ARRAY" browses the array set with SetArray; "" browses the current
    // work area's alias when one is open (the class library's default), else nothing.
    TWBrowse& New(int nRow, int nCol, int nWidth, int nHeight, std::function<std::vector<rt::Value>()> bLine,
                  std::vector<std::string> aHeaders, std::vector<int> aColSizes, TWindow* oWnd,
                  const std::string& cField = "", rt::Value uVal1 = {}, rt::Value uVal2 = {},
                  Action bChange = nullptr, MouseAction bLDblClick = nullptr, MouseAction bRClick = nullptr,
                  std::shared_ptr<TFont> oFont = nullptr, std::shared_ptr<TCursor> oCursor = nullptr,
                  std::optional<Colour> nClrFore = std::nullopt,
                  std::optional<Colour> nClrBack = std::nullopt, const std::string& cMsg = "",
                  bool lUpdate = false, std::optional<std::string> cAlias = {}, bool lPixel = true,
                  Predicate bWhen = nullptr, bool lDesign = false, Predicate bValid = nullptr,
                  MouseAction bLClick = nullptr);
    // REDEFINE LISTBOX ... FIELDS with every clause, by position.
    TWBrowse& ReDefine(int nId, std::function<std::vector<rt::Value>()> bLine, TWindow* oDlg,
                       std::vector<std::string> aHeaders = {}, std::vector<int> aColSizes = {},
                       const std::string& cField = "", rt::Value uVal1 = {}, rt::Value uVal2 = {},
                       Action bChange = nullptr, MouseAction bLDblClick = nullptr,
                       MouseAction bRClick = nullptr, std::shared_ptr<TFont> oFont = nullptr,
                       std::shared_ptr<TCursor> oCursor = nullptr,
                       std::optional<Colour> nClrFore = std::nullopt,
                       std::optional<Colour> nClrBack = std::nullopt, const std::string& cMsg = "",
                       bool lUpdate = false, std::optional<std::string> cAlias = {},
                       Predicate bWhen = nullptr, Predicate bValid = nullptr, MouseAction bLClick = nullptr);

    std::string ClassName() const override { return "TWBROWSE"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TWBROWSE"; }
    void TakeResourceItem(const DialogItem&) override {}
    unsigned GetDlgCode(unsigned nKey) override;

    // Rows.
    bool IsTableBrowse() const { return !cAlias.empty() && cAlias != "ARRAY"; }
    void SetArray(rt::Value aNewArray);
    // Browses the table of an alias (its work area's current order).
    void SetAlias(const std::string& cNewAlias);
    // Shows a tree's open items, one row each; the selected item, nullptr when none.
    void SetTree(std::shared_ptr<TTree> oNewTree);
    TTreeItem* GetTreeItem();
    // Opens a closed branch or closes an open one (the selected item when none is given) and repaints.
    void ToggleItem(TTreeItem* oItem = nullptr);
    std::int64_t Skip(std::int64_t nRows);
    int nRowCount();
    void GoUp();
    void GoDown();
    void PageUp();
    void PageDown();
    void GoTop();
    void GoBottom();
    virtual void GoLeft();
    virtual void GoRight();
    // Counts the rows again (bLogicLen) and repaints.
    void Refresh(bool lComplete = true);
    // After the current row went away (deleted, out of the order): stands on a row that exists, counts the
    // rows again and repaints.
    void BugUp();
    // Repaints a row on screen (the selected one when nRow is 0) or the selected row.
    void DrawLine(int nRow = 0);
    void DrawSelect();
    // Loads the list look in force (look.h) into the browse.
    virtual void LoadLook();
    std::vector<int> GetColSizes() const { return aColSizes; }
    // Pictures for cells: odd rows take nClrPRow1, even ones nClrPRow2 (when lAlterClr).
    Colour GetPColor(int nRow) const;
    Colour GetTColor(int nRow) const;

    // Geometry: the row under a client y (0 = the header, -1 = none), the column (1-based) under a client
    // x (0 = none), the selected row's rectangle and a cell's rectangle in it.
    int nWRow(int nY);
    int nAtCol(int nX);
    Rect SelectedRowRect();
    Rect CellRect(int nCol);
    int nRowHeight();
    // Orders a table browse by a column's order tag.
    void SetOrder(int nCol);
    // Lets the user choose the browse's font.
    void SelFont();
    // Edits a text in the modal memo editor titled cTitle, on a copy; answers whether it was accepted.
    static bool MemoEdit(std::string& cText, const std::string& cTitle, TWindow* oOwner);

    // Messages.
    LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LDblClick(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult RButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos) override;
    LResult GotFocus() override;
    LResult LostFocus() override;
    void Paint() override;

    // Columns, for the painter and for subclasses with column objects.
    virtual int ColumnCount() const;
    virtual std::string HeaderText(int nCol) const;
    virtual std::string FooterText(int nCol) const;
    virtual std::string OrderTagOf(int nCol) const;
    // 0 left, 1 right, 2 centre.
    virtual int ColumnAlign(int nCol) const;
    virtual void SwapColumns(int nCol1, int nCol2);
    // The columns drawn, left to right, and their left edges (client pixels).
    struct Placed {
        int nCol;
        int nLeft;
        int nWidth;
    };
    virtual std::vector<Placed> PlacedColumns();
    // The cells of the current row for screen row nRow (selected: in the selection's colours).
    virtual std::vector<BrowseCell> RowCells(int nRow, bool lSelected);
    // Whether painting finds rows to draw: row actions, a count above 0 (when the browse counts) and a
    // table not past its end.
    virtual bool HasRows();

  protected:
    // Runs a caller's action during painting: a failure goes to the run time's error block and the cell is
    // drawn with `fallback`.
    template <class Result, class Body>
    static Result guarded(const char* cOperation, Body&& body, Result fallback) {
        try {
            return body();
        } catch (const std::exception& e) {
            reportFailure(cOperation, e);
            return fallback;
        }
    }
    static void reportFailure(const char* cOperation, const std::exception& e);
    // The data area: inside the border and the scroll bars, below the header, above the footer.
    Rect dataArea();
    Rect innerArea();
    int headerHeight();
    int columnWidth(int nCol) const;
    void changed();
    void seekTyped();
    bool selectionLit() const;
    // Rows alternate their colours (a cell browse keeps its columns' colours).
    bool alternates() const { return lAlterClr && !lTCB; }
    Colour selectionBack() const;
    // Paint parts (wbrowse_paint.cpp).
    // The header (or the footer) across the columns shown.
    void paintBand(Canvas& canvas, int nTop, bool lFooter);
    void paintRows(Canvas& canvas);
    void paintRow(Canvas& canvas, int nRow, const std::vector<BrowseCell>& cells);
    void paintFiller(Canvas& canvas, int nFrom);
    void paintScrollBars(Canvas& canvas);
    void paintIcons(Canvas& canvas);
    void paintCell(Canvas& canvas, const Rect& cell, const BrowseCell& value);
    void paintGrid(Canvas& canvas, const Rect& cell);

  private:
    // The clauses New and ReDefine share.
    struct Clauses {
        std::function<std::vector<rt::Value>()> bLine;
        std::vector<std::string> aHeaders;
        std::vector<int> aColSizes;
        std::string cField;
        rt::Value uValue1;
        rt::Value uValue2;
        Action bChange;
        MouseAction bLDblClick;
        MouseAction bRClicked;
        std::shared_ptr<TFont> oFont;
        std::shared_ptr<TCursor> oCursor;
        std::optional<Colour> nClrFore;
        std::optional<Colour> nClrBack;
        std::string cMsg;
        std::optional<std::string> cAlias;
        Predicate bWhen;
        Predicate bValid;
        MouseAction bLClicked;
    };
    void setUp(Clauses clauses);
    std::vector<BrowseCell> treeCells(int nRow, bool lSelected);
    void refreshTree();
    std::vector<TTreeItem*> treeRows_;
    void scrollAfterMove(std::int64_t nMoved);
    void settleRowPos();
    Rect vScrollRect();
    bool vScrollClick(int nRow, int nCol);
    void thumbDragged(int nRow);
    void thumbDropped(int nRow);
    std::vector<int> lineOrder_;  // the bLine element shown in each display column
    enum class Drag { None, Width, Column, Thumb } drag_ = Drag::None;
    int dragCol_ = 0;
    int dragFrom_ = 0;
};

}  // namespace kx::kit

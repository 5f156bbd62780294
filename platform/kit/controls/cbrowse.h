#pragma once
// TCBrowse: the cell browse, a TWBrowse whose columns are TColumn objects. In cell mode (lCellBrw) one cell
// of the selected row is selected (nCell) and lit; the first nFreeze columns stay at the left while the
// others scroll sideways. lEditCol edits one cell in a plain editor laid over it (a memo in the memo
// editor).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/controls/column.h"
#include "platform/kit/controls/wbrowse.h"

namespace kx::kit {

class TCBrowse : public TWBrowse {
  public:
    TCBrowse();

    std::vector<std::shared_ptr<TColumn>> aColumns;
    bool lCellBrw = false;
    int nCell = 1;
    int nFreeze = 0;
    std::optional<Colour> nEClrFore;
    std::optional<Colour> nEClrBack;
    bool lLogicDrop = false;

    std::string ClassName() const override { return "TCBROWSE"; }
    void ListDataMembers(DataMembers& a) const override;
    // Adds a column at the right; its width joins aColSizes.
    void AddColumn(std::shared_ptr<TColumn> oColumn);
    // Loads the list look; the classic look gives the cell browse its own grey.
    void LoadLook() override;

    // Selects a cell: by number, or the one under a client x (nColPixel), moving cell by cell and scrolling
    // the shown columns by one where needed. Every column is then unlit unless it is fixed lit, and the
    // selected one is lit. Answers whether the cell changed.
    bool HiliteCell(int nNewCell = 1, std::optional<int> nColPixel = std::nullopt);
    void GoLeft() override;
    void GoRight() override;
    // The plain cell editor over column nCol of the selected row: uValue in, the edited value out when
    // accepted. The picture, the valid action, the colours and the message go to the edit field; while the
    // valid action refuses, Enter shows cError (when there is one) and the editor stays.
    bool lEditCol(int nCol, rt::Value& uValue, const std::string& cPicture = "", Predicate bValid = nullptr,
                  std::optional<Colour> nClrFore = std::nullopt,
                  std::optional<Colour> nClrBack = std::nullopt, const std::string& cMsg = "",
                  const std::string& cError = "");

    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;

    int ColumnCount() const override { return static_cast<int>(aColumns.size()); }
    std::string HeaderText(int nCol) const override;
    std::string FooterText(int nCol) const override;
    std::string OrderTagOf(int nCol) const override;
    int ColumnAlign(int nCol) const override;
    void SwapColumns(int nCol1, int nCol2) override;
    std::vector<Placed> PlacedColumns() override;
    std::vector<BrowseCell> RowCells(int nRow, bool lSelected) override;

  private:
    TColumn* column(int nCol) const;
    int shownRightEdge(int nUpTo);
};

}  // namespace kx::kit

#pragma once
// TKXBrowse: the editable grid. A cell browse of a table or an array whose cells are edited one at a time in
// a small editor laid over the cell (Enter in cell mode, or a double click on the selected row), or a whole
// row at a time in a row editor; the value is written back through the column's data action, on a table
// under the record's lock. Drawing follows the columns' pictures, bitmaps and colour actions; the selected
// row is lit in the focus colours, grey while the grid has no focus.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "ui/row_fields.h"

namespace kx::ui {

class TKXBrowse : public kit::TCBrowse {
  public:
    std::string ClassName() const override { return "TKXBROWSE"; }

    void GoLeft() override;
    void GoRight() override;
    // The cell editor over column nCol of the selected row: uValue in, the edited value out when accepted.
    bool lEditCol(int nCol, rt::Value& uValue, const std::string& cPicture = "",
                  kit::Predicate bValid = nullptr, std::optional<kit::Colour> nClrFore = std::nullopt,
                  std::optional<kit::Colour> nClrBack = std::nullopt, const std::string& cMsg = "",
                  const std::string& cError = "");
    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    kit::LResult KeyChar(unsigned nKey, unsigned nFlags) override;
    kit::LResult LDblClick(int nRow, int nCol, unsigned nFlags) override;
    // The row editor over the selected row; the fields come from bCreate1 (else bCreate2). "&A" accepts
    // once every field's valid action agrees.
    bool lEditLine(const rt::Value& aCols, FieldMaker bCreate1, FieldMaker bCreate2 = nullptr,
                   kit::Predicate bValid = nullptr);
    kit::LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    unsigned GetDlgCode(unsigned nKey) override;

    std::vector<kit::BrowseCell> RowCells(int nRow, bool lSelected) override;

  private:
    enum class Trigger { Enter, DoubleClick };
    bool mayEdit(int nCol);
    void editCell(int nCol, Trigger eTrigger);
    // Writes the value through the column's data action; false when the record's lock was refused.
    bool writeCell(kit::TColumn& oCol, const rt::Value& uValue);
    void moveAfterEdit(int nEditMove);
    // Runs work in the table's work area for a table browse, directly otherwise.
    void inArea(const std::function<void()>& work);
};

}  // namespace kx::ui

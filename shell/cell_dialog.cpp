/*
 * Builds in-memory dialogs and labels measured in cells of the dialog font, so sizes and positions
 * both come from TextCellToPixels.
 */
#include "shell/cell_dialog.h"

#include <cmath>

#include "foundation/dialog_font.h"
#include "platform/kit/font.h"

namespace kx::shell {

std::shared_ptr<kit::TFont> DialogFont() {
    return kit::TFont::New(foundation::CFONTNAME(), foundation::NFONTVSIZE(), foundation::NFONTHSIZE());
}

std::shared_ptr<kit::TDialog> CellDialog(int nRows, int nCols, const std::string& cTitle,
                                         std::uint32_t nStyle) {
    auto font = DialogFont();
    // NewInMemory takes the height before the width, hence y then x.
    kit::Point size = kit::TControl::TextCellToPixels(nRows, nCols, *font);
    return kit::TDialog::NewInMemory(0, 0, size.y, size.x, cTitle, font, true, nStyle);
}

kit::TSay& CellSay(kit::TDialog& oDlg, double nRow, double nCol, const std::string& cText) {
    auto font = oDlg.Font();
    // One cell's pixel size scales fractional positions: with a cell 16 pixels high and 8 wide,
    // row 0.5 and column 1 give top 8 and left 8 after rounding.
    kit::Point cell = kit::TControl::TextCellToPixels(1, 1, *font);
    auto say = std::make_shared<kit::TSay>();
    say->New(static_cast<int>(std::lround(nRow * cell.y)), static_cast<int>(std::lround(nCol * cell.x)),
             kit::Text(cText), &oDlg);
    return *say;
}

}  // namespace kx::shell

#pragma once
// Dialogs this library builds in memory, sized in text rows and columns of the dialog font, and the labels
// placed on them by row (halves allowed) and column.

#include <memory>
#include <string>

#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"

namespace kx::shell {

// The dialog font (CFONTNAME, NFONTVSIZE, NFONTHSIZE).
std::shared_ptr<kit::TFont> DialogFont();
std::shared_ptr<kit::TDialog> CellDialog(int nRows, int nCols, const std::string& cTitle,
                                         std::uint32_t nStyle = kit::kMemoryDialogStyle);
// A label whose top is at nRow rows and left at nCol columns of the dialog's font.
kit::TSay& CellSay(kit::TDialog& oDlg, double nRow, double nCol, const std::string& cText);

// The style of the notices without caption: a modal frame on a pop-up.
inline constexpr std::uint32_t kNoticeStyle = kit::WS_POPUP | kit::DS_MODALFRAME;

}  // namespace kx::shell

#pragma once
// Printing the selected cards as labels: a format's sheet geometry in millimetres, its six text lines with
// variables in angle brackets, several labels across and several label rows a page, each line placed at its
// own position through the report base.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {
class TDialog;
class TFont;
class TWBrowse;
}  // namespace kx::kit
namespace kx::print {
class TReport;
}

namespace kx::agenda {

// The variables of a label line, in the order they are replaced, and their fields.
struct LabelVariable {
    const char* cName;
    const char* cField;
};
const std::vector<LabelVariable>& LabelVariables();

// Prints the selected cards with format nCode: the labels dialog oDlg closes, the destination is asked, and
// the list oBrw goes back to its first row at the end. False when the format has no geometry.
bool LABELPRINT(int nCode, kit::TDialog* oDlg, kit::TWBrowse* oBrw);
// Lays the selected cards out on oReport's pages with the label font.
bool DOPRINT(int nCode, print::TReport& oReport, std::shared_ptr<kit::TFont> oFont);
// One line of one label for the current card at (nRow, nCol) millimetres, cut to nWidth characters.
bool IMPRLINEA(print::TReport& oReport, std::shared_ptr<kit::TFont> oFont, const std::string& cLine,
               double nRow, double nCol, double nWidth);
// The line with each variable's first occurrence replaced by its field as stored.
std::string LabelLine(const std::string& cLine);
// The value of the current card's field of that name.
rt::Value CGETCHAR(std::string_view cName);

}  // namespace kx::agenda

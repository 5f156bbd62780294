#pragma once
// Choosing fonts in the colour dialog: the user font (the working copy's) and the report fonts of Fonts.dbf,
// found again in the table or added to it, and the texts that describe them on the dialog's labels.

#include <cstdint>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TSay;
}

namespace kx::looks {

// The working user font as a label shows it: face, whole points, a line break, "Negrita " and "Cursiva".
std::string CFONTTITLE();
// The kit's font dialog on the working user font; a chosen font replaces it (a bold below weight 700 counts
// as not bold). Cancelled: nothing changes.
void CLR_CHOOSEFONT();

// The report font nFont (else the first row; "Arial" added to an empty table) in the dialog's Fonts: with
// lChoose the font dialog with colour, the chosen font found again or added with the next number; oLabel
// shows it in its colour. The number of the font.
std::int64_t SELECTFONT(std::int64_t nFont = 1, kit::TSay* oLabel = nullptr, bool lChoose = false);

}  // namespace kx::looks

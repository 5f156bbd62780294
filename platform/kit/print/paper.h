#pragma once
// Paper sizes: the sheets known by the names the system's paper configuration uses ("a4", "letter", ...), the
// default sheet of this machine (PAPERSIZE, then /etc/papersize, else A4), and a sheet turned into device
// pixels for an orientation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/print/page.h"

namespace kx::print {

inline constexpr int ORIENTATION_PORTRAIT = 1;
inline constexpr int ORIENTATION_LANDSCAPE = 2;

struct Paper {
    std::string cName;  // "A4", "Letter", ... as shown to the user
    double nWidthMm = 210;
    double nHeightMm = 297;
    // Hardware margins of the destination, portrait (0: the whole sheet is printable).
    double nTopMm = 0;
    double nLeftMm = 0;
    double nBottomMm = 0;
    double nRightMm = 0;
};

// The sheets offered for choice, in the order shown.
const std::vector<Paper>& KnownPapers();
// A sheet by its configuration name or shown name, without regard to case.
std::optional<Paper> PaperByName(std::string_view cName);
// PAPERSIZE, then the first name in /etc/papersize, else A4; a name nobody knows counts as not given.
Paper DefaultPaper();

// The sheet in pixels of nPpi, turned for the orientation (landscape: width and height swap, and the
// margins turn with the sheet).
PageFormat FormatOf(const Paper& paper, int nPpi, int nOrientation);

// Millimetres to device pixels and back.
int MmToPixels(double nMm, int nPpi);
double PixelsToMm(double nPixels, int nPpi);

}  // namespace kx::print

/*
 * Holds a fixed table of sheet sizes in millimetres and looks sheets up by configuration name or
 * shown name. It picks the machine's default sheet and turns a sheet into a pixel page format for
 * an orientation. KnownPapers copies the table once, in table order. DefaultPaper tries PAPERSIZE,
 * then the first name in /etc/papersize, and falls back to a4, which the table holds.
 */
#include "platform/kit/print/paper.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::print {
namespace {

struct NamedPaper {
    const char* cConfigName;
    Paper paper;
};

const std::vector<NamedPaper>& papers() {
    static const std::vector<NamedPaper> list = {
        {"a4", {"A4", 210, 297}},
        {"a3", {"A3", 297, 420}},
        {"a5", {"A5", 148, 210}},
        {"b5", {"B5", 176, 250}},
        {"letter", {"Letter", 215.9, 279.4}},
        {"legal", {"Legal", 215.9, 355.6}},
        {"executive", {"Executive", 184.15, 266.7}},
        {"tabloid", {"Tabloid", 279.4, 431.8}},
    };
    return list;
}

std::string firstNameIn(const char* file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string name(rt::alltrim(line));
        // Lines are trimmed before the comment check, so an indented comment is still skipped; a
        // missing or comment-only file reads as no name.
        if (!name.empty() && name[0] != '#') return name;
    }
    return {};
}

}  // namespace

const std::vector<Paper>& KnownPapers() {
    static const std::vector<Paper> list = [] {
        std::vector<Paper> all;
        for (const NamedPaper& named : papers())
            all.push_back(named.paper);
        return all;
    }();
    return list;
}

// Surrounding blanks and case are ignored, so " LETTER" finds Letter.
std::optional<Paper> PaperByName(std::string_view cName) {
    std::string wanted = rt::upper(rt::alltrim(cName));
    for (const NamedPaper& named : papers()) {
        if (wanted == rt::upper(named.cConfigName) || wanted == rt::upper(named.paper.cName)) {
            return named.paper;
        }
    }
    return std::nullopt;
}

Paper DefaultPaper() {
    const char* variable = std::getenv("PAPERSIZE");
    if (variable && *variable) {
        if (auto paper = PaperByName(variable)) return *paper;
    }
    if (auto paper = PaperByName(firstNameIn("/etc/papersize"))) return *paper;
    return *PaperByName("a4");
}

int MmToPixels(double nMm, int nPpi) {
    // Rounds to the nearest pixel: 210 mm at 600 ppi is 4960.6, so 4961 pixels.
    return static_cast<int>(std::lround(nMm * nPpi / 25.4));
}

double PixelsToMm(double nPixels, int nPpi) {
    return nPixels * 25.4 / nPpi;
}

PageFormat FormatOf(const Paper& paper, int nPpi, int nOrientation) {
    // Any orientation other than landscape is laid out as portrait.
    bool landscape = nOrientation == ORIENTATION_LANDSCAPE;
    double width = landscape ? paper.nHeightMm : paper.nWidthMm;
    double height = landscape ? paper.nWidthMm : paper.nHeightMm;
    // Turning the sheet a quarter to the left: the portrait left margin comes to the bottom.
    double top = landscape ? paper.nRightMm : paper.nTopMm;
    double left = landscape ? paper.nTopMm : paper.nLeftMm;
    double bottom = landscape ? paper.nLeftMm : paper.nBottomMm;
    double right = landscape ? paper.nBottomMm : paper.nRightMm;
    PageFormat format;
    format.nPpi = nPpi;
    format.nPaperWidth = MmToPixels(width, nPpi);
    format.nPaperHeight = MmToPixels(height, nPpi);
    // Right and bottom are the sheet size less the rounded margin, so zero margins make the whole
    // sheet printable. For A4 portrait at 600 ppi that is 0, 0, 7016, 4961.
    format.printable = {MmToPixels(top, nPpi), MmToPixels(left, nPpi),
                        format.nPaperHeight - MmToPixels(bottom, nPpi),
                        format.nPaperWidth - MmToPixels(right, nPpi)};
    return format;
}

}  // namespace kx::print

/*
 * Measures and prints a report's title, header or footer. Each line's text comes from a block
 * called with the report object, in the font its own font block names. Say stacks the lines
 * downward from a given row, across the report's width, starting at its margin.
 */
#include "platform/kit/print/report_line.h"

#include <algorithm>

#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"

namespace kx::print {

TRLine::TRLine(std::vector<rt::Value> aLines, TReport& oReport, int nAlign, std::vector<rt::Value> aFonts)
    : aLine(std::move(aLines)), aFont(std::move(aFonts)), nPad(nAlign), report_(oReport) {}

int TRLine::fontOf(std::size_t line) const {
    // Lines without a font block pass an empty Value to FontFor.
    return report_.FontFor(line < aFont.size() ? aFont[line] : rt::Value());
}

bool TRLine::Empty() const {
    return aLine.empty();
}

void TRLine::Stabilize() {
    TPrinter& device = *report_.oDevice;
    nHeight = 0;
    nWidth = 0;
    for (std::size_t i = 0; i < aLine.size(); ++i) {
        const kit::TFont& font = *report_.Font(fontOf(i));
        // Height adds one pattern height per line in that line's font. Say advances by the same
        // step, so nHeight matches the rows Say uses.
        nHeight += device.GetTextHeight(report_.cCharPattern, font);
        nWidth = std::max(nWidth, device.GetTextWidth(TextOf(Run(aLine[i], {report_.Self()})), font));
    }
}

void TRLine::Say(int nAtRow) {
    TPrinter& device = *report_.oDevice;
    nRow = nAtRow;
    int row = nAtRow;
    // Codes other than right and left, including 0, centre the lines.
    int pad = nPad == RPT_RIGHT ? PAD_RIGHT : nPad == RPT_LEFT ? PAD_LEFT : PAD_CENTER;
    for (std::size_t i = 0; i < aLine.size(); ++i) {
        int font = fontOf(i);
        std::string text = TextOf(Run(aLine[i], {report_.Self()}));
        device.Say(row, report_.nMargin, text, report_.Font(font), report_.nRptWidth,
                   report_.TextColour(font), kit::TRANSPARENT, pad);
        row += device.GetTextHeight(report_.cCharPattern, *report_.Font(font));
    }
}

}  // namespace kx::print

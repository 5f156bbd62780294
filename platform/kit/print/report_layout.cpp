// TReport::Stabilize: the report's default layout on its page.
#include <algorithm>

#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"

namespace kx::print {

// With no columns, only lCreated is cleared. On an early return for landscape or for a refused
// wide report, lStable stays false.
void TReport::Stabilize() {
    if (aColumns.empty()) {
        lCreated = false;
        return;
    }
    TPrinter& device = *oDevice;
    const kit::TFont& stdFont = *Font(StdFont());
    // A separator of 0 means the pattern's width in the standard font.
    if (nSeparator == 0) nSeparator = device.GetTextWidth(cCharPattern, stdFont);
    nStdLineHeight = device.GetTextHeight(cCharPattern, stdFont);

    // Every column gets as many title and data lines as the longest one, the missing ones empty.
    nTitleLines = 0;
    nDataLines = 0;
    for (const auto& column : aColumns) {
        nTitleLines = std::max(nTitleLines, column->aTitle.size());
        nDataLines = std::max(nDataLines, column->aData.size());
    }
    // Padding with empty text blocks lets every row loop index titles and data by the same line
    // count.
    for (const auto& column : aColumns) {
        column->aTitle.resize(nTitleLines, TextBlock(""));
        column->aData.resize(nDataLines, TextBlock(""));
    }

    lGroup = !aGroups.empty();
    oHeader->Stabilize();
    oFooter->Stabilize();
    oTitle->Stabilize();
    lTotal = lShadow = lGrid = false;
    for (const auto& column : aColumns) {
        column->Stabilize();
        lTotal = lTotal || column->lTotal;
        lShadow = lShadow || column->lShadow;
        lGrid = lGrid || column->lGrid;
    }
    int tallestTitle = 0;
    nDataHeight = 0;
    for (const auto& column : aColumns) {
        tallestTitle = std::max(tallestTitle, column->nTitleHeight);
        nDataHeight = std::max(nDataHeight, column->nDataHeight);
    }
    // Groups stabilize only after nDataHeight is set, because their footer height reads it.
    for (const auto& group : aGroups)
        group->Stabilize();

    // Starting at minus one separator counts separators only between columns. Widths 100, 200 and
    // 150 with separator 10 give -10+110+210+160 = 470.
    nRptWidth = -nSeparator;
    for (const auto& column : aColumns)
        nRptWidth += column->nWidth + nSeparator;
    nRptWidth = std::max({nRptWidth, oTitle->nWidth, oHeader->nWidth, oFooter->nWidth});

    // A file without paper of its own (text) is as wide as the report.
    const bool widened = !lPrinter && !lScreen && (!device.lPaper || lWidenFileDevice);
    // The device is resized to the report plus ten separators, and the report takes the device's
    // new horizontal resolution as its width.
    if (widened) {
        device.SetSize(nRptWidth + 10 * nSeparator);
        nWidth = device.nHorzRes();
    }
    // Wider than the room between the margins: landscape, else the user's word (clipped at the edge).
    if (nRptWidth > nWidth - nLeftMargin - nRightMargin && !(widened && lWidenFileDevice)) {
        // Landscape is tried only once, marked by lIsNarrow. A later pass that is still too wide
        // asks AcceptTooWide instead.
        if (lAutoLand && !lIsNarrow && device.GetOrientation() == ORIENTATION_PORTRAIT) {
            lIsNarrow = true;
            lStable = false;
            return;
        }
        if (!AcceptTooWide()) {
            lStable = false;
            return;
        }
    }

    nRptWidth = std::min(nRptWidth, nWidth);
    // Centres the report between the margins. With width 1000, margins 50 and 50 and a 470 report,
    // (900-470)/2+50 = 265. A report wider than the room starts at the left margin.
    nMargin = std::max(0, (nWidth - nLeftMargin - nRightMargin - nRptWidth) / 2) + nLeftMargin;
    int position = nMargin;
    for (std::size_t i = 0; i < aColumns.size(); ++i) {
        TRColumn& column = *aColumns[i];
        // An explicit nCol wins. Otherwise a column follows the previous column's position,
        // whether that was explicit or not, and the first column starts at nMargin.
        if (column.nCol > 0) {
            column.nPos = column.nCol;
        } else if (i > 0) {
            const TRColumn& before = *aColumns[i - 1];
            column.nPos = before.nPos + before.nWidth + nSeparator;
        } else {
            column.nPos = position;
        }
    }
    oHeader->nRow = nTopMargin;
    oHeader->nCol = nMargin;
    oTitle->nRow = oHeader->nHeight + nTopMargin;
    oTitle->nCol = nMargin;
    oFooter->nRow = nHeight - nDnMargin - oFooter->nHeight;
    oFooter->nCol = nMargin;

    int penWidth = oPenHorz ? oPenHorz->nWidth : 1;
    nTitleRow = oHeader->nHeight + oTitle->nHeight + nTopMargin;
    // The bottom row above the footer leaves room for the totals line and one more line when the
    // totals are boxed. Without totals it leaves room for a separator of ten pen widths instead.
    nBottomRow = nHeight - oFooter->nHeight - nDnMargin - (lTotal ? nStdLineHeight + nDataHeight : 0) -
                 (!lTotal && lSeparator ? 10 * penWidth : 0) - (lTotal && lBoxOnTotal ? nStdLineHeight : 0);
    nTitleHeight = static_cast<int>(nTitleLines) * tallestTitle;
    nFirstDRow =
        nTitleRow + (nTitleUpLine ? nStdLineHeight : 0) + nTitleHeight + (nTitleDnLine ? nStdLineHeight : 0);
    // Data stops half a standard line above the totals when there are any.
    nLastDRow = nBottomRow - (lTotal ? nStdLineHeight / 2 : 0) - (!lTotal && lSeparator ? 10 * penWidth : 0) -
                (lTotal && lBoxOnTotal ? nStdLineHeight : 0);
    lStable = true;
    lFinish = false;
}

}  // namespace kx::print

/*
 * Lays out and prints one report column. Stabilize measures heights and width on the report's
 * device, and afterwards the report sets nPos. The Say methods then print titles, each row's data
 * and totals at nPos across nWidth. Fonts, colours and the device all come from the owning
 * TReport, which must outlive the column. Blocks are evaluated again on every Say call, so they
 * read whatever row is current.
 */
#include "platform/kit/print/report_column.h"

#include <algorithm>

#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"

namespace kx::print {

TRColumn::TRColumn(std::vector<rt::Value> aTitles, std::vector<rt::Value> aDatas, TReport& oReport,
                   int nChars, std::string cPict, int nAlign, bool lTotals)
    : aTitle(std::move(aTitles)),
      aData(std::move(aDatas)),
      nSize(nChars),
      cPicture(std::move(cPict)),
      nPad(nAlign),
      lTotal(lTotals),
      report_(oReport) {}

int TRColumn::dataFont() const {
    return report_.FontFor(bDataFont);
}

int TRColumn::pad(const rt::Value& value) const {
    // An explicit nPad wins. With 0 the value's type decides, so a numeric datum aligns right and
    // a text aligns left. Any code other than right or centre maps to left.
    int align = nPad ? nPad : value.isNumber() ? RPT_RIGHT : RPT_LEFT;
    return align == RPT_RIGHT ? PAD_RIGHT : align == RPT_CENTER ? PAD_CENTER : PAD_LEFT;
}

void TRColumn::Stabilize() {
    TPrinter& device = *report_.oDevice;
    const kit::TFont& titleFont = *report_.Font(report_.FontFor(bTitleFont));
    const kit::TFont& font = *report_.Font(dataFont());
    nTitleHeight = device.GetTextHeight(report_.cCharPattern, titleFont);
    nDataHeight = device.GetTextHeight(report_.cCharPattern, font);
    if (nSize > 0) {
        // A fixed size counts widths of the pattern in the standard font, not the data font. For
        // example, nSize 10 with a 12-pixel pattern gives 120.
        nWidth = nSize * device.GetTextWidth(report_.cCharPattern, *report_.Font(report_.StdFont()));
        return;
    }
    nWidth = 0;
    // Otherwise the widest evaluated title or datum sets the width, each measured in its own font.
    // The blocks run now, on whatever row is current.
    for (const rt::Value& title : aTitle)
        nWidth = std::max(nWidth, device.GetTextWidth(TextOf(Run(title)), titleFont));
    for (const rt::Value& data : aData)
        nWidth = std::max(nWidth, device.GetTextWidth(TextOf(Run(data), cPicture), font));
}

void TRColumn::SayTitle(int nRow, std::size_t nLine) {
    if (nLine >= aTitle.size()) return;
    int font = report_.FontFor(bTitleFont);
    std::string text = TextOf(Run(aTitle[nLine]));
    // Titles ignore the value's type. With nPad 0 they align left even over a numeric column.
    int align = nPad == RPT_RIGHT ? PAD_RIGHT : nPad == RPT_CENTER ? PAD_CENTER : PAD_LEFT;
    report_.oDevice->Say(nRow, nPos, text, report_.Font(font), nWidth, report_.TextColour(font),
                         kit::TRANSPARENT, align);
}

void TRColumn::SayData(int nRow, std::size_t nLine) {
    if (nLine >= aData.size()) return;
    rt::Value value = Run(aData[nLine]);
    int font = dataFont();
    report_.oDevice->Say(nRow, nPos, TextOf(value, cPicture), report_.Font(font), nWidth,
                         report_.TextColour(font), kit::TRANSPARENT, pad(value));
}

void TRColumn::SayTotal(int nRow, const rt::Value& total) {
    if (!lTotal) return;
    // A total font block is read through FontNumber rather than FontFor, so a non-numeric answer
    // becomes font 1.
    int font = bTotalFont.isBlock() ? FontNumber(bTotalFont) : dataFont();
    report_.oDevice->Say(nRow, nPos, TextOf(total, cPicture), report_.Font(font), nWidth,
                         report_.TextColour(font), kit::TRANSPARENT, pad(total));
}

rt::Value TRColumn::TotalValue() const {
    if (bTotalExpr.isBlock()) return Run(bTotalExpr);
    // Without a total expression, the first data line is what gets summed. With no data lines
    // there is nothing to add.
    return aData.empty() ? rt::Value() : Run(aData.front());
}

}  // namespace kx::print

/*
 * Prints a listing line by line through one shared job state. SELLISTAR picks a device, sizes the
 * fonts, top margin and row pitch from the device's vertical pixels per inch, and stores them in
 * the static job. It then walks the current work area through the run-time EOF and DBSKIP
 * functions and evaluates the caller's block for each event. IMPCAB, COMPRESSED and LINEALISTADO,
 * called from that block, draw into the same job. The job is cleared after the last page, so
 * IMPCAB and LINEALISTADO print nothing outside a run.
 */
#include "host/line_engine.h"

#include <algorithm>
#include <cmath>

#include "host/destination_dialog.h"
#include "host/print_hooks.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::host {
namespace {

using namespace rt::literals;

constexpr int kLinesPerInch = 5;

// The listing in progress: the device, both fonts and the one in use, the top margin and the
// distance between rows, all in device pixels.
struct LineJob {
    std::shared_ptr<print::TPrinter> device;
    std::shared_ptr<kit::TFont> normal;
    std::shared_ptr<kit::TFont> compressed;
    std::shared_ptr<kit::TFont> font;
    int nTop = 0;
    int nPitch = 100;
};

LineJob& job() {
    static LineJob current;
    return current;
}

// This is the width of one character, measured on "B". It is at least 1, so the column positions
// derived from it are never all zero.
int charWidth(const kit::TFont& font) {
    return std::max(1, job().device->GetTextWidth("B", font));
}

// A row number becomes a vertical position: nTop plus nRow times nPitch. nColumn is already in
// device units.
void say(int nRow, int nColumn, const std::string& cText, kit::Colour nColor = 0,
         int nPad = print::PAD_LEFT) {
    LineJob& j = job();
    if (!j.device) return;
    j.device->Say(j.nTop + nRow * j.nPitch, nColumn, cText, j.font, 0, nColor, kit::TRANSPARENT, nPad);
}

// The text is cut to the width, then padded: 2 right-aligns, 3 centres, anything else left-aligns.
// "Total" at width 3 gives "Tot", and a negative width gives an empty text.
std::string fit(const std::string& cText, int nWidth, int nAlign) {
    std::size_t width = static_cast<std::size_t>(std::max(0, nWidth));
    std::string text = cText.substr(0, width);
    if (nAlign == 2) return rt::padL(text, width);
    if (nAlign == 3) return rt::padC(text, width);
    return rt::padR(text, width);
}

bool atEnd() {
    return rt::callFunction("EOF", {}).asLogical();
}

// Steps one record ahead and back again, so the work area ends where it started. The answer tells
// whether the current record is the last.
bool lastRow() {
    rt::callFunction("DBSKIP", {rt::Value::integer(1)});
    bool last = atEnd();
    rt::callFunction("DBSKIP", {rt::Value::integer(-1)});
    return last;
}

}  // namespace

int AlignmentOf(const rt::Value& value) {
    // Numbers are clamped, so 0 gives 1 and 7 gives 3.
    if (value.isNumber()) return std::clamp(static_cast<int>(value.asInteger()), 1, 3);
    std::string text = rt::upper(rt::alltrim(value.text()));
    // Only the first letter of the trimmed, upper-cased text counts: " right" gives 2, and an
    // empty text gives 1.
    if (text.starts_with("R") || text.starts_with("D")) return 2;
    if (text.starts_with("C")) return 3;
    return 1;
}

void IMPCAB(int& nRow, int& nCol, const std::string& cTitle, const std::string& cSubtitle) {
    LineJob& j = job();
    if (!j.device) return;
    // The header switches back to the normal font, so it prints at 10 characters an inch even
    // after COMPRESSED.
    j.font = j.normal;
    int left = nCol * charWidth(*j.font);
    say(nRow, left, cTitle);
    // The page number is anchored one character width in from the right edge, padded to the right.
    say(nRow, j.device->nHorzRes() - charWidth(*j.font), "Página: "_cp + std::to_string(j.device->nPage), 0,
        print::PAD_RIGHT);
    say(nRow + 1, left, cSubtitle);
    // nRow comes back two lines further down, and nCol is left unchanged.
    nRow += 2;
}

void COMPRESSED() {
    job().font = job().compressed;
}

void LINEALISTADO(int nKind, const std::vector<ListingColumn>& aColumns,
                  const std::vector<rt::Value>& aValues, int nLeft, int nRow, bool lLast,
                  kit::Colour nColor) {
    LineJob& j = job();
    if (!j.device) return;
    std::string line;
    std::size_t total = 0;
    for (std::size_t i = 0; i < aColumns.size(); ++i) {
        const ListingColumn& column = aColumns[i];
        std::string text;
        if (nKind == 1) text = column.cTitle;
        // A rule is nWidth dashes and is always fitted to the left, whatever the column's
        // alignment.
        if (nKind == 2) text = std::string(static_cast<std::size_t>(std::max(0, column.nWidth)), '-');
        // A missing value leaves its column blank, but the column is still padded to its width.
        if (nKind == 3 && i < aValues.size()) text = print::TextOf(aValues[i]);
        if (i > 0) line += ' ';
        line += fit(text, column.nWidth, nKind == 2 ? 1 : column.nAlign);
        // total ends as the full line length including the separating blanks: widths 5 and 3 give
        // 9.
        total = line.size();
    }
    int left = nLeft * charWidth(*j.font);
    // Trailing blanks are dropped before printing.
    say(nRow, left, rt::rtrim(line).empty() ? std::string() : std::string(rt::rtrim(line)), nColor);
    // The closing rule spans the untrimmed line width, one row lower.
    if (lLast) say(nRow + 1, left, std::string(total, '-'), nColor);
}

void SELLISTAR(const rt::Value& bLine, const std::string& cTitle, const std::string& cAlias, bool lAsk) {
    // The work area changes first, and the change stays even when the destination dialog is then
    // cancelled.
    if (!cAlias.empty()) rt::callFunction("DBSELECTAREA", {rt::Value::string(cAlias)});
    std::shared_ptr<print::TPrinter> device;
    DestinationChoice choice;
    if (lAsk) {
        choice = TI_SELDESTINO("Listados", "Listados", cTitle, " " + cTitle);
        if (!choice.lOk) return;
        device = DeviceForDestination(choice, cTitle);
    } else {
        // Without asking, the destination is the printer, so the run ends with End rather than a
        // preview.
        choice.nDestino = DESTINO_IMPRESORA;
        device = TPRINTER(cTitle, false, false);
    }
    // A device without a device context ends the run before any event reaches the caller's block.
    if (!device || !device->hDC) return;
    device->SetLandscape();
    LineJob& j = job();
    j.device = device;
    int ppi = device->nLogPixY();
    // A character of "Courier New" is 0.6 of its height wide.
    j.normal = kit::TFont::New("Courier New", 0, -static_cast<int>(std::lround(ppi / (10 * 0.6))));
    j.compressed = kit::TFont::New("Courier New", 0, -static_cast<int>(std::lround(ppi / (17 * 0.6))));
    j.font = j.normal;
    // At 600 ppi, nTop is 120 and nPitch is 120, so a page 4800 pixels high holds (4800-240)/120 =
    // 38 rows.
    j.nTop = static_cast<int>(0.2 * ppi);
    j.nPitch = ppi / kLinesPerInch;
    int linesPerPage = std::max(1, (device->nVertRes() - 2 * j.nTop) / j.nPitch);

    // The block gets the event, then the row and column, which it may change by reference. The row
    // is read back after every call.
    rt::Value arguments[3] = {rt::Value(), rt::Value::integer(0), rt::Value::integer(0)};
    auto event = [&](int nEvent) {
        arguments[0] = rt::Value::integer(nEvent);
        rt::eval(bLine, rt::Args(arguments));
    };
    auto row = [&] { return arguments[1].isNumber() ? static_cast<int>(arguments[1].asInteger()) : 0; };
    event(17);
    device->StartPage();
    event(1);
    while (!atEnd()) {
        bool last = lastRow();
        // The last record needs one more row than the others, so its page breaks a row earlier. A
        // new page starts at row 0 with event 4.
        if (row() + (last ? 1 : 0) >= linesPerPage) {
            device->EndPage();
            kit::SysRefresh();
            arguments[1] = rt::Value::integer(0);
            device->StartPage();
            event(4);
        }
        event(last ? 5 : 2);
        // The row grows by one after each record, on top of any rows the block itself added.
        arguments[1] = rt::Value::integer(row() + 1);
        rt::callFunction("DBSKIP", {rt::Value::integer(1)});
    }
    event(3);
    device->EndPage();
    print::NoteReportPages(device->nPage);
    // The job is cleared before the preview or End. The local device pointer keeps the device
    // itself alive.
    j = LineJob();
    if (choice.nDestino == DESTINO_PANTALLA) {
        KX_RPREVIEW(device, nullptr);
    } else {
        device->End();
    }
}

}  // namespace kx::host

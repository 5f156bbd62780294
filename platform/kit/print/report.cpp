/*
 * Runs a report against its TPrinter. The constructor takes the page size and resolution from the
 * device. Activate merges the given blocks and lays out through Stabilize, once more in landscape
 * when a narrow-flagged report did not fit. It then plays the pages and, in screen mode, shows
 * them before End. Play drives the row loop: rows passing bFor go to printRow, which also adds up
 * column, page and group totals. A group change closes the groups from the innermost outward and
 * reopens them. Pages open lazily through ensureRoom, and inPage_ records whether the loop has a
 * page open.
 */
#include "platform/kit/print/report.h"

#include <algorithm>

#include "platform/kit/brush.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/preview.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/kit/user_message.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::print {

using namespace rt::literals;

namespace {

// Shared by every report in the process; Play writes the page count of its last run here through
// NoteReportPages.
int& lastReportPages() {
    static int pages = 0;
    return pages;
}

}  // namespace

int LastReportPages() {
    return lastReportPages();
}

void NoteReportPages(int nPages) {
    lastReportPages() = nPages;
}

TReport::TReport(std::shared_ptr<TPrinter> device) : oDevice(std::move(device)) {
    // lCreated needs both a device and a nonzero hDC. The 0.2-inch margins are in device pixels:
    // at 600 pixels per inch, static_cast<int>(0.2 * 600) gives 120.
    lCreated = oDevice && oDevice->hDC != 0;
    if (!oDevice) return;
    nWidth = oDevice->nHorzRes();
    nHeight = oDevice->nVertRes();
    nLogPixX = oDevice->nLogPixX();
    nLogPixY = oDevice->nLogPixY();
    nLeftMargin = nRightMargin = static_cast<int>(0.2 * nLogPixX);
    nTopMargin = nDnMargin = static_cast<int>(0.2 * nLogPixY);
    lScreen = oDevice->lMeta;
    // lPrinter excludes both metafile (kept) pages and file devices.
    lPrinter = !lScreen && !oDevice->lFile;
    oTitle = std::make_unique<TRLine>(std::vector<rt::Value>{}, *this, RPT_CENTER);
    oHeader = std::make_unique<TRLine>(std::vector<rt::Value>{}, *this, RPT_LEFT);
    oFooter = std::make_unique<TRLine>(std::vector<rt::Value>{}, *this, RPT_LEFT);
}

TReport::~TReport() = default;

TRColumn& TReport::AddColumn(std::vector<rt::Value> aTitle, std::vector<rt::Value> aData, int nSize,
                             std::string cPicture, int nPad, bool lTotals) {
    aColumns.push_back(std::make_shared<TRColumn>(std::move(aTitle), std::move(aData), *this, nSize,
                                                  std::move(cPicture), nPad, lTotals));
    return *aColumns.back();
}

TRGroup& TReport::AddGroup(rt::Value bGroup, rt::Value bHeader, rt::Value bFooter, bool lEject) {
    aGroups.push_back(
        std::make_shared<TRGroup>(std::move(bGroup), std::move(bHeader), std::move(bFooter), *this, lEject));
    return *aGroups.back();
}

rt::Value TReport::Self() {
    // weak_from_this is empty unless the report is owned by a shared_ptr, so a report not held
    // that way yields an empty Value.
    std::shared_ptr<TReport> self = weak_from_this().lock();
    return self ? ReportObject(self) : rt::Value();
}

std::shared_ptr<kit::TFont> TReport::Font(int nFont) const {
    // Without fonts of its own the report uses the device's default font; a number out of range,
    // such as 0 or 5 with three fonts, falls back to font 1.
    if (aFont.empty()) return oDevice->DefaultFont();
    if (nFont < 1 || nFont > static_cast<int>(aFont.size())) nFont = 1;
    return aFont[static_cast<std::size_t>(nFont - 1)];
}

kit::Colour TReport::TextColour(int nFont) const {
    // A font number without a colour entry gives colour 0.
    if (nFont < 1 || nFont > static_cast<int>(aClrText.size())) return 0;
    return aClrText[static_cast<std::size_t>(nFont - 1)];
}

int TReport::StdFont() const {
    return FontNumber(bStdFont);
}

int TReport::FontFor(const rt::Value& bFont) const {
    return bFont.isBlock() ? FontNumber(bFont) : StdFont();
}

void TReport::Rule(int nAtRow, int nType) {
    if (nType <= 0) return;
    int width = oPenHorz ? std::max(1, oPenHorz->nWidth) : 1;
    int left = nMargin;
    int right = nMargin + nRptWidth;
    if (nType == 1) {
        oDevice->Line(nAtRow, left, nAtRow, right, oPenHorz.get());
        return;
    }
    // Any positive type other than 1 draws two lines centred on nAtRow, apart by max(twice the pen
    // width, an eighth of the line height). For example, pen width 1 and line height 40 give apart
    // = max(2, 5) = 5, with lines at nAtRow-2 and nAtRow+2.
    int apart = std::max(2 * width, nStdLineHeight / 8);
    oDevice->Line(nAtRow - apart / 2, left, nAtRow - apart / 2, right, oPenHorz.get());
    oDevice->Line(nAtRow + apart / 2, left, nAtRow + apart / 2, right, oPenHorz.get());
}

void TReport::Activate(const ReportBlocks& blocks) {
    // A given block replaces the report's own unless it is empty, or unless lKeepOwnBlocks is set
    // and the report already has one. bSkip and bPreview are not taken from the blocks.
    auto take = [this](rt::Value& mine, const rt::Value& given) {
        if (!given.isNil() && !(lKeepOwnBlocks && !mine.isNil())) mine = given;
    };
    take(bFor, blocks.bFor);
    take(bWhile, blocks.bWhile);
    take(bInit, blocks.bInit);
    take(bEnd, blocks.bEnd);
    take(bStartPage, blocks.bStartPage);
    take(bEndPage, blocks.bEndPage);
    take(bStartGroup, blocks.bStartGroup);
    take(bEndGroup, blocks.bEndGroup);
    take(bStartLine, blocks.bStartLine);
    take(bEndLine, blocks.bEndLine);
    take(bChange, blocks.bChange);
    take(bPostEnd, blocks.bPostEnd);
    take(bPostPage, blocks.bPostPage);
    take(bPostGroup, blocks.bPostGroup);
    // Without a device context there is nothing to lay out; End still ends a device that is not in
    // screen mode.
    if (!lCreated) {
        End();
        return;
    }
    Stabilize();
    // There is only one retry: a narrow-flagged report that did not fit is laid out again using
    // the landscape page's sizes.
    if (!lStable && lIsNarrow) {
        oDevice->SetLandscape();
        nWidth = oDevice->nHorzRes();
        nHeight = oDevice->nVertRes();
        Stabilize();
    }
    if (!lStable) {
        End();
        return;
    }
    PlayPages();
    // A cancelled run shows no preview. The default preview first ends the device's open page. End
    // below skips ending the device in an uncancelled screen run.
    if (lScreen && !lBreak) {
        if (bPreview.isBlock()) {
            Run(bPreview, {PrinterObject(oDevice), Self()});
        } else {
            oDevice->EndPage();
            TPreview(oDevice).Activate();
        }
    }
    End();
}

void TReport::End() {
    // lFinish is set first, whatever path End takes.
    lFinish = true;
    // An unusable or unlaid-out report only ends the device, and only when it is not in screen
    // mode.
    if (!lCreated || !lStable) {
        if (oDevice && !lScreen) oDevice->End();
        return;
    }
    // Otherwise bEnd runs unless cancelled, and the last page closes without page totals. A
    // cancelled job is cancelled on the device, and the device is ended except in an uncancelled
    // screen run.
    if (!lBreak) Run(bEnd, {Self()});
    endPage(true);
    if (lBreak) oDevice->Cancel();
    if (!lScreen || lBreak) oDevice->End();
}

// ---- the page and row loop ----

void TReport::resetTotals() {
    for (const auto& column : aColumns)
        column->nTotal = rt::Value::integer(0);
    aPageTotal.assign(aColumns.size(), rt::Value::integer(0));
}

bool TReport::whileHolds() {
    if (bWhile.isBlock()) return Holds(bWhile, false);
    // The default loop condition asks the registered EOF function, continuing while it answers
    // false.
    return !rt::callFunction("EOF", {}).asLogical();
}

void TReport::skip() {
    if (bSkip.isBlock()) {
        Run(bSkip);
    } else {
        rt::callFunction("DBSKIP", {rt::Value::integer(1)});
    }
}

int TReport::footerTop() const {
    return nHeight - nDnMargin - oFooter->nHeight;
}

// Opens the first page lazily, or breaks to a new page when nRows more would pass nLastDRow. For
// example, nRow 900, nRows 60 and nLastDRow 950 start a new page.
void TReport::ensureRoom(int nRows) {
    if (!inPage_) {
        StartPage();
    } else if (nRow + nRows > nLastDRow) {
        EndPage();
        StartPage();
    }
}

void TReport::StartPage() {
    // StartPage does nothing while a page is open, so the start action and the loop can both call
    // it.
    if (inPage_) return;
    oDevice->StartPage();
    inPage_ = true;
    ++nPage;
    Run(bStartPage, {Self()});
    if (!oHeader->Empty()) oHeader->Say(nTopMargin);
    if (!oTitle->Empty()) oTitle->Say(nTopMargin + oHeader->nHeight);
    nRow = nTitleRow;
    if (nTitleUpLine) {
        Rule(nRow + nStdLineHeight / 2, nTitleUpLine);
        nRow += nStdLineHeight;
    }
    for (std::size_t line = 0; line < nTitleLines; ++line) {
        for (const auto& column : aColumns)
            column->SayTitle(nRow, line);
        // Each title line takes an equal share of nTitleHeight; the loop runs only when
        // nTitleLines is nonzero, so this never divides by zero.
        nRow += nTitleHeight / static_cast<int>(nTitleLines);
    }
    if (nTitleDnLine) Rule(nRow + nStdLineHeight / 2, nTitleDnLine);
    // Data always starts at nFirstDRow, wherever the titles ended.
    nRow = nFirstDRow;
}

void TReport::EndPage() {
    endPage(false);
}

void TReport::endPage(bool lLast) {
    // The loop has no page open, but the start action may have opened one on the device itself.
    // Such a page is closed with only the page blocks: no totals and no footer.
    if (!inPage_) {
        // A start action drew the page itself.
        if (!oDevice->PageOpen()) return;
        Run(bEndPage, {Self()});
        oDevice->EndPage();
        Run(bPostPage, {Self()});
        kit::SysRefresh();
        return;
    }
    // Page totals come before the footer except on the last page, where the grand totals take
    // their place. The page sums are reset in both cases.
    if (lTotal && lPageTotal && !lLast) printTotals(cPageTotal, aPageTotal);
    aPageTotal.assign(aColumns.size(), rt::Value::integer(0));
    Run(bEndPage, {Self()});
    // The separator rule is drawn only when there are no totals, five pen widths below the last
    // row.
    if (lSeparator && !lTotal) Rule(nRow + 5 * (oPenHorz ? oPenHorz->nWidth : 1), 1);
    if (!oFooter->Empty()) oFooter->Say(footerTop());
    oDevice->EndPage();
    inPage_ = false;
    Run(bPostPage, {Self()});
    kit::SysRefresh();
}

void TReport::CmSay(double nAtRow, double nAtCol, const std::string& cText,
                    std::shared_ptr<kit::TFont> oFont) {
    oDevice->CmSay(nAtRow, nAtCol, cText, oFont ? std::move(oFont) : Font(StdFont()));
}

void TReport::printTotals(const std::string& cText, const std::vector<rt::Value>& totals) {
    // Totals need one rule line plus one data line; they move to a new page when they would
    // overlap the footer.
    int height = nStdLineHeight + nDataHeight;
    if (inPage_ && nRow + height > footerTop()) {
        endPage(false);
        StartPage();
    }
    if (!inPage_) StartPage();
    Rule(nRow + nStdLineHeight / 2, nTotalLine);
    int row = nRow + nStdLineHeight;
    if (!cText.empty()) oDevice->Say(row, nMargin, cText, Font(StdFont()), 0, TextColour(StdFont()));
    for (std::size_t i = 0; i < aColumns.size() && i < totals.size(); ++i)
        aColumns[i]->SayTotal(row, totals[i]);
    if (lBoxOnTotal) oDevice->Box(row, nMargin, row + nDataHeight, nMargin + nRptWidth, oPenHorz.get());
    nRow = row + nDataHeight;
}

void TReport::openGroups(std::size_t nFrom) {
    // Opens groups from nFrom inward: each group is reset and bStartGroup runs. A header is said
    // only after making room for it.
    for (std::size_t i = nFrom; i < aGroups.size(); ++i) {
        TRGroup& group = *aGroups[i];
        group.Reset();
        Run(bStartGroup, {Self()});
        if (!group.HasHeader()) continue;
        ensureRoom(group.nHeaderHeight);
        group.SayHeader(nRow);
        nRow += group.nHeaderHeight;
    }
}

void TReport::closeGroups(std::size_t nFrom) {
    // Closes groups from the innermost down to nFrom. The test i-- > nFrom also stops correctly at
    // nFrom 0 without the unsigned index wrapping.
    for (std::size_t i = aGroups.size(); i-- > nFrom;) {
        TRGroup& group = *aGroups[i];
        Run(bEndGroup, {Self()});
        if (group.nFooterHeight > 0) {
            int rule = nGroupLine ? nStdLineHeight : 0;
            ensureRoom(rule + group.nFooterHeight);
            if (rule) Rule(nRow + rule / 2, nGroupLine);
            group.SayFooter(nRow + rule);
            nRow += rule + group.nFooterHeight;
        }
        Run(bPostGroup, {Self()});
        if (group.lEject) EndPage();
    }
}

void TReport::printRow() {
    lFirstRow = false;
    // A row is nDataLines data lines tall. In summary mode nothing is drawn, but totals and
    // counters still advance.
    int height = static_cast<int>(nDataLines) * nDataHeight;
    Run(bStartLine, {Self()});
    if (!lSummary) {
        ensureRoom(height);
        for (const auto& column : aColumns) {
            // Shadows are filled before any text, so the text is drawn on top of them.
            if (column->lShadow) {
                oDevice->FillRect({nRow, column->nPos, nRow + height, column->nPos + column->nWidth},
                                  nClrShadow);
            }
        }
        for (std::size_t line = 0; line < nDataLines; ++line)
            for (const auto& column : aColumns)
                column->SayData(nRow + static_cast<int>(line) * nDataHeight, line);
        for (const auto& column : aColumns) {
            if (!column->lGrid) continue;
            int left = column->nPos - nSeparator / 2;
            int right = column->nPos + column->nWidth + nSeparator / 2;
            oDevice->Line(nRow, left, nRow + height, left, oPenHorz.get());
            oDevice->Line(nRow, right, nRow + height, right, oPenHorz.get());
        }
        nRow += height;
    }
    for (std::size_t i = 0; i < aColumns.size(); ++i) {
        if (!aColumns[i]->lTotal) continue;
        rt::Value value = aColumns[i]->TotalValue();
        // Values that are not numbers are left out of every total.
        if (!value.isNumber()) continue;
        aColumns[i]->nTotal = rt::plus(aColumns[i]->nTotal, value);
        aPageTotal[i] = rt::plus(aPageTotal[i], value);
        for (const auto& group : aGroups)
            group->Add(i, value);
    }
    ++nCounter;
    for (const auto& group : aGroups)
        ++group->nCounter;
    Run(bEndLine, {Self()});
}

void TReport::Play() {
    nPage = 0;
    nCounter = 0;
    lFirstRow = true;
    inPage_ = false;
    resetTotals();
    // Checks that at least one row fits between nFirstDRow and nLastDRow; if not, lBreak cancels
    // the run, so End cancels the device.
    if (nFirstDRow + static_cast<int>(nDataLines) * nDataHeight > nLastDRow) {
        kit::TellUser("La página no tiene sitio para ninguna línea del listado."_cp);
        lBreak = true;
        return;
    }
    Run(bInit, {Self()});
    bool groupsOpen = false;
    // With lSkipBeforeGroups, leading rows that fail bFor are skipped, so the groups open at the
    // first row that passes.
    if (lSkipBeforeGroups) {
        while (!lBreak && whileHolds() && !Holds(bFor, true))
            skip();
    } else if (!lBreak && whileHolds()) {
        // The first row starts the groups, printed or not.
        openGroups(0);
        groupsOpen = true;
    }
    while (!lBreak && whileHolds()) {
        if (Holds(bFor, true)) {
            if (!groupsOpen) openGroups(0);
            groupsOpen = true;
            printRow();
        }
        skip();
        // Group changes are tested only after moving to a row that still satisfies the loop,
        // scanning from the outermost group. The first changed group and every inner one close,
        // bChange runs, and they reopen. For example, with three groups where the second changed,
        // the third and then the second close, and then the second and third reopen.
        if (lBreak || !groupsOpen || !whileHolds()) continue;
        std::size_t changed = 0;
        while (changed < aGroups.size() && !aGroups[changed]->Changed())
            ++changed;
        if (changed == aGroups.size()) continue;
        closeGroups(changed);
        Run(bChange, {Self()});
        openGroups(changed);
    }
    // A cancelled run leaves the open groups and the last page to End; no grand totals are
    // printed.
    if (lBreak) return;
    if (groupsOpen) closeGroups(0);
    // Grand totals are printed only when printRow ran at least once, because printRow is what
    // clears lFirstRow.
    if (lTotal && !lFirstRow) {
        std::vector<rt::Value> totals;
        for (const auto& column : aColumns)
            totals.push_back(column->nTotal);
        printTotals(cGrandTotal, totals);
    }
    Run(bPostEnd, {Self()});
    endPage(true);
    // nPage counts only the pages opened through StartPage.
    NoteReportPages(nPage);
}

}  // namespace kx::print

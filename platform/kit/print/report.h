#pragma once
// TReport: the report engine. A report has columns, groups, a title, a header and a footer, fonts and pens
// made for its device, and lays itself out on the device's page (Stabilize: each element lays itself out,
// then the report places them). Activate takes the row condition (bFor), the loop condition (bWhile) and the
// twelve event blocks and plays the report: the page and row loop, groups with their headers, footers and
// totals, page and grand totals, pending messages processed after each page (a cancel button sets lBreak,
// which stops the loop). A start action may draw pages itself through StartPage, EndPage and CmSay.
//
// Rows come from the current work area by default: bWhile answers "not at the end" and bSkip moves one row,
// through the functions the table engine registers by name (EOF, DBSKIP).

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/print/report_column.h"
#include "platform/kit/print/report_group.h"
#include "platform/kit/print/report_line.h"
#include "platform/rt/value.h"

namespace kx::kit {
class TFont;
class TBrush;
}  // namespace kx::kit

namespace kx::print {

class TPrinter;
class TPen;

// The blocks of Activate, in its order; an empty Value leaves the report's own.
struct ReportBlocks {
    rt::Value bFor{}, bWhile{}, bInit{}, bEnd{}, bStartPage{}, bEndPage{}, bStartGroup{}, bEndGroup{},
        bStartLine{}, bEndLine{}, bChange{}, bPostEnd{}, bPostPage{}, bPostGroup{};
};

// The pages of the last report played (a report's or another listing's), for the host's NPAGINAL.
int LastReportPages();
void NoteReportPages(int nPages);

class TReport : public std::enable_shared_from_this<TReport> {
  public:
    // A report on the device: page size, resolution and margins (0.2 inch) from it; created while the
    // device has a device context.
    explicit TReport(std::shared_ptr<TPrinter> oDevice);
    virtual ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    std::vector<std::shared_ptr<TRColumn>> aColumns;
    std::vector<std::shared_ptr<TRGroup>> aGroups;
    rt::Value bStdFont;  // answers the standard font number (none: 1)
    rt::Value bPreview;  // shows the kept pages (none: the print layer's preview)
    std::string cRptFile;
    std::string cResName;
    std::string cPageTotal;
    std::string cGrandTotal;
    std::string cCharPattern = "B";
    std::string cFile;
    std::string cName;
    int nRow = 0;
    int nPage = 0;
    int nSeparator = 0;
    int nCounter = 0;
    // Rules: 0 none, 1 single, 2 double; above the totals, above group footers, above and below the column
    // titles.
    int nTotalLine = 2;
    int nGroupLine = 1;
    int nTitleUpLine = 2;
    int nTitleDnLine = 2;
    kit::Colour nClrShadow = 12632256;
    bool lSummary = false;
    bool lStable = false;
    bool lBreak = false;
    bool lShadow = false;
    bool lJoin = false;
    bool lSeparator = false;
    bool lIsNarrow = false;  // asked for landscape: the report is wider than a portrait page
    bool lBoxOnTotal = false;
    bool lNoCancel = false;
    bool lFirstRow = true;
    bool lAutoLand = true;
    bool lPageTotal = true;
    bool lCreated = false;
    bool lScreen = false;   // the pages are kept for a preview
    bool lPrinter = false;  // the pages go to a printer
    bool lFinish = false;
    // Rows that fail bFor are skipped before the groups take their first values.
    bool lSkipBeforeGroups = true;
    // Activate keeps the blocks the report has and takes only the missing ones.
    bool lKeepOwnBlocks = false;
    // A file device with a sheet of its own is widened to the report too, and never turns to landscape.
    bool lWidenFileDevice = false;
    int nWidth = 0;  // the page's printable width and height
    int nHeight = 0;
    int nLogPixX = 0;
    int nLogPixY = 0;
    std::vector<std::shared_ptr<kit::TFont>> aFont;  // device fonts; numbers are 1-based
    std::vector<std::shared_ptr<TPen>> aPen;
    std::shared_ptr<TPen> oPenHorz;       // the rules' pen
    std::vector<kit::Colour> aClrText;    // one per font
    std::shared_ptr<kit::TBrush> oBrush;  // the shadow's
    int nLeftMargin = 0;
    int nRightMargin = 0;
    int nTopMargin = 0;
    int nDnMargin = 0;
    std::unique_ptr<TRLine> oTitle;
    std::unique_ptr<TRLine> oHeader;
    std::unique_ptr<TRLine> oFooter;
    std::shared_ptr<TPrinter> oDevice;

    // Laid out by Stabilize.
    int nMargin = 0;
    int nRptWidth = 0;
    int nStdLineHeight = 0;
    int nTitleRow = 0;
    int nBottomRow = 0;
    int nTitleHeight = 0;  // the column titles
    int nDataHeight = 0;   // one data line
    int nFirstDRow = 0;
    int nLastDRow = 0;
    std::size_t nTitleLines = 0;
    std::size_t nDataLines = 0;
    bool lGroup = false;
    bool lTotal = false;
    bool lGrid = false;
    std::vector<rt::Value> aPageTotal;

    rt::Value bFor, bWhile, bSkip, bInit, bEnd, bStartPage, bEndPage, bStartGroup, bEndGroup, bStartLine,
        bEndLine, bChange, bPostEnd, bPostPage, bPostGroup;

    TRColumn& AddColumn(std::vector<rt::Value> aTitle, std::vector<rt::Value> aData, int nSize = 0,
                        std::string cPicture = {}, int nPad = 0, bool lTotal = false);
    TRGroup& AddGroup(rt::Value bGroup, rt::Value bHeader = {}, rt::Value bFooter = {}, bool lEject = false);

    // Takes the blocks given, lays the report out (turning the page to landscape once when it is too wide),
    // plays it, shows the preview in screen mode, and ends.
    virtual void Activate(const ReportBlocks& blocks = {});
    virtual void Stabilize();
    void Play();
    virtual void End();

    // Pages as the start action and the loop use them: the header, title and column titles at the start;
    // page totals, footer and pending messages at the end.
    void StartPage();
    void EndPage();
    void CmSay(double nRow, double nCol, const std::string& cText,
               std::shared_ptr<kit::TFont> oFont = nullptr);

    // A font by number (1-based; out of range: the first) and its text colour.
    std::shared_ptr<kit::TFont> Font(int nFont) const;
    kit::Colour TextColour(int nFont) const;
    int StdFont() const;
    // The number a font block answers, or the standard font without a block.
    int FontFor(const rt::Value& bFont) const;
    // A rule of a type across the report's width, centred on nAtRow.
    void Rule(int nAtRow, int nType);
    // Whether a report wider than its page is printed (clipped at the page's edge); the printing base asks
    // the user.
    virtual bool AcceptTooWide() { return true; }
    // The report as the run time sees it, passed to its blocks.
    rt::Value Self();

  protected:
    // Makes the pages of a laid-out report (Activate's step between the layout and the preview).
    virtual void PlayPages() { Play(); }

  private:
    void resetTotals();
    bool whileHolds();
    void skip();
    void printRow();
    void openGroups(std::size_t nFrom);
    void closeGroups(std::size_t nFrom);
    void printTotals(const std::string& cText, const std::vector<rt::Value>& totals);
    void ensureRoom(int nRows);
    int footerTop() const;
    void endPage(bool lLast);
    bool inPage_ = false;
};

}  // namespace kx::print

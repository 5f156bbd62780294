#pragma once
// TDTReport: the library's report. It decides where a report goes (printer, preview or file), makes its fonts
// and pens for the device, sets the margins, turns a report that is too wide to landscape (and asks the user
// when even that does not fit) and shows a progress dialog with a cancel button while the pages are made.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/print/report.h"

namespace kx::kit {
class TDialog;
class TFont;
}  // namespace kx::kit
namespace kx::print {
class TPen;
}

namespace kx::menus {

// The arguments of New, in their order.
struct DTReportArgs {
    std::vector<rt::Value> aTitle{};  // blocks answering texts; none: one empty line
    std::vector<rt::Value> aHeader{};
    std::vector<rt::Value> aFooter{};
    std::vector<std::shared_ptr<kit::TFont>> aFonts{};  // in points (ppi 72); none: Arial -10
    std::vector<std::shared_ptr<print::TPen>> aPens{};  // none: style 0, width 1, colour 0
    bool lSummary = false;
    std::string cRptFile{};
    std::string cResName{};
    bool lPrinter = false;
    bool lScreen = false;
    std::string cFile{};  // Windows form
    std::shared_ptr<print::TPrinter> oDevice{};
    std::string cName{};
    std::string cTitleAlign = "CENTER";
    std::string cHeaderAlign = "LEFT";
    std::string cFooterAlign = "LEFT";
};

// "LEFT" 1, "RIGHT" 2, "CENTER" or "CENTERED" 3; anything else nOther.
int AlignmentCode(const std::string& cAlign, int nOther);

class TDTReport : public print::TReport {
  public:
    // The report, or nothing when its device has no device context.
    static std::shared_ptr<TDTReport> New(DTReportArgs args = {});
    explicit TDTReport(std::shared_ptr<print::TPrinter> device);

    // A dialog the caller attaches for the preview; it receives the report.
    std::shared_ptr<kit::TDialog> oDlg;

    // A report never created or never laid out ends its device too, also a preview's.
    void End() override;
    // A report too wide even in landscape: the user's word (string resources 22205 and 22206).
    bool AcceptTooWide() override;

  protected:
    // The pages are made inside a progress dialog (20102, 20100 for the screen) whose button 2 cancels.
    void PlayPages() override;
};

}  // namespace kx::menus

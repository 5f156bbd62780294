/*
 * Builds a report on a chosen device and plays it behind a progress dialog. New picks the device,
 * copies the report settings, scales fonts and pens from points to device pixels, and builds the
 * title, header and footer lines. PlayPages shows a dialog whose start runs Play; its cancel
 * button or closing it sets lBreak. End either ends the whole report or only its device, depending
 * on the report's state. AcceptTooWide asks a yes/no question using resource strings.
 */
#include "menus/dt_report.h"

#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::menus {
namespace {

using rt::Value;

constexpr int kPrintProgressDialog = 20102;
constexpr int kScreenProgressDialog = 20100;
constexpr int kTooWideText = 22205;
constexpr int kTooWideTitle = 22206;

// A device of the host's print layer, called by name; nothing when the host has none.
std::shared_ptr<print::TPrinter> hostDevice(std::string_view cHook, std::initializer_list<Value> args) {
    // The device is made by whatever function the host registered under cHook. It is null when
    // none is registered.
    return print::PrinterOf(foundation::callIfRegistered(cHook, args));
}

struct DeviceChoice {
    std::shared_ptr<print::TPrinter> oDevice;
    bool lScreen = false;
    bool lPrinter = false;
};

// Order of choice: an explicit device, then lPrinter, then lScreen, then a file, and otherwise the
// printer.
DeviceChoice chooseDevice(const DTReportArgs& args) {
    const Value name = Value::string(args.cName);
    const Value no = Value::logical(false);
    // A metafile device counts as the screen; any other device counts as the printer.
    if (args.oDevice) return {args.oDevice, args.oDevice->lMeta, !args.oDevice->lMeta};
    if (args.lPrinter) return {hostDevice("_TPRINTER", {name, no, no}), false, true};
    if (args.lScreen) return {hostDevice("_TPRINTER", {name, no, Value::logical(true)}), true, false};
    // A file device is neither screen nor printer.
    if (!args.cFile.empty()) return {hostDevice("TKXRFILE", {Value::string(args.cFile)}), false, false};
    return {hostDevice("_TPRINTER", {name, no, no}), false, true};
}

// A font given in points, made for the device's resolution with every attribute it had.
std::shared_ptr<kit::TFont> deviceFont(const kit::TFont& font, int nPpiX, int nPpiY) {
    kit::FontDesc desc = font.Desc();
    // For example, a height of -10 points at 96 ppi gives -10*96/72 = -13.33, which is truncated
    // to -13.
    desc.nWidth = static_cast<int>(desc.nWidth * nPpiX / 72.0);
    desc.nHeight = static_cast<int>(desc.nHeight * nPpiY / 72.0);
    return kit::TFont::FromDesc(desc);
}

std::vector<Value> linesOrEmpty(std::vector<Value> aLines) {
    if (aLines.empty()) aLines.push_back(print::TextBlock(""));
    return aLines;
}

}  // namespace

// The alignment text is trimmed and upper-cased. Anything unrecognised, including an empty string,
// gives nOther.
int AlignmentCode(const std::string& cAlign, int nOther) {
    const std::string code = rt::upper(rt::alltrim(cAlign));
    if (code == "LEFT") return print::RPT_LEFT;
    if (code == "RIGHT") return print::RPT_RIGHT;
    if (code == "CENTER" || code == "CENTERED") return print::RPT_CENTER;
    return nOther;
}

TDTReport::TDTReport(std::shared_ptr<print::TPrinter> device) : print::TReport(std::move(device)) {}

std::shared_ptr<TDTReport> TDTReport::New(DTReportArgs args) {
    const DeviceChoice choice = chooseDevice(args);
    // No device, or a device with no DC, means no report.
    if (!choice.oDevice || choice.oDevice->hDC == 0) return nullptr;
    auto report = std::make_shared<TDTReport>(choice.oDevice);
    report->lScreen = choice.lScreen;
    report->lPrinter = choice.lPrinter;
    report->lSkipBeforeGroups = false;
    report->lKeepOwnBlocks = true;
    report->lWidenFileDevice = true;
    report->cRptFile = args.cRptFile;
    report->cResName = args.cResName;
    report->cFile = args.cFile;
    // The report name is args.cName, then the device's document name, then a fixed default.
    report->cName = !args.cName.empty()                  ? args.cName
                    : !choice.oDevice->cDocument.empty() ? choice.oDevice->cDocument
                                                         : "Listado KX";
    report->lSummary = args.lSummary;
    report->bStdFont = print::Block([] { return Value::integer(1); });
    // A weak reference keeps the preview block, which the report owns, from keeping the report
    // alive.
    std::weak_ptr<TDTReport> weak = report;
    report->bPreview = print::Block([weak] {
        if (auto self = weak.lock())
            foundation::callIfRegistered("KX_RPREVIEW", {print::PrinterObject(self->oDevice), self->Self()});
        return Value();
    });

    // The resolution is read from the report after construction, so fonts and pens follow the
    // chosen device.
    const int ppiX = report->nLogPixX;
    const int ppiY = report->nLogPixY;
    // Without fonts, a single 10-point Arial is used.
    if (args.aFonts.empty()) args.aFonts.push_back(kit::TFont::New("ARIAL", 0, -10));
    for (const auto& font : args.aFonts)
        report->aFont.push_back(deviceFont(*font, ppiX, ppiY));
    // There is one text colour per font, all 0.
    report->aClrText.assign(report->aFont.size(), 0);

    if (args.aPens.empty()) args.aPens.push_back(print::TPen::New(0, 1, 0));
    const print::TPen& first = *args.aPens.front();
    // The horizontal pen copies the first pen and scales its width by the horizontal resolution
    // only.
    report->oPenHorz =
        print::TPen::New(first.nStyle, static_cast<int>(first.nWidth * ppiX / 72.0), first.nColor);
    for (const auto& pen : args.aPens)
        report->aPen.push_back(
            print::TPen::New(pen->nStyle, static_cast<int>(pen->nWidth * ppiX / 72.0), pen->nColor));

    // Each line block gets at least one line. The title defaults to centred, and the header and
    // footer to left.
    report->oTitle = std::make_unique<print::TRLine>(linesOrEmpty(std::move(args.aTitle)), *report,
                                                     AlignmentCode(args.cTitleAlign, print::RPT_CENTER));
    report->oHeader = std::make_unique<print::TRLine>(linesOrEmpty(std::move(args.aHeader)), *report,
                                                      AlignmentCode(args.cHeaderAlign, print::RPT_LEFT));
    report->oFooter = std::make_unique<print::TRLine>(linesOrEmpty(std::move(args.aFooter)), *report,
                                                      AlignmentCode(args.cFooterAlign, print::RPT_LEFT));
    return report;
}

void TDTReport::PlayPages() {
    // The progress dialog's resource depends on whether the output goes to the screen.
    auto dialog = kit::TDialog::New(lScreen ? kScreenProgressDialog : kPrintProgressDialog, nullptr,
                                    tables::dialogFont());
    dialog->SetText(cName);
    bool playing = false;
    auto cancel = std::make_shared<kit::TButton>();
    cancel->ReDefine(
        2,
        [&] {
            lBreak = true;
            dialog->End();
        },
        dialog.get());
    // With lNoCancel, the button is disabled, but closing the dialog still sets lBreak while
    // playing.
    if (lNoCancel) cancel->Disable();
    auto page = std::make_shared<kit::TSay>();
    page->ReDefine(101, kit::Text(""), dialog.get());
    // Play runs when the dialog starts, and the dialog ends with IDOK when Play returns.
    dialog->bStart = [&] {
        playing = true;
        Play();
        playing = false;
        dialog->End(kit::IDOK);
    };
    dialog->Activate({.lCentered = true,
                      // Closing while the pages are made (the button, Escape) cancels the report.
                      .bValid =
                          [&] {
                              if (playing) lBreak = true;
                              return true;
                          },
                      .bPainted =
                          [&](kit::Canvas&) {
                              // The page number is shown only once a page exists, and the
                              // control's text is set only when it changes.
                              if (nPage <= 0) return;
                              const std::string shown = std::to_string(nPage);
                              if (page->GetText() != shown) page->SetText(shown);
                          }});
}

void TDTReport::End() {
    // Only a created, stable report gets the full base End. Otherwise the report is marked
    // finished and only its device is ended.
    if (lCreated && lStable) {
        print::TReport::End();
        return;
    }
    lFinish = true;
    if (oDevice) oDevice->End();
}

bool TDTReport::AcceptTooWide() {
    // A missing resource string shows as empty text.
    return foundation::MSGYESNO(Value::string(kit::LoadResourceString(kTooWideText).value_or("")),
                                kit::LoadResourceString(kTooWideTitle).value_or(""));
}

}  // namespace kx::menus

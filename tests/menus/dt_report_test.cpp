// The library's report on recording devices at 300 and 600 ppi (a character is half the font's height wide,
// A4 without margins): device choice, name, fonts, pens and margins made for the device, landscape before the
// question, the file device widened, the progress dialog's cancel, and the preview keeping its device.

#include <gtest/gtest.h>

#include <cmath>

#include "host/print_hooks.h"
#include "menus/dt_report.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/os/windows_path.h"
#include "platform/rt/registry.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"
#include "tests/platform/kit_print/recording_device.h"

namespace kx::menus {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using print::TextBlock;
using rt::Value;

// A report of n rows with one column of nChars characters of the 40-pixel font (20 pixels a character).
void addRows(TDTReport& report, int nRows, int nChars) {
    auto row = std::make_shared<int>(0);
    report.AddColumn({TextBlock("Nombre")}, {TextBlock(std::string(std::size_t(nChars), 'x'))}, nChars);
    report.bWhile = print::Block([row, nRows] { return Value::logical(*row < nRows); });
    report.bSkip = print::Block([row] { return ++*row, Value(); });
}

std::shared_ptr<TDTReport> fixedReport(std::shared_ptr<print::TPrinter> device) {
    // 30 points at 600 ppi is 250 pixels: the fixed metrics give 125 a character.
    return TDTReport::New({.aFonts = {kit::TFont::New("Courier New", 0, -30)}, .oDevice = std::move(device)});
}

TEST(DTReport, NewMakesFontsPensAndMarginsForTheDevice) {
    struct Case {
        int nPpi;
        int nMargin, nFontHeight, nPenHorz;
    };
    for (const Case& c : {Case{300, 60, -41, 4}, Case{600, 120, -83, 8}}) {
        SCOPED_TRACE(c.nPpi);
        auto report = TDTReport::New({.oDevice = kxtest::recordingDevice(c.nPpi)});
        ASSERT_TRUE(report);
        EXPECT_EQ(report->nLeftMargin, c.nMargin);
        EXPECT_EQ(report->nRightMargin, c.nMargin);
        EXPECT_EQ(report->nTopMargin, c.nMargin);
        EXPECT_EQ(report->nDnMargin, c.nMargin);
        ASSERT_EQ(report->aFont.size(), 1u);
        EXPECT_EQ(report->aFont[0]->cFaceName(), "ARIAL");
        EXPECT_EQ(report->aFont[0]->nHeight(), c.nFontHeight);
        EXPECT_EQ(report->oPenHorz->nWidth, c.nPenHorz);
        EXPECT_EQ(report->aPen.at(0)->nWidth, c.nPenHorz);
        EXPECT_EQ(report->aClrText, std::vector<kit::Colour>{0});
        EXPECT_EQ(report->cName, "Listado KX");
        EXPECT_TRUE(report->lScreen);  // the recording device keeps its pages
        EXPECT_FALSE(report->lPrinter);
        EXPECT_FALSE(report->lSkipBeforeGroups);
        EXPECT_EQ(report->StdFont(), 1);
    }
}

TEST(DTReport, FontsKeepEveryAttributeAndPensTheirStyle) {
    kit::FontDesc desc;
    desc.cFaceName = "Times New Roman";
    desc.nWidth = 6;
    desc.nHeight = -12;
    desc.nWeight = 700;
    desc.lItalic = desc.lUnderline = desc.lStrikeOut = true;
    desc.nEscapement = 900;
    desc.nCharSet = 1;
    auto report = TDTReport::New({.aFonts = {kit::TFont::FromDesc(desc)},
                                  .aPens = {print::TPen::New(kit::PS_DASH, 3, 255)},
                                  .oDevice = kxtest::recordingDevice(300, "Documento"),
                                  .cTitleAlign = "centered",
                                  .cHeaderAlign = "RIGHT",
                                  .cFooterAlign = "other"});
    ASSERT_TRUE(report);
    kit::FontDesc expected = desc;
    expected.nWidth = 25;    // 6 x 300 / 72 = 25.0
    expected.nHeight = -50;  // -12 x 300 / 72 = -50.0
    EXPECT_EQ(report->aFont[0]->Desc(), expected);
    EXPECT_EQ(report->aPen[0]->nStyle, kit::PS_DASH);
    EXPECT_EQ(report->aPen[0]->nWidth, 12);
    EXPECT_EQ(report->aPen[0]->nColor, 255u);
    EXPECT_EQ(report->oPenHorz->nColor, 255u);
    EXPECT_EQ(report->cName, "Documento");
    EXPECT_EQ(report->oTitle->nPad, print::RPT_CENTER);
    EXPECT_EQ(report->oHeader->nPad, print::RPT_RIGHT);
    EXPECT_EQ(report->oFooter->nPad, print::RPT_LEFT);
    EXPECT_EQ(AlignmentCode("x", print::RPT_CENTER), print::RPT_CENTER);
}

TEST(DTReport, NoDeviceContextGivesNoReport) {
    EXPECT_FALSE(TDTReport::New({.oDevice = print::TPrinter::Unusable("x", "sin impresora")}));
    // Without the host's print layer there is no device either.
    rt::registerFunction("_TPRINTER", nullptr);
    EXPECT_FALSE(TDTReport::New({.lPrinter = true}));
}

TEST(DTReport, TooWideTurnsToLandscapeWithoutAsking) {
    // A4 portrait is 4961 pixels wide; 44 characters of 125 pixels are 5500, about 1.1 times as wide.
    auto device = kxtest::recordingDevice(600);
    auto report = fixedReport(device);
    addRows(*report, 3, 44);
    ScopedHeadless headless{Script()};
    report->Activate();
    EXPECT_EQ(device->GetOrientation(), print::ORIENTATION_LANDSCAPE);
    EXPECT_TRUE(report->lStable);
    EXPECT_EQ(device->Pages().size(), 1u);
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20100");
}

TEST(DTReport, StillTooWideInLandscapeAsksAndNoPrintsNothing) {
    // 60 characters are 7500 pixels: more than a landscape A4 (7016).
    for (const bool lYes : {false, true}) {
        SCOPED_TRACE(lYes);
        auto device = kxtest::recordingDevice(600);
        auto report = fixedReport(device);
        addRows(*report, 2, 60);
        ScopedHeadless headless(Script().Click(lYes ? 101 : 102));
        report->Activate();
        EXPECT_EQ(device->GetOrientation(), print::ORIENTATION_LANDSCAPE);
        ASSERT_GE(headless->Recordings().size(), 1u);
        EXPECT_EQ(headless->Recordings()[0].cTitle, "Listado demasiado ancho");
        EXPECT_EQ(headless->Recordings().size(), lYes ? 2u : 1u);  // the progress dialog only after "Sí"
        EXPECT_EQ(device->Pages().size(), lYes ? 1u : 0u);
        EXPECT_TRUE(report->lFinish);
    }
}

TEST(DTReport, CancelStopsThePagesAndSkipsTheEndBlock) {
    kxtest::PrintEnvironment environment;
    host::registerPrintHooks();
    const std::string file = os::windowsPathFromLinux(environment.root / "cancelado.pdf");
    auto report = TDTReport::New({.cFile = file});
    ASSERT_TRUE(report);
    addRows(*report, 1000, 10);
    bool ended = false;
    report->bEnd = print::Block([&] { return ended = true, Value(); });
    // Once page 2 has started, the next pending messages press the cancel button.
    ScopedHeadless headless{Script()};
    report->bStartPage = print::Block([&] {
        if (report->nPage == 2) headless->GetScript().PushFront(Script().Click(2).DuringWork().Take());
        return Value();
    });
    report->Activate();
    EXPECT_TRUE(report->lBreak);
    // The engine starts the next page before it looks at the flag again; the whole report has 16 pages.
    EXPECT_EQ(report->nPage, 3);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(std::filesystem::exists(environment.root / "cancelado.pdf"));
    EXPECT_EQ(headless->Recordings().at(0).cResource, "20102");
}

TEST(DTReport, AFileIsWidenedToTheReportAndReadsBack) {
    kxtest::PrintEnvironment environment;
    host::registerPrintHooks();
    const std::string file = os::windowsPathFromLinux(environment.root / "ancho.pdf");
    auto report = TDTReport::New({.aTitle = {TextBlock("Clientes de prueba")}, .cFile = file});
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->lPrinter);
    EXPECT_FALSE(report->lScreen);
    // 150 characters of Arial 10 are wider than a portrait A4.
    addRows(*report, 3, 150);
    bool ended = false;
    report->bEnd = print::Block([&] { return ended = true, Value(); });
    ScopedHeadless headless;
    report->Activate();
    EXPECT_TRUE(ended);
    EXPECT_EQ(report->oDevice->GetOrientation(), print::ORIENTATION_PORTRAIT);  // never turned, never asked
    EXPECT_EQ(report->nWidth, report->nRptWidth + 10 * report->nSeparator);
    const std::string text =
        kxtest::commandOutput("pdftotext -layout '" + (environment.root / "ancho.pdf").string() + "' -");
    EXPECT_NE(text.find("Clientes de prueba"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(150, 'x')), std::string::npos) << text;
}

TEST(DTReport, ThePreviewGetsTheDeviceAndKeepsIt) {
    std::shared_ptr<print::TPrinter> shown;
    std::shared_ptr<print::TReport> shownReport;
    rt::registerFunction("KX_RPREVIEW", [&](rt::Args a) {
        shown = print::PrinterOf(a[0]);
        shownReport = print::ReportOf(a[1]);
        return Value();
    });
    auto device = kxtest::recordingDevice(300);
    auto report = fixedReport(device);
    addRows(*report, 2, 5);
    ScopedHeadless headless;
    report->Activate();
    rt::registerFunction("KX_RPREVIEW", nullptr);
    EXPECT_EQ(shown, device);
    EXPECT_EQ(shownReport, report);
    EXPECT_NE(device->hDC, 0u);
    EXPECT_EQ(device->Pages().size(), 1u);
    EXPECT_EQ(headless->Recordings().at(0).cResource, "20100");
}

}  // namespace
}  // namespace kx::menus

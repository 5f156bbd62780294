// The print layer against a private scheduler (tests/support/private_cupsd.h): its destinations, the default
// one, the destination's sheet with its hardware margins, and a three-page report with two copies arriving
// in the queue's file as a PDF.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/printer.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/font.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/preview.h"
#include "platform/kit/print/printer_choice.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/spooler.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/platform/kit_print/print_environment.h"
#include "tests/support/private_cupsd.h"

namespace {

using namespace kx::print;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;

class SpoolerCups : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(cupsd.failure(), ""); }
    kxtest::PrintEnvironment env;
    kxtest::PrivateCupsd cupsd{{{"kxprueba", "Cola de pruebas", "Sala 2", ""},
                                {"kxoculta", "Con clave", "Sala 3", "socket://juan:secreto@127.0.0.1:9100"}}};
};

TEST_F(SpoolerCups, NamesItsDestinationsAndTheDefault) {
    // Neither PRINTER, LPDEST nor lpoptions name one: the scheduler's default counts.
    EXPECT_EQ(DefaultDestination(), "kxprueba");
    EXPECT_TRUE(kx::foundation::LISANYPRINTER());
    std::vector<Destination> list = Destinations();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].cName, "kxoculta");
    EXPECT_EQ(list[1].cName, "kxprueba");
    EXPECT_EQ(list[1].cDescription, "Cola de pruebas");
    EXPECT_EQ(list[1].cLocation, "Sala 2");
    EXPECT_EQ(list[1].nState, 3);
    EXPECT_TRUE(list[1].lDefault);
    EXPECT_EQ(PrinterName(), "kxprueba");
    EXPECT_EQ(PrinterPort(), "file://" + cupsd.output().string());
}

TEST_F(SpoolerCups, APortHoldingAPasswordShowsNone) {
    SetCurrentPrinter({"kxoculta", "", ORIENTATION_PORTRAIT});
    EXPECT_EQ(PrinterName(), "kxoculta");
    EXPECT_EQ(PrinterPort(), "socket://127.0.0.1:9100");
}

TEST_F(SpoolerCups, ThePrinterSheetIsTheDestinationsDefaultWithItsMargins) {
    std::optional<Paper> paper = DestinationPaper("kxprueba");
    ASSERT_TRUE(paper);
    EXPECT_NEAR(paper->nWidthMm, 210, 0.5);
    EXPECT_NEAR(paper->nHeightMm, 297, 0.5);
    EXPECT_NEAR(paper->nLeftMm, 4.23, 0.05);  // 12 points
    EXPECT_NEAR(paper->nTopMm, 4.94, 0.05);   // 14 points
    auto device = PrinterDevice("Listado");
    EXPECT_EQ(device->nHorzRes(), MmToPixels(paper->nWidthMm, 600) - MmToPixels(paper->nLeftMm, 600) -
                                      MmToPixels(paper->nRightMm, 600));
}

TEST_F(SpoolerCups, AThreePageReportWithTwoCopiesArrivesAsOnePdf) {
    cupsd.forgetLastJob();
    auto device = PrinterDevice("Listado de prueba");
    device->SetCopies(2);
    auto report = std::make_shared<TReport>(device);
    report->aFont = {kx::kit::TFont::New("Courier New", 0, -200)};
    int row = 1;
    report->AddColumn({TextBlock("Fila")},
                      {Block([&] { return Value::string("Fila " + std::to_string(row)); })}, 10);
    report->AddGroup(Block([&] { return Value::integer((row - 1) / 2); }), {}, {}, true);
    report->bSkip = Block([&] {
        ++row;
        return Value();
    });
    report->Activate({.bWhile = Block([&] { return Value::logical(row <= 6); })});

    ASSERT_TRUE(cupsd.waitForOutput());
    EXPECT_EQ(cupsd.copiesOfLastJob(), "2");
    std::string file = cupsd.output().string();
    EXPECT_NE(kxtest::commandOutput("pdfinfo " + file).find("Pages:           3\n"), std::string::npos);
    std::string text = kxtest::commandOutput("pdftotext " + file + " -");
    for (const char* line : {"Fila 1", "Fila 4", "Fila 6"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_TRUE(std::filesystem::is_empty(env.root / "state" / "kx" / "print"));
}

TEST_F(SpoolerCups, TheSetUpChoiceBecomesTheProcessPrinter) {
    ScopedHeadless headless(
        Script().ClickAt(ID_SETUP_DESTINATIONS, {10, 8}).Click(ID_SETUP_LANDSCAPE).Click(kx::kit::IDOK));
    EXPECT_TRUE(PrinterSetup());
    EXPECT_EQ(PrinterName(), "kxoculta");
    EXPECT_EQ(CurrentPrinter()->nOrientation, ORIENTATION_LANDSCAPE);
    EXPECT_EQ(PrinterDevice("Listado")->GetOrientation(), ORIENTATION_LANDSCAPE);
    ScopedHeadless cancelled(Script().Key(kx::kit::VK_ESCAPE));
    EXPECT_FALSE(PrinterSetup());
    EXPECT_EQ(PrinterName(), "kxoculta");
}

TEST_F(SpoolerCups, ThePreviewPrintsItsPagesOnTheProcessPrinter) {
    cupsd.forgetLastJob();
    auto device = std::make_shared<TPrinter>("Vista", DefaultPaper(), nullptr, true);
    for (const char* text : {"Primera", "Segunda"}) {
        device->CmSay(2, 2, text);
        device->EndPage();
    }
    ScopedHeadless headless(Script().Click(ID_PREVIEW_PRINT).Key(kx::kit::VK_ESCAPE));
    TPreview(device).Activate();
    ASSERT_TRUE(cupsd.waitForOutput());
    EXPECT_NE(kxtest::commandOutput("pdfinfo " + cupsd.output().string()).find("Pages:           2\n"),
              std::string::npos);
    EXPECT_NE(kxtest::commandOutput("pdftotext " + cupsd.output().string() + " -").find("Segunda"),
              std::string::npos);
}

}  // namespace

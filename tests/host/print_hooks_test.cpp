/*
 * Checks the devices the print hooks make. These cover: printer mode with no printer, a preview on
 * the default paper, the process printer reported by IMPRESORA until the device ends, a file that
 * cannot be written, and page writers chosen by file extension. Further checks cover the incident
 * flag that a process killed mid-page leaves and KXFLAGC clears, the font size rule, and the page
 * count of the last report played. Each test builds a PrintEnvironment whose set() changes
 * variables such as PRINTER and whose root holds the print state folder. shows() looks through the
 * texts of the message boxes the headless script recorded.
 */
#include "host/print_hooks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/registration.h"
#include "host/print_incident.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/page_writers.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "tests/platform/kit_print/print_environment.h"

namespace {

using namespace kx::host;
using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;

// True when any recorded box drew a text containing the substring.
bool shows(ScopedHeadless& headless, const std::string& text) {
    for (const auto& box : headless->Recordings())
        for (const std::string& drawn : box.aTexts)
            if (drawn.find(text) != std::string::npos) return true;
    return false;
}

class PrintHooks : public testing::Test {
  protected:
    // Runs for every test, before the test's own body.
    PrintHooks() {
        kx::foundation::registerFunctions();
        registerPrintHooks();
    }
    kxtest::PrintEnvironment env;
};

TEST_F(PrintHooks, WithoutPrinterThePrinterModeTellsAndHasNoDeviceContext) {
    // Return answers the message box the missing printer brings up.
    ScopedHeadless headless(Script().Key(kx::kit::VK_RETURN));
    Value device = kx::rt::callFunction(
        "_TPRINTER", {Value::string("Listado"), Value::logical(false), Value::logical(false)});
    // A device context of 0 means no device was made.
    EXPECT_EQ(kx::rt::send(device, "HDC").asInteger(), 0);
    EXPECT_TRUE(shows(headless, "No hay ninguna impresora instalada."));
    EXPECT_EQ(IMPRESORA(), nullptr);
}

TEST_F(PrintHooks, APreviewWorksWithoutPrintersOnTheDefaultPaper) {
    auto device = TPRINTER("Listado", false, true);
    EXPECT_NE(device->hDC, 0u);
    EXPECT_TRUE(device->lMeta);
    EXPECT_EQ(device->nHorzRes(), 4961);
    EXPECT_EQ(device->nVertRes(), 7016);
}

TEST_F(PrintHooks, ThePrintersDeviceIsTheProcessPrinterUntilItEnds) {
    env.set("PRINTER", "oficina");
    ScopedHeadless headless(Script().Key(kx::kit::VK_RETURN));
    auto device = TPRINTER("Listado");
    ASSERT_NE(device->hDC, 0u);
    EXPECT_EQ(IMPRESORA(), device);
    device->Say(0, 0, "Hola");
    device->End();
    EXPECT_EQ(IMPRESORA(), nullptr);
}

TEST_F(PrintHooks, AFileThatCannotBeWrittenIsToldAndGivesNoDeviceContext) {
    ScopedHeadless headless(Script().Key(kx::kit::VK_RETURN));
    // The folder "falta" does not exist, so the file cannot be written.
    auto device = TKXRFILE((env.root / "falta" / "l.pdf").string());
    EXPECT_EQ(device->hDC, 0u);
    EXPECT_TRUE(shows(headless, "No se puede escribir el fichero"));
}

// A writer registered for "htm" receives the pages of a file device aimed at an .htm file.
class CountingWriter final : public kx::print::PageSink {
  public:
    // Holds references to the test's counters, which outlive the device that uses it.
    explicit CountingWriter(int& pages, bool& finished) : pages_(pages), finished_(finished) {}
    void TakePage(const kx::print::Page&) override { ++pages_; }
    // Records that the document ended and reports success.
    bool Finish(const kx::print::TPrinter&) override { return finished_ = true; }
    void Abandon() override {}

  private:
    int& pages_;
    bool& finished_;
};

TEST_F(PrintHooks, AnHtmlTargetGoesToTheRegisteredWriter) {
    int pages = 0;
    bool finished = false;
    std::string target;
    // The factory receives the file name the device was aimed at.
    kx::print::RegisterPageWriter("htm", [&](const std::string& cFile) {
        target = cFile;
        return std::make_unique<CountingWriter>(pages, finished);
    });
    auto device = TKXRFILE("C:\\tmp\\listado.htm");
    device->Say(0, 0, "uno");
    device->EndPage();
    device->Say(0, 0, "dos");
    EXPECT_TRUE(device->End());
    // Unregistered so that later tests do not get this writer.
    kx::print::UnregisterPageWriter("htm");
    EXPECT_EQ(target, "C:\\tmp\\listado.htm");
    // Two pages: one closed by EndPage, and the one still open when End runs.
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(finished);
}

TEST_F(PrintHooks, AProcessThatDiesWhilePrintingLeavesTheIncidentFlag) {
    env.set("PRINTER", "oficina");
    EXPECT_FALSE(FLAGFILE());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child opens the printer and starts a page. It then signals through the pipe and waits to
    // be killed, so its document never ends.
    pid_t child = ::fork();
    if (child == 0) {
        auto device = TPRINTER("Listado");
        device->StartPage();
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the page has started. A kill sent earlier could come before any flag existed.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(FLAGFILE());
    EXPECT_TRUE(kx::rt::callFunction("FLAGFILE", {}).asLogical());
    // KXFLAGC clears the flag that the killed child left.
    kx::rt::callFunction("KXFLAGC", {});
    EXPECT_FALSE(FLAGFILE());
}

TEST_F(PrintHooks, ADocumentThatEndsLeavesNoFlag) {
    env.set("PRINTER", "oficina");
    ScopedHeadless headless(Script().Key(kx::kit::VK_RETURN));
    auto device = TPRINTER("Listado");
    device->StartPage();
    // While a page is open the state folder holds an entry, and once End runs no "imprimiendo-"
    // entry remains.
    EXPECT_FALSE(std::filesystem::is_empty(env.root / "state" / "kx" / "print"));
    device->End();
    for (const auto& entry : std::filesystem::directory_iterator(env.root / "state" / "kx" / "print"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("imprimiendo-")) << entry.path();
}

TEST_F(PrintHooks, SizesFollowTheRuleAtNinetySixPixelsAnInch) {
    // Each pair is a height in pixels and the expected size in points. The first figure in each
    // comment is minus the height times 0.75 (72 points over 96 pixels), so -16 gives 12.
    const std::pair<double, double> cases[] = {
        {-16, 12},     // 12: whole
        {-13, 10},     // 9.75: not whole, + 0.25
        {-15, 11},     // 11.25: the fraction is 0.25, - 0.25
        {-14, 10.75},  // 10.5: + 0.25
        {11, 8},       // -8.25: the fraction is -0.25, so + 0.25 gives -8, absolute 8
        {0, 0},
    };
    for (auto [height, points] : cases)
        EXPECT_DOUBLE_EQ(TI_NSIZE(height), points) << height;
}

TEST_F(PrintHooks, PagesOfTheLastReportPlayed) {
    auto device = TPRINTER("Listado", false, true);
    auto report = std::make_shared<kx::print::TReport>(device);
    int row = 1;
    report->AddColumn({kx::print::TextBlock("A")}, {kx::print::TextBlock("x")}, 5);
    // bSkip advances the row and bWhile stops after row 3, so three rows fit on one page.
    report->bSkip = kx::print::Block([&] {
        ++row;
        return Value();
    });
    report->bPreview = kx::print::Block([] { return Value(); });
    report->Activate({.bWhile = kx::print::Block([&] { return Value::logical(row <= 3); })});
    EXPECT_EQ(NPAGINAL(), 1);
    // The registered NPAGINAL gives the same count as the direct call.
    EXPECT_EQ(kx::rt::callFunction("NPAGINAL", {}).asInteger(), 1);
}

}  // namespace

// The crash dialog's loop under the headless back end, with a fake mail composer: failed sends bring the
// dialog back with what the user typed, "No enviar" and a cancelled data dialog end it, a missing composer
// shows nothing and lets the user try again; the link shows the report.
#include "errors/crash_dialog.h"

#include "errors/dialog_ids.h"
#include "errors/report_viewer.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "platform/rt/frames.h"
#include "platform/rt/text.h"
#include "tests/errors/fake_desktop.h"
#include "tests/errors/handler_fixture.h"

namespace kx::errors {
namespace {

using namespace rt::literals;
using kit::headless::Recorded;
using kit::headless::ScopedHeadless;
using kit::headless::Script;
using Args = std::vector<std::string>;

// The control id the script clicks to accept the closing boxes, whether titled "Alert" or
// "Atención"; every test that expects those boxes scripts this click, since the loop only moves on
// when a scripted step answers it.
constexpr int kAlertAccept = 101;
// Title of the data dialog that "Enviar" opens; steps marked In(kMailTitle) go to it, and the
// recorded titles are compared against it.
const std::string kMailTitle = "Datos de envío"_cp;

// Scans the top-level windows in order and returns the first with this exact caption, or nullptr
// when none matches.
kit::TWindow* shownWindow(const std::string& cTitle) {
    for (kit::TWindow* window : kit::TopLevelWindows())
        if (window->cCaption == cTitle) return window;
    return nullptr;
}

// True only when one recorded text equals the whole string; a text that merely contains it does
// not count.
bool shows(const Recorded& box, const std::string& text) {
    return std::find(box.aTexts.begin(), box.aTexts.end(), text) != box.aTexts.end();
}

class CrashDialogTest : public HandlerTest {
  protected:
    // Runs the base handler setup first, then calls setCrashDialog with an empty value, so every
    // test starts from the same dialog setting.
    void SetUp() override {
        HandlerTest::SetUp();
        setCrashDialog({});
    }
    // Raises an argument error through the handler with the crash dialog driven by the script; answers the
    // exit code and keeps the titles of the dialogs and boxes shown.
    int crash(Script script, bool lShiftHeld = false) {
        // The headless back end replays the script's steps while the handler's dialog loop waits,
        // and stops being current when this scope ends.
        ScopedHeadless headless(std::move(script));
        // The Shift state is set before the error is raised, because the dialog reads it when it
        // starts (see the test that expects the report viewer first).
        headless->HoldKey(kit::VK_SHIFT, lShiftHeld);
        // The frame must be alive while runToEnd runs: the description expects "Llamado desde
        // ACTUALIZA(345)".
        rt::CallFrame frame("ACTUALIZA", 345);
        rt::Error error = rt::standardError(rt::GenCode::Argument, 1081, "+");
        int exitCode = runToEnd(error);
        // The recordings are copied out before the headless scope ends on return.
        recorded = headless->Recordings();
        // Titles keep the order the boxes appeared in, so a test can compare the whole sequence of
        // dialogs.
        for (const Recorded& box : recorded)
            titles.push_back(box.cTitle);
        return exitCode;
    }
    // Arguments the fake composer is expected to receive: subject, body, the report as attachment
    // and the recipient last, matching what the send test types.
    Args sentMail() const {
        return {"--subject",
                "Fallo",
                "--body",
                "Se cerró al guardar",
                "--attach",
                reportFile().string(),
                "soporte@orvan.example"};
    }

    std::string program = crashProgramName();
    std::vector<Recorded> recorded;
    std::vector<std::string> titles;
};

// The composer exits 1 first, which shows "Alert" with "Fallo general", then the dialog returns;
// the second send types nothing yet yields the same arguments, proving the typed fields were kept.
TEST_F(CrashDialogTest, AFailedSendShowsItsTextAndTheDialogAgainWithWhatWasTyped) {
    FakeDesktop desktop;
    desktop.answerWith({1, 0});
    Script script;
    script.Click(kCrashSend).In(program);
    script.Type(kMailTo, "soporte@orvan.example").In(kMailTitle);
    script.Type(kMailSubject, "Fallo");
    script.Type(kMailBody, "Se cerró al guardar"_cp);
    script.Click(kMailAccept);
    script.Click(kAlertAccept).In("Alert");
    script.Click(kCrashSend).In(program);
    script.Click(kMailAccept).In(kMailTitle);
    // The exit code is 1 even though the second send succeeded.
    EXPECT_EQ(crash(std::move(script)), 1);
    EXPECT_EQ(titles, (Args{program, kMailTitle, "Alert", program, kMailTitle}));
    EXPECT_TRUE(shows(recorded[2], "Fallo general"));
    EXPECT_EQ(desktop.calls("xdg-email"), (std::vector<Args>{sentMail(), sentMail()}));
}

// "No enviar" skips the composer and ends with an exclamation box.
TEST_F(CrashDialogTest, NoEnviarEndsWithOperationCancelled) {
    FakeDesktop desktop;
    Script script;
    script.Click(kCrashDontSend).In(program);
    script.Click(kAlertAccept).In("Alert");
    EXPECT_EQ(crash(std::move(script)), 1);
    EXPECT_EQ(titles, (Args{program, "Alert"}));
    EXPECT_EQ(recorded[1].nIcon, kit::IDI_EXCLAMATION);
    EXPECT_TRUE(shows(recorded[1], "Operación cancelada"_cp));
    EXPECT_TRUE(desktop.calls("xdg-email").empty());
}

// Cancelling the data dialog shows "Atención" and then the final "Alert", and both say the
// operation was cancelled.
TEST_F(CrashDialogTest, CancellingTheDataDialogSaysCancelledTwiceAndEnds) {
    FakeDesktop desktop;
    Script script;
    script.Click(kCrashSend).In(program);
    script.Click(kMailCancel).In(kMailTitle);
    script.Click(kAlertAccept).In("Atención"_cp);
    script.Click(kAlertAccept).In("Alert");
    EXPECT_EQ(crash(std::move(script)), 1);
    EXPECT_EQ(titles, (Args{program, kMailTitle, "Atención"_cp, "Alert"}));
    EXPECT_TRUE(shows(recorded[2], "Operación cancelada"_cp));
    EXPECT_TRUE(shows(recorded[3], "Operación cancelada"_cp));
    EXPECT_TRUE(desktop.calls("xdg-email").empty());
}

// With no composer on PATH, "Enviar" returns straight to the crash dialog: no box appears between
// the data dialog and the program's window.
TEST_F(CrashDialogTest, WithoutAComposerTheDialogComesBackWithoutAMessage) {
    FakeDesktop desktop(false);
    Script script;
    script.Click(kCrashSend).In(program);
    script.Type(kMailTo, "soporte@orvan.example").In(kMailTitle);
    script.Click(kMailAccept);
    script.Click(kCrashDontSend).In(program);
    script.Click(kAlertAccept).In("Alert");
    EXPECT_EQ(crash(std::move(script)), 1);
    EXPECT_EQ(titles, (Args{program, kMailTitle, program, "Alert"}));
}

TEST_F(CrashDialogTest, TheDialogResourceHasTheFixedGeometry) {
    kit::headless::ScopedHeadless headless;
    auto dialog = kit::TDialog::New(kCrashDialog);
    std::vector<std::vector<int>> items;
    // Items are compared in template order, so reordering controls fails the test as well as
    // moving them.
    for (const kit::DialogItem& item : dialog->Template()->aItems)
        items.push_back({item.nId, item.x, item.y, item.cx, item.cy});
    // The header is 36 units tall instead of 28, so the rows under it are 8 units lower; the link follows its
    // sentence.
    EXPECT_EQ(items, (std::vector<std::vector<int>>{{kCrashHeader, 0, 0, 270, 36},
                                                    {kCrashSeparator, 0, 36, 600, 1},
                                                    {kCrashDescription, 21, 46, 216, 20},
                                                    {kCrashSeeReport, 21, 78, 216, 16},
                                                    {kCrashLink, 212, 78, 47, 9},
                                                    {kCrashSend, 85, 92, 103, 13},
                                                    {kCrashDontSend, 196, 92, 36, 13}}));
}

TEST_F(CrashDialogTest, ShowsTheErrorAndItsPlaceAndTheLinkOpensTheNewReport) {
    FakeDesktop desktop;
    { std::ofstream(reportFile()) << "old report"; }
    std::string description;
    bool buttonsShown = false;
    kit::Size window{};
    std::string viewed;
    Script script;
    // Runs while the crash dialog is up; an ASSERT inside the lambda only leaves the lambda, so
    // the later expectations on the captured values fail instead.
    script.Run([&] {
        kit::TWindow* dialog = shownWindow(program);
        ASSERT_NE(dialog, nullptr);
        description = dialog->ControlById(kCrashDescription)->cCaption;
        kit::Rect client = dialog->GetCliRect();
        // Both buttons must lie inside the client area and the separator must stay one pixel tall.
        buttonsShown = dialog->ControlById(kCrashDontSend)->nBottom <= client.bottom &&
                       dialog->ControlById(kCrashSeparator)->nHeight() == 1;
        window = {dialog->nWidth(), dialog->nHeight()};
    });
    // The link opens the viewer; the next step reads its text before closing it.
    script.Click(kCrashLink).In(program);
    script.Run([&] {
        auto* text = dynamic_cast<kit::TMultiGet*>(
            shownWindow("Descripción del último error sucedido"_cp)->ControlById(kViewerText));
        ASSERT_NE(text, nullptr);
        viewed = text->cBuffer;
    });
    script.Click(kViewerClose);
    script.Click(kCrashDontSend).In(program);
    script.Click(kAlertAccept).In("Alert");
    EXPECT_EQ(crash(std::move(script)), 1);
    EXPECT_EQ(description,
              "Descripción del error: Error BASE/1081 Argument error: +\r\nLlamado desde ACTUALIZA(345)"_cp);
    EXPECT_TRUE(buttonsShown);
    // The window of pixels 293, 423 to 613, 919, then 116 pixels shorter.
    EXPECT_EQ(window.cx, 496);
    // The pixel box gives 919 − 423 = 496 wide and 613 − 293 = 320 tall, less 116, which makes
    // 204.
    EXPECT_EQ(window.cy, 320 - 116);
    EXPECT_EQ(viewed, lastReportText(reportFile()));
    // rfind from position 0 returning 0 means the text starts with "Aplicacion".
    EXPECT_EQ(viewed.rfind("Aplicacion", 0), 0u);
    EXPECT_EQ(viewed.find("old report"), std::string::npos);
}

TEST_F(CrashDialogTest, ShiftHeldShowsTheReportViewerBeforeTheDialog) {
    FakeDesktop desktop;
    Script script;
    script.Click(kViewerClose).In("Descripción del último error sucedido"_cp);
    script.Click(kCrashDontSend).In(program);
    script.Click(kAlertAccept).In("Alert");
    EXPECT_EQ(crash(std::move(script), /*lShiftHeld=*/true), 1);
    // Guards the indexing below, since a missing viewer would leave fewer titles.
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Descripción del último error sucedido"_cp);
    EXPECT_EQ(titles[1], program);
}

TEST_F(CrashDialogTest, AKitFailureInsideTheDialogStillSaysWhereTheReportIs) {
    ::testing::internal::CaptureStderr();
    // A script with no steps: the dialog's first wait fails inside the kit.
    int exitCode = crash(Script());
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    // Standard error receives the error line and then the report's path, each followed by a
    // newline.
    EXPECT_EQ(printed, "Error BASE/1081 Argument error: +\n" + reportFile().string() + "\n");
    // The report is still completed with its 0x1A end byte.
    EXPECT_EQ(readReport().back(), '\x1A');
}

TEST(HeaderPainter, PaintsWhiteWithTheIconAndTheNoticeBesideIt) {
    auto image = kit::Image::Blank(600, 200, 0);
    cairo_t* cr = cairo_create(image->Surface());
    std::vector<std::string> texts;
    {
        // The canvas lives in an inner block so that it is gone before cairo_destroy frees its
        // context.
        kit::Canvas canvas(cr);
        canvas.LogTextsTo(&texts);
        PINTA2(canvas, "Actualiza");
    }
    cairo_destroy(cr);
    // The surface is flushed so that PixelAt reads what cairo drew.
    cairo_surface_flush(image->Surface());
    EXPECT_EQ(image->PixelAt(2, 2), 0xFFFFFFu);
    EXPECT_EQ(image->PixelAt(599, 199), 0xFFFFFFu);
    // Our icon: a red disc at its lower right.
    EXPECT_EQ(image->PixelAt(10 + 17, 10 + 22), kit::Rgb(200, 30, 30));
    std::string notice;
    // The logged pieces are joined so that a sentence can be found even when it was drawn in
    // several calls.
    for (const std::string& text : texts)
        notice += text;
    EXPECT_NE(notice.find("Actualiza ha detectado un problema y debe cerrarse."), std::string::npos);
    EXPECT_NE(notice.find("remitir a"), std::string::npos);
}

TEST(LastReportText, IsTheReportsStartWithoutItsEndOfFileByteAndOuterBlanks) {
    kxtest::TempDataRoot root;
    std::filesystem::path report = root / "Error.log";
    // No file yet: the text is empty.
    EXPECT_EQ(lastReportText(report), "");
    { std::ofstream(report, std::ios::binary) << "\r\n  Aplicacion\r\n==\r\n   \x1A"; }
    // Leading CR LF and spaces go, and so do the trailing spaces and the 0x1A, but the last CR LF
    // stays.
    EXPECT_EQ(lastReportText(report), "Aplicacion\r\n==\r\n");
    { std::ofstream(report, std::ios::binary) << std::string(14990, 'a') << std::string(20, 'b') << '\x1A'; }
    // Only the first 15000 characters are kept: 14990 a's plus 10 of the 20 b's.
    EXPECT_EQ(lastReportText(report), std::string(14990, 'a') + std::string(10, 'b'));
}

}  // namespace
}  // namespace kx::errors

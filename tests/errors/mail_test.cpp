// The mail of the report: Simple MAPI's call over the desktop's composer, its result texts, the address
// check, the report mailboxes and the link label.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "errors/mail_address.h"
#include "errors/mapi_mail.h"
#include "errors/registration.h"
#include "errors/say_ref.h"
#include "foundation/installation_settings.h"
#include "foundation/settings.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/messages.h"
#include "platform/kit/tooltip.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/errors/fake_desktop.h"
#include "tests/support/manual_clock.h"

namespace kx::errors {
namespace {

using namespace rt::literals;
using kit::headless::ScopedHeadless;
using kit::headless::Script;
using Args = std::vector<std::string>;

// Control id that the script clicks to accept each warning box EMAILVALIDO raises. It is the id of
// the box's first button.
constexpr int kAlertAccept = 101;

// Each test gets a fresh temporary root holding a small Error.log, so attachments that point at it
// exist and pass the check for missing files.
class MapiMail : public ::testing::Test {
  protected:
    // The file is written before every test. The second case of the outcome test relies on it
    // existing while the same path with ".missing" appended does not.
    void SetUp() override { std::ofstream(attachment) << "report"; }
    // MAPISENDMAIL takes attachments in Windows form, while the composer's expected call carries
    // attachment.string(), so the path is converted back on the way through.
    std::string attachmentText() const { return os::windowsPathFromLinux(attachment); }

    kxtest::TempDataRoot root;
    // This member is initialised after root because it is declared after it, so root / "Error.log"
    // always sees a constructed root.
    std::filesystem::path attachment = root / "Error.log";
};

// The first recipient becomes the composer's trailing address and every later one becomes a --cc
// pair, in list order. The sender and the message type, date and flag arguments never reach the
// call.
TEST_F(MapiMail, TheFirstRecipientIsTheAddresseeAndTheOthersCopies) {
    FakeDesktop desktop;
    // The third recipient has an address text as its name and an empty address. It turns into
    // "--cc soporte@…", so the name stands in for a missing address.
    int result =
        MAPISENDMAIL("Informe"_cp, "Cuerpo", "IPM", "20260101 10:00:00", {}, true, true,
                     MapiRecipient{"Yo", "yo@orvan.example"},
                     {{"Ana", "ana@orvan.example"}, {"soporte@orvan.example", ""}, {"Luis", "l@o.es"}},
                     {attachmentText()});
    EXPECT_EQ(result, 0);
    // The fake desktop records each launched command's arguments by command name. That lets the
    // test check the exact argument list the composer got.
    auto calls = desktop.calls("xdg-email");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Args{"--cc", "soporte@orvan.example", "--cc", "l@o.es", "--subject", "Informe",
                              "--body", "Cuerpo", "--attach", attachment.string(), "ana@orvan.example"}));
}

// Three failure paths are covered. A composer that exits with 4 answers 2. A missing attachment
// answers 2 without launching anything. No composer at all answers -1.
TEST_F(MapiMail, TheComposersOutcomeAnswersInSimpleMapiCodes) {
    {
        FakeDesktop refusing;
        refusing.answerWith({4});
        EXPECT_EQ(
            MAPISENDMAIL("Asunto", "", {}, {}, {}, false, false, {}, {{"a@b.es", ""}}, {attachmentText()}),
            2);
    }
    {
        FakeDesktop desktop;
        EXPECT_EQ(MAPISENDMAIL("Asunto", "", {}, {}, {}, false, false, {}, {{"a@b.es", ""}},
                               {attachmentText() + ".missing"}),
                  2);
        // The attachment is checked before the composer is started, so a missing file leaves no
        // call behind.
        EXPECT_TRUE(desktop.calls("xdg-email").empty());
    }
    // A fake desktop built with false offers no composer to launch.
    FakeDesktop withoutComposer(false);
    EXPECT_EQ(MAPISENDMAIL("Asunto", "", {}, {}, {}, false, false, {}, {{"a@b.es", ""}}, {attachmentText()}),
              -1);
}

// Twenty recipients and twenty files are the most one message holds. A 21st recipient answers 10,
// and with 20 recipients a 21st file answers 9. Refused calls never start the composer, and 20 of
// each answers 0.
TEST_F(MapiMail, MoreEntriesThanAMessageHoldsAreRefusedBeforeTheComposer) {
    FakeDesktop desktop;
    std::vector<MapiRecipient> recipients(21, MapiRecipient{"a@b.es", ""});
    EXPECT_EQ(MAPISENDMAIL("s", "b", {}, {}, {}, false, false, {}, recipients, {}), 10);
    recipients.pop_back();
    std::vector<std::string> files(21, attachmentText());
    EXPECT_EQ(MAPISENDMAIL("s", "b", {}, {}, {}, false, false, {}, recipients, files), 9);
    EXPECT_TRUE(desktop.calls("xdg-email").empty());
    files.pop_back();
    EXPECT_EQ(MAPISENDMAIL("s", "b", {}, {}, {}, false, false, {}, recipients, files), 0);
}

// Called by name through the run-time registry, each recipient array gives only its first two
// entries to the mail. Trailing entries such as the integers are ignored, and an empty address
// falls back to the name, which here lands in --cc.
TEST_F(MapiMail, ByNameTakesNameAndAddressOfEachEntryWhateverElseItHolds) {
    FakeDesktop desktop;
    // The functions must be registered first, or callFunction cannot find MAPISENDMAIL by name.
    registerFunctions();
    using rt::Value;
    Value recipients = Value::arrayOf(
        {Value::arrayOf({Value::string("Ana"), Value::string("ana@orvan.example"), Value::integer(2)}),
         Value::arrayOf({Value::string("Luis"), Value::string(""), Value::integer(1)})});
    Value files = Value::arrayOf({Value::arrayOf({Value::string(attachmentText()), Value()})});
    Value result = rt::callFunction(
        "MAPISENDMAIL", {Value::string("Informe"), Value::string("Hola"), Value(), Value(), Value(),
                         Value::logical(false), Value::logical(false), Value::newArray(), recipients, files});
    EXPECT_EQ(result.asInteger(), 0);
    EXPECT_EQ(desktop.calls("xdg-email"),
              (std::vector<Args>{{"--cc", "Luis", "--subject", "Informe", "--body", "Hola", "--attach",
                                  attachment.string(), "ana@orvan.example"}}));
}

// Each listed Simple MAPI result code has its own text. Codes outside the list, including 0, 7, 27
// and -1, answer an empty text.
TEST(GetErrorMapi, GivesTheTextOfEachSimpleMapiResult) {
    struct Case {
        int code;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {1, "Operación cancelada"},
             {2, "Fallo general"},
             {3, "Ha habido un problema al intentar utilizar su cliente de correo.\r\nInténtelo más tarde"},
             {6, "Acceso denegado"},
             {8, "Demasiadas sesiones"},
             {11, "Fichero adjunto no encontrado"},
             {15, "Dirección de correo inválida"},
             {26, "Operación no válida"},
             {0, ""},
             {7, ""},
             {27, ""},
             {-1, ""},
         }) {
        // The expected texts are UTF-8 literals, while GETERRORMAPI answers in Cp1252, hence the
        // conversion.
        EXPECT_EQ(GETERRORMAPI(c.code), rt::toCp1252(c.text)) << c.code;
    }
}

// Empty or blank addresses and a plausible one pass silently. Each address that is refused raises
// one warning box and answers false.
TEST(EmailValido, AcceptsEmptyAndPlausibleAddressesAndWarnsAboutOthers) {
    struct Case {
        const char* address;
        bool valid;
    };
    const std::vector<Case> cases{
        {"", true},           {"    ", true}, {"ana@orvan.es", true}, {"ana.orvan.es", false},
        {"ana@orvan", false}, {"ana", false}};
    Script script;
    // One click is queued for each invalid case, in order, because valid cases show no box. With
    // three refused addresses, exactly three boxes are recorded.
    for (const Case& c : cases)
        if (!c.valid) script.Click(kAlertAccept).In("Atención"_cp);
    ScopedHeadless headless(std::move(script));
    for (const Case& c : cases)
        EXPECT_EQ(EMAILVALIDO(c.address), c.valid) << c.address;
    ASSERT_EQ(headless->Recordings().size(), 3u);
    for (const auto& box : headless->Recordings()) {
        EXPECT_EQ(box.cKind, "message box");
        EXPECT_EQ(box.nIcon, kit::IDI_EXCLAMATION);
        EXPECT_NE(std::find(box.aTexts.begin(), box.aTexts.end(), "Dirección de correo no válida"_cp),
                  box.aTexts.end());
    }
}

// With every family's program set to a file that does not exist, the answer is the default mailbox
// expected here. Once the test program itself is registered as the TABRX family's program, that
// family's InformesError setting wins.
TEST(CuentaInformesError, IsTheMailboxSetForTheInstalledFamily) {
    kxtest::TempDataRoot data;
    // The settings live under this data folder. It is given in Windows form with a trailing
    // backslash.
    foundation::CPATHSTART(os::windowsPathFromLinux(data.path()) + "\\");
    for (const char* family : {"TABRX", "GESTION", "PELVO"})
        foundation::setInstallationSetting("Productos", family, "NINGUNO.EXE");
    EXPECT_EQ(CUENTAINFORMESERROR(), "errores.pelvo@orvan.example");
    // The test program itself stands beside the program as the accounting family's file.
    foundation::setInstallationSetting("Productos", "TABRX", os::programFile().filename().string());
    foundation::setInstallationSetting("InformesError", "TABRX", "soporte@orvan.example");
    EXPECT_EQ(CUENTAINFORMESERROR(), "soporte@orvan.example");
    // This test has no fixture, so the settings are reset by hand to keep them from leaking into
    // later tests.
    foundation::resetSettings();
}

// A link flagged as mail opens its target with a "mailto:" prefix, and a plain link opens its URL
// as is. A link with its own bLButtonUp runs that action instead and opens nothing.
TEST(SayRef, OpensItsTargetWithTheDesktopsOpenerUnlessItHasItsOwnAction) {
    FakeDesktop desktop;
    ScopedHeadless headless;
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 200, "Enlace");
    auto mail = std::make_shared<TSayRef>();
    mail->New(10, 10, kit::Text("escríbanos"_cp), dialog.get(), "soporte@orvan.example", true);
    auto page = std::make_shared<TSayRef>();
    page->New(30, 10, kit::Text("web"), dialog.get(), "http://orvan.example/ayuda");
    auto own = std::make_shared<TSayRef>();
    own->New(50, 10, kit::Text("propio"), dialog.get(), "http://orvan.example/no");
    int ownClicks = 0;
    own->bLButtonUp = [&](int, int, unsigned) { ++ownClicks; };
    for (auto* link : {mail.get(), page.get(), own.get()}) {
        // Each link answers 1 to the hit test, and only then are the button down and up messages
        // sent.
        EXPECT_EQ(link->SendMsg(kit::WM_NCHITTEST), 1);
        link->SendMsg(kit::WM_LBUTTONDOWN);
        link->SendMsg(kit::WM_LBUTTONUP);
    }
    EXPECT_EQ(ownClicks, 1);
    // The mail link is expected to leave lWantClick false after the clicks.
    EXPECT_FALSE(mail->lWantClick);
    // The opener is not waited for: give it the moment it needs to write down its call.
    for (int i = 0; i < 1000 && desktop.calls("xdg-open").size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The two opens run separately and may be recorded in either order, so the calls are sorted
    // before they are compared.
    auto calls = desktop.calls("xdg-open");
    ASSERT_EQ(calls.size(), 2u);
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls[0], Args{"http://orvan.example/ayuda"});
    EXPECT_EQ(calls[1], Args{"mailto:soporte@orvan.example"});
}

// A link whose handlers are set answers nullopt from each mouse method once it has run the action.
// A link without handlers answers 0. The four calls on the first link run its handlers four times
// in all.
TEST(SayRef, AHandlerThatRunsTheActionAnswersWhatTheActionAnswers) {
    ScopedHeadless headless;
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 200, "Enlace");
    auto own = std::make_shared<TSayRef>();
    own->New(10, 10, kit::Text("propio"), dialog.get());
    int runs = 0;
    // The chained assignment gives the same counting lambda to all four handler slots.
    own->bLClicked = own->bLButtonUp = own->bLDblClick = own->bMMoved = [&](int, int, unsigned) { ++runs; };
    auto plain = std::make_shared<TSayRef>();
    plain->New(30, 10, kit::Text("sin acciones"), dialog.get());
    std::vector<kit::LResult> answers;
    // The calls are made from bStart so they happen while the dialog is active. End then stops
    // Activate, letting the test go on.
    dialog->bStart = [&] {
        for (auto* link : {own.get(), plain.get()}) {
            answers.push_back(link->LButtonDown(1, 1, 0));
            answers.push_back(link->LButtonUp(1, 1, 0));
            answers.push_back(link->LDblClick(1, 1, 0));
            answers.push_back(link->MouseMove(1, 1, 0));
        }
        dialog->End();
    };
    dialog->Activate();
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(answers, (std::vector<kit::LResult>{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0,
                                                  0, 0, 0}));
}

// A frame with a message bar of its own: it keeps what it was asked to show.
class FrameWithBar : public kit::TWindow {
  public:
    // Every text passed to SetMsg is kept in order, so the test can count how often the message
    // was shown.
    std::vector<std::string> shown;
    void SetMsg(const std::string& cText) override { shown.push_back(cText); }
};

// A mouse move puts the link's cMsg on its parent frame's bar right away. The tooltip appears only
// after kToolTipDelay has passed on the manual clock, which the script advances without waiting.
TEST(SayRef, AMouseMoveShowsItsMessageAndItsTooltipAfterTheWait) {
    kxtest::ManualClock clock;
    auto frame = std::make_shared<FrameWithBar>();
    frame->nStyle = kit::WS_POPUP;
    auto link = std::make_shared<TSayRef>();
    link->New(10, 10, kit::Text("web"), frame.get(), "http://orvan.example/ayuda");
    link->cMsg = "Abre la ayuda";
    link->cToolTip = "Ayuda en la web";
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 200, "Enlace");
    // The script moves the mouse over the link, advances the clock by the tooltip delay, and
    // checks and hides the tip. Escape then ends the dialog that drives the script.
    ScopedHeadless headless(Script()
                                .Run([&] { link->SendMsg(kit::WM_MOUSEMOVE, 0, kit::MakeLong(3, 3)); })
                                .Advance(kit::kToolTipDelay)
                                .Run([&] {
                                    kit::TWindow* tip = kit::ShownToolTip();
                                    ASSERT_NE(tip, nullptr);
                                    EXPECT_EQ(tip->cCaption, "Ayuda en la web");
                                    // The tip is hidden here so it is not left shown after the
                                    // dialog closes.
                                    kit::HideToolTip();
                                })
                                .Key(kit::VK_ESCAPE));
    dialog->Activate();
    // The bar got the message exactly once, even though the tooltip was shown as well.
    EXPECT_EQ(frame->shown, std::vector<std::string>{"Abre la ayuda"});
}

}  // namespace
}  // namespace kx::errors

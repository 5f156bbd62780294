/*
 * Tests the Nuvial screens around an EInforma session that talks to FakeInforma. Scripted clicks
 * and typing on headless dialogs drive the login, cost, paid query, error and risk screens. The
 * tests check which dialog resources were shown and which service calls were made. FakeInforma's
 * answer for each call name is set before the step that uses it, and ManualClock moves the
 * progress meter's timer. The session is global, so the fixture logs out in its destructor, and
 * logIn() comes first wherever a test needs a live session.
 */
#include "web/nuvial.h"

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/array.h"
#include "tests/support/manual_clock.h"
#include "tests/web/fake_informa.h"
#include "tests/web/web_fixture.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kx::rt::Value;
using kxtest::FakeInforma;
using namespace kx::web;

// Shared fixture: a fake service, a manual clock, and helpers that read what the headless backend
// recorded or has open.
class NuvialTest : public kxtest::WebTest {
  protected:
    NuvialTest() {
        // A service address is set before any login; OnlineTest shows that without one the session
        // fails with result 3.
        kx::foundation::setInstallationSetting("Nuvial", "ServiceUrl", "https://informa.invalid/");
    }
    // The login is global, so each test ends logged out and the next one starts with a login
    // screen.
    ~NuvialTest() override { NUVIAL_GLOBAL_LOGOUT(); }

    // Logs in through the login screen with a successful connect.
    void logIn() {
        // A 35-character session id, the same length as the one the scripted service in OnlineTest
        // returns.
        fake.answer("connect", FakeInforma::connected(std::string(35, 'S')));
        // Typing into control 102 fills the password and 400 confirms; the first test shows user
        // and password reaching connect in that order.
        ScopedHeadless headless(Script().Type(102, "clave").Click(400));
        ASSERT_TRUE(NUVIAL_LOGIN("ana"));
    }
    // Lists the dialogs shown, in order, leaving out every 20092 recording.
    static std::vector<std::string> resources(ScopedHeadless& headless) {
        std::vector<std::string> out;
        for (const auto& shown : headless->Recordings())
            if (shown.cKind == "dialog" && shown.cResource != "20092") out.push_back(shown.cResource);
        return out;
    }
    // The first recording of a dialog resource.
    static const kx::kit::headless::Recorded& shown(ScopedHeadless& headless, const std::string& resource) {
        for (const auto& recorded : headless->Recordings())
            if (recorded.cResource == resource) return recorded;
        static const kx::kit::headless::Recorded none;
        ADD_FAILURE() << "dialog " << resource << " was not shown";
        return none;
    }
    static bool holds(const kx::kit::headless::Recorded& recorded, const std::string& text) {
        return std::find(recorded.aTexts.begin(), recorded.aTexts.end(), text) != recorded.aTexts.end();
    }
    // Finds an open dialog by its template number; it is used inside Run steps while a modal
    // dialog is up.
    static kx::kit::TDialog* openDialog(int nResource) {
        for (kx::kit::TWindow* window : kx::kit::TopLevelWindows()) {
            auto* dialog = dynamic_cast<kx::kit::TDialog*>(window);
            if (dialog && dialog->Template() && dialog->Template()->name.nNumber == nResource) return dialog;
        }
        return nullptr;
    }

    kxtest::ManualClock clock;
    FakeInforma fake;
};

// After one login, NUVIAL_LOGIN shows nothing until a service answer ends the session. After that
// it shows login screen 20091, filled with the stored user and password.
TEST_F(NuvialTest, ASecondLoginNeedsNoScreenUntilTheSessionExpires) {
    logIn();
    EXPECT_EQ(fake.calls[0].texts, (std::vector<std::string>{"ana", "clave"}));
    {
        ScopedHeadless headless;
        EXPECT_TRUE(NUVIAL_LOGIN());
        EXPECT_TRUE(resources(headless).empty());
    }
    // FAC_SGC_1019 is the code OnlineTest shows as an expired session.
    fake.answer("search-cif", {1, "FAC_SGC_1019"});
    {
        ScopedHeadless headless(Script().Click(400).Click(401));
        NUVIAL_BUSQUEDACIFNIF("B1");
        EXPECT_EQ(resources(headless), (std::vector<std::string>{"20094", "20095"}));
    }
    fake.answer("connect", FakeInforma::connected(std::string(35, 'T')));
    ScopedHeadless headless(Script().Click(400));
    // The next login shows one login screen and calls connect a second time.
    EXPECT_TRUE(NUVIAL_LOGIN());
    EXPECT_EQ(resources(headless), (std::vector<std::string>{"20091"}));
    EXPECT_EQ(fake.count("connect"), 2);
    EXPECT_EQ(fake.calls.back().texts, (std::vector<std::string>{"ana", "clave"}))
        << "the stored login proposed";
}

TEST_F(NuvialTest, RetryOnTheErrorScreenShowsTheLoginAgainAfterItClosed) {
    {
        // Cancelling with 401 makes no connect call, which is why the total below is one.
        ScopedHeadless headless(Script().Click(401));
        EXPECT_FALSE(NUVIAL_LOGIN("ana")) << "cancelled: a session object, not logged in";
    }
    fake.answer("search-cif", {1, "DATA_0"});
    fake.answer("connect", FakeInforma::connected("S"));
    ScopedHeadless headless(
        Script()
            .Click(400)  // session expired
            .Run([] { EXPECT_EQ(kx::kit::ModalDepth(), 1) << "one screen at a time"; })
            .Click(402)  // retry
            .Run([] { EXPECT_EQ(kx::kit::ModalDepth(), 1) << "the error screen has closed"; })
            .Type(102, "buena")
            .Click(400));
    // The Run steps check the modal depth between clicks, so the error screen must close before
    // the login screen opens.
    NUVIAL_BUSQUEDACIFNIF("B1");
    EXPECT_EQ(resources(headless), (std::vector<std::string>{"20094", "20095", "20091"}));
    ASSERT_EQ(fake.count("connect"), 1);
    EXPECT_EQ(fake.calls.back().texts[1], "buena") << "typing replaces the proposed password";
    EXPECT_TRUE(nuvialSession()->E_IsValidSession());
    EXPECT_EQ(shown(headless, "20095").aCaptions, (std::vector<std::string>{"&Reintentar", "&Cancelar"}));
}

// A connect answer that reads "Usuario bloqueado." gives an error screen with retry (402) hidden
// and close (401) labelled &Salir.
TEST_F(NuvialTest, AnErrorWithoutRetryHasOneButtonSalir) {
    fake.answer("connect", {1, "FAC_SGC_1001"});
    bool retryShown = true;
    std::string closeCaption;
    ScopedHeadless headless(Script()
                                .Type(102, "x")
                                .Click(400)
                                .Click(400)
                                .Run([&] {
                                    // The Run step executes while 20095 is open, so its controls
                                    // are read before 401 closes it.
                                    kx::kit::TDialog* dialog = openDialog(20095);
                                    ASSERT_NE(dialog, nullptr);
                                    retryShown = dialog->ControlById(402)->IsVisible();
                                    closeCaption = dialog->ControlById(401)->cCaption;
                                })
                                .Click(401));
    EXPECT_FALSE(NUVIAL_LOGIN("ana"));
    EXPECT_FALSE(retryShown);
    EXPECT_EQ(closeCaption, "&Salir");
    const auto& error = shown(headless, "20095");
    EXPECT_TRUE(holds(error, cp("No se ha podido realizar la conexión.")));
    EXPECT_TRUE(holds(error, "Usuario bloqueado."));
}

// In every case the cost screen 20093 is shown. Only button 400 makes the paid fiscal call (kind
// 1) or risk call (kind 2). Kind 2 with showRisk also shows the risk screen 20096.
TEST_F(NuvialTest, ThePaidQueryFollowsOnlyAnAcceptedCost) {
    logIn();
    FakeInforma::Answer cost(0, "FAC_SGC_0", {"", "", "12,50", "1", "Informe", "24h"},
                             {"", "", "", "Importe", "", "Concepto", "Validez"});
    fake.answer("cost", cost);
    fake.answer("fiscal", {0, "OK", {"Ferreteria SA"}, {"Codigo", "Nombre"}});
    fake.answer("risk", {0, "1"});
    struct Case {
        int kind;
        int button;
        bool showRisk;
        int paid;  // fiscal or risk calls made
        std::vector<std::string> dialogs;
    } cases[] = {
        {1, 400, false, 1, {"20093"}},         {1, 401, false, 0, {"20093"}}, {2, 400, false, 1, {"20093"}},
        {2, 400, true, 1, {"20093", "20096"}}, {2, 401, true, 0, {"20093"}},
    };
    for (const Case& c : cases) {
        // Paid calls are counted as a difference, since the fake's counts carry over from case to
        // case.
        int before = fake.count("fiscal") + fake.count("risk");
        Script script;
        script.Click(c.button);
        // A second screen needs a second click, and 401 closes the risk screen.
        if (c.dialogs.size() > 1) script.Click(401);
        ScopedHeadless headless(std::move(script));
        bool lOk = true;
        Value result = NUVIAL_PETICIONCOSTE(c.kind, "B12345678", lOk, c.showRisk);
        std::string what = "kind " + std::to_string(c.kind) + " button " + std::to_string(c.button);
        EXPECT_EQ(fake.count("fiscal") + fake.count("risk") - before, c.paid) << what;
        EXPECT_EQ(resources(headless), c.dialogs) << what;
        EXPECT_EQ(lOk, c.button == 400) << what;
        if (c.button == 401) {
            EXPECT_TRUE(result.isNil()) << what;
        } else if (c.kind == 1) {
            ASSERT_TRUE(result.isArray()) << what;
            // Kind 1 returns 1-based rows, labels in row 1 and values in row 2; column 2 holds
            // Nombre and its value.
            EXPECT_EQ(result.array().at(1).array().at(2).string(), "Nombre");
            EXPECT_EQ(result.array().at(2).array().at(2).string(), "Ferreteria SA");
        } else {
            EXPECT_EQ(result.string(), "1") << what;
        }
        // The cost screen shows the kind's title, the user, the balance text, the amount and the
        // validity label.
        const auto& cost = shown(headless, "20093");
        std::string kindText = c.kind == 1 ? "Integración de datos" : "Evaluación de Riesgo";
        for (std::string text : {kindText, std::string("ana"), std::string("Consumo de Saldo Productos"),
                                 std::string("12,50"), std::string("Validez")}) {
            EXPECT_TRUE(holds(cost, cp(text))) << what << ": " << text;
        }
    }
    // One cost call per case, whichever button is clicked.
    EXPECT_EQ(fake.count("cost"), 5);
}

TEST_F(NuvialTest, AFailedCostEndsWithoutAScreenAndAFailedPaidRequestShowsTheError) {
    logIn();
    // A failed cost answer returns nil with lOk false and shows no screen at all.
    fake.answer("cost", {1, "DATA_101"});
    {
        ScopedHeadless headless;
        bool lOk = true;
        EXPECT_TRUE(NUVIAL_PETICIONCOSTE(1, "B1", lOk).isNil());
        EXPECT_FALSE(lOk);
        EXPECT_TRUE(resources(headless).empty());
    }
    fake.answer("cost", {0, "FAC_SGC_0"});
    // The cost is accepted with 400, then the failing fiscal call shows the error screen with
    // retry, which 401 closes.
    fake.answer("fiscal", {1, "DATA_0"});
    ScopedHeadless headless(Script().Click(400).Click(401));
    bool lOk = true;
    EXPECT_TRUE(NUVIAL_PETICIONCOSTE(1, "B1", lOk).isNil());
    EXPECT_FALSE(lOk);
    EXPECT_EQ(resources(headless), (std::vector<std::string>{"20093", "20095"}));
    EXPECT_EQ(shown(headless, "20095").aCaptions, (std::vector<std::string>{"&Reintentar", "&Cancelar"}));
}

TEST_F(NuvialTest, PaymentModesComeOnlyFromTheirDigit) {
    EXPECT_EQ(paymentMode("0"), cp("Domiliación bancaria"));
    EXPECT_EQ(paymentMode(" 3 "), cp("Producto ya consumido en un intervalo de 24h."));
    // Only a single digit with a known text, spaces around it allowed, maps to a message; 4,
    // empty, mixed, signed and zero-padded values give empty.
    for (const char* other : {"4", "", "1a", "a1", "-1", "01"})
        EXPECT_EQ(paymentMode(other), "") << other;
}

TEST_F(NuvialTest, TheRiskLevelScreenForEachCode) {
    logIn();
    struct Case {
        std::string code;
        const char* bitmap;
        const char* title;
        const char* level;
    } cases[] = {
        {"0", "NUVIAL_SEMAFORO_VERDE", "Evaluación de Riesgo", "RIESGO BAJO"},
        {"1", "NUVIAL_SEMAFORO_AMARILLO", "Evaluación de Riesgo", "RIESGO MODERADO"},
        {"2", "NUVIAL_SEMAFORO_ROJO", "Evaluación de Riesgo", "RIESGO ELEVADO"},
        {"3", "NUVIAL_SEMAFORO_ROJO", "Evaluación de Riesgo : <desconocida>", "RIESGO NO COMPROBADO"},
    };
    for (const Case& c : cases) {
        fake.answer("risk", {0, c.code});
        // The risk request is made on the session first, and the screen then returns that code.
        nuvialSession()->E_PeticionRiesgo("B1");
        std::string bitmap;
        std::string explanation;
        fake.answer("search-cif", {0, "OK"});
        int searches = fake.count("search-cif");
        ScopedHeadless headless(
            Script()
                .Run([&] {
                    // Reads the bitmap in control 61 and the explanation in control 92 while the
                    // risk screen is open.
                    kx::kit::TDialog* dialog = openDialog(20096);
                    ASSERT_NE(dialog, nullptr);
                    bitmap = dynamic_cast<kx::kit::TBitmap*>(dialog->ControlById(61))->cResName;
                    explanation = dialog->ControlById(92)->cCaption;
                })
                .Click(400)
                .Click(401));
        EXPECT_EQ(NUVIAL_SHOWRISKLEVEL("B1"), c.code);
        EXPECT_EQ(bitmap, c.bitmap) << c.code;
        const auto& risk = shown(headless, "20096");
        EXPECT_TRUE(holds(risk, cp(c.title))) << c.code;
        EXPECT_TRUE(holds(risk, c.level)) << c.code;
        EXPECT_EQ(fake.count("search-cif"), searches + 1) << "the search button leaves the screen open";
        // Code 3 is not one of the known levels: it shows no explanation and the title marked
        // <desconocida>.
        if (c.code == "3") {
            EXPECT_EQ(explanation, "");
        }
        if (c.code == "1") {
            EXPECT_NE(explanation.find(cp("sobre 20.\n\rRecomendable")), std::string::npos)
                << "the lines joined by LF CR";
        }
    }
}

TEST_F(NuvialTest, TheProgressMeterCountsOneToTenAndStartsAgain) {
    EInforma session;
    session.ShowProgress();
    ASSERT_TRUE(session.oDlgProgress);
    session.ShowProgress("otra");
    auto* meter = dynamic_cast<kx::kit::TMeter*>(session.oDlgProgress->ControlById(200));
    ASSERT_NE(meter, nullptr);
    std::vector<int> seen{int(meter->nActual)};
    // Eleven one-second ticks after the starting 1: the meter climbs to 10, then wraps to 1 and
    // goes on to 2.
    for (int tick = 0; tick < 11; ++tick) {
        clock.advance(std::chrono::milliseconds(1000));
        kx::kit::SysRefresh();
        seen.push_back(int(meter->nActual));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    EXPECT_EQ(session.oDlgProgress->ControlById(90)->cCaption, "INICIANDO SESION")
        << "a second call changes nothing";
    session.HideProgress();
    EXPECT_FALSE(session.oDlgProgress);
    // The clock moves on and SysRefresh runs again once the dialog is gone.
    clock.advance(std::chrono::milliseconds(5000));
    kx::kit::SysRefresh();
}

}  // namespace

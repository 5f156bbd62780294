/*
 * Tests the EInforma session against a fake service, checking what each result code does to the
 * session's flags, when the session-expired screen appears, and which buffers each call passes.
 * Before each call, a test sets the fake's answer for that operation name; the fake records every
 * call in order in calls, with its texts, buffer sizes and buffer contents. Sessions start either
 * new, with every flag false, or after a successful connect that is then marked valid, with every
 * flag true. The fixture's back end records each screen shown, and the expired-screen count is
 * read from those recordings.
 */
#include "web/einforma.h"

#include "tests/support/manual_clock.h"
#include "tests/web/fake_informa.h"
#include "tests/web/web_fixture.h"
#include "web/einforma_calls.h"

namespace {

using kx::web::EInforma;
using kxtest::FakeInforma;

class EInformaTest : public kxtest::WebTest {
  protected:
    // A session whose flags are all true (a connect that succeeded, the session validated) or all false
    // (new).
    void startWithFlags(EInforma& session, bool all) {
        // A new session already has every flag false, so nothing is called.
        if (!all) return;
        // A successful connect that hands out a 35-character session of 'S'.
        fake.answer("connect", FakeInforma::connected(std::string(35, 'S')));
        session.E_PeticionConexion();
        session.MarkSessionValid();
    }
    EInformaTest() {
        // The .invalid domain is reserved and never resolves, and every answer comes from the
        // fake.
        kx::foundation::setInstallationSetting("Nuvial", "ServiceUrl", "https://informa.invalid/");
    }
    // How many session-expired screens the back end has shown.
    static int expiredScreens() {
        int count = 0;
        // Resource "20094" is the session-expired screen.
        for (const auto& shown : backend().Recordings())
            if (shown.cResource == "20094") ++count;
        return count;
    }

    kxtest::ManualClock clock;
    // Answers are set per operation name, and calls are appended in the order they are made, so
    // the tests index them from 0.
    FakeInforma fake;
};

// Runs each of the 25 codes from both starting states, 50 sessions in all, as a failing search by
// NIF/CIF.
TEST_F(EInformaTest, EveryResultCodeFromAllTrueAndAllFalseFlags) {
    struct Row {
        const char* code;
        const char* message;
        // flags after the code, from all true and from all false: logged in, can continue, valid session
        bool loggedInFromTrue, loggedInFromFalse;
        // Retry does not depend on the starting flags; only DATA_0 allows it.
        bool canRetry;
        bool canContinueFromTrue, canContinueFromFalse;
        // No code validates a session that was never valid; FAC_SGC_1019 and 6 are the only codes
        // that drop a valid one.
        bool validFromTrue;
    } rows[] = {
        {"FAC_SGC_1001", "Usuario bloqueado.", false, false, false, false, false, true},
        {"FAC_SGC_1013", "Usuario dado de baja.", false, false, false, false, false, true},
        {"FAC_SGC_1023", "Promoción caducada.", true, false, false, true, false, true},
        {"FAC_SGC_1000", "Acceso denegado.", false, false, false, false, false, true},
        {"FAC_SGC_1", "Servicio temporalmente interrumpido.", false, false, false, false, false, true},
        {"FAC_SGC_1016", "Saldo promocional insuficiente.", true, true, false, false, false, true},
        {"FAC_SGC_1022", "Límite de crédito excedido.", true, true, false, false, false, true},
        {"FAC_SGC_1019", "Sesión caducada.", false, false, false, false, false, false},
        {"FAC_SGC_1006", "Saldo insuficiente.", true, true, false, false, false, true},
        {"DATA_0", "Información no disponible.", true, true, true, false, false, true},
        {"DATA_101", "Información no disponible o cif no válido.", true, true, false, false, false, true},
        {"DATA_301", "Información no disponible.", true, true, false, false, false, true},
        {"DATA_500", "Servicio temporalmente interrumpido.", true, true, false, false, false, true},
        {"DATA_501", "Servicio temporalmente interrumpido.", true, true, false, false, false, true},
        {"2", "Información no disponible.", false, false, false, false, false, true},
        {"3", "Error en la Conexión internet.", false, false, false, false, false, true},
        {"4", "Información no disponible.", false, false, false, false, false, true},
        {"5", "Información no disponible.", true, true, false, false, false, true},
        {"6", "Pérdida de Sesión.", false, false, false, false, false, false},
        {"7", "Versión de producto no compatible con Nuvial-Online.", true, true, false, false, false, true},
        {"8", "Información no disponible.", true, true, false, false, false, true},
        {"9", "Información no disponible por el sector de actividad al que pertenece.", true, true, false,
         false, false, true},
        {"10", "Información no disponible, empresa extinguida.", true, true, false, false, false, true},
        {"FAC_SGC_10", "No se ha podido acceder a la información solicitada.", false, false, false, false,
         false, true},
        {"fac_sgc_1001", "No se ha podido acceder a la información solicitada.", false, false, false, false,
         false, true},
    };
    for (const Row& row : rows) {
        for (bool all : {true, false}) {
            EInforma session;
            startWithFlags(session, all);
            // Result 1 marks a failure carrying the row's code.
            fake.answer("search-cif", {1, row.code});
            session.E_BusquedaNifCif("B12345678");
            std::string what = std::string(row.code) + (all ? " from all true" : " from all false");
            EXPECT_EQ(session.E_GetResultMsg(), cp(row.message)) << what;
            EXPECT_EQ(session.E_GetResultado(), row.code) << what;
            EXPECT_EQ(session.E_IsLoggedIn(), all ? row.loggedInFromTrue : row.loggedInFromFalse) << what;
            EXPECT_EQ(session.E_CanRetry(), row.canRetry) << what;
            EXPECT_EQ(session.E_CanContinue(), all ? row.canContinueFromTrue : row.canContinueFromFalse)
                << what;
            // A session that starts with every flag false is never valid afterwards, whatever the
            // code.
            EXPECT_EQ(session.E_IsValidSession(), all && row.validFromTrue) << what;
        }
    }
}

// The screen is counted only when a failure leaves the session not valid: a failed connect on a
// new session, and FAC_SGC_1019 on a valid one. DATA_0 keeps a valid session, and a success shows
// nothing.
TEST_F(EInformaTest, TheSessionExpiredScreenFollowsOnlyAFailureOfAnInvalidSession) {
    // Counts are taken relative to this point, since the recordings may already hold earlier
    // screens.
    int before = expiredScreens();
    EInforma session;
    fake.answer("search-cif", {0, "OK"});
    session.E_BusquedaNifCif("B1");
    EXPECT_EQ(expiredScreens() - before, 0) << "a success of a session never validated";
    fake.answer("connect", {1, "FAC_SGC_1000"});
    session.E_PeticionConexion();
    EXPECT_EQ(expiredScreens() - before, 1) << "a failed connect before the first login";

    EInforma valid;
    startWithFlags(valid, true);
    fake.answer("risk", {1, "DATA_0"});
    valid.E_PeticionRiesgo("B1");
    EXPECT_EQ(expiredScreens() - before, 1) << "a failure that keeps the session";
    fake.answer("risk", {1, "FAC_SGC_1019"});
    valid.E_PeticionRiesgo("B1");
    EXPECT_EQ(expiredScreens() - before, 2);
}

TEST_F(EInformaTest, ResultCodesAreReadWhereEachRequestPutsThem) {
    EInforma session;
    startWithFlags(session, true);
    // A failed cost request takes value 1 even though the result still holds an earlier code.
    fake.answer("risk", {1, "DATA_0"});
    session.E_PeticionRiesgo("B1");
    // The spaces around the code are trimmed off before it is stored.
    fake.answer("cost", {1, "  FAC_SGC_1006  "});
    session.E_PeticionCoste(1, "B1");
    EXPECT_EQ(session.E_GetResultado(), "FAC_SGC_1006");
    EXPECT_EQ(session.E_GetResultMsg(), "Saldo insuficiente.");

    // A code with a NUL and more after it, as a client leaves it in a blank buffer.
    fake.answer("search-name", {1, std::string("DATA_101\0zz", 11)});
    session.E_BusquedaRazonSocial("Ferreteria", "");
    EXPECT_EQ(session.E_GetResultado(), "DATA_101");

    // A successful risk request keeps only what stands before the first NUL.
    fake.answer("risk", {0, "2"});
    session.E_PeticionRiesgo("B1");
    EXPECT_EQ(session.E_GetResultado(), "2");

    // The cost answer "already consumed" sets its message on success.
    fake.answer("cost", {0, "FAC_SGC_1007"});
    // Product 2 on success with FAC_SGC_1007 sets its own message and still lets the session
    // continue.
    session.E_PeticionCoste(2, "B1");
    EXPECT_EQ(session.E_GetResultMsg(), cp("Producto ya consumido en las 24 horas. Coste 0."));
    EXPECT_TRUE(session.E_CanContinue());
}

TEST_F(EInformaTest, CallsPassTheSessionsBuffersWithTheirSizesAndFills) {
    EInforma session("ana", "s3cret");
    fake.answer("connect", FakeInforma::connected(std::string(35, 'S'), "OK"));
    session.E_PeticionConexion();
    ASSERT_EQ(fake.calls.size(), 1u);
    const auto& connect = fake.calls[0];
    EXPECT_EQ(connect.texts, (std::vector<std::string>{"ana", "s3cret"}));
    // 36 holds the 35-character session plus its terminator; the user name and password go as
    // texts.
    EXPECT_EQ(connect.sizes, (std::vector<std::size_t>{36, 201}));
    // The session buffer goes out as 35 blanks and a NUL.
    EXPECT_EQ(connect.contents[0], std::string(35, ' ') + '\0');
    EXPECT_EQ(session.E_GetSession(), std::string(35, 'S')) << "the buffer keeps its 35 characters";

    fake.answer("cost", {0, "FAC_SGC_0", {"v2", "v3"}, {"L1", "L2"}});
    session.E_PeticionCoste(2, "B12345678");
    const auto& cost = fake.calls[1];
    EXPECT_EQ(cost.texts,
              (std::vector<std::string>{std::string(35, 'S'), "XML_CALIFICACION_SOLVENCIA", "B12345678"}));
    // 14 buffers: the first seven hold values (16, 256, 15, 10, 6, 10, 15) and the last seven hold
    // labels of 40 each.
    EXPECT_EQ(cost.sizes, (std::vector<std::size_t>{16, 256, 15, 10, 6, 10, 15, 40, 40, 40, 40, 40, 40, 40}));
    EXPECT_EQ(cost.contents[0], std::string(15, 'z') + '\0') << "the first value: its first 15 bytes";
    for (std::size_t n = 1; n < cost.contents.size(); ++n)
        EXPECT_EQ(cost.contents[n], std::string(cost.sizes[n], 'z')) << "buffer " << n;
    std::vector<std::string> values = session.E_GetValores();
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0], "FAC_SGC_0");
    EXPECT_EQ(values[1], "v2");
    // Values[3] is read from the fourth buffer, which is 10 wide; the answer supplied only the
    // code, v2 and v3, so it reads back all 10 'z'.
    EXPECT_EQ(values[3], std::string(10, 'z')) << "a buffer the client left is read within its size";
    EXPECT_EQ(session.E_GetLabels()[1], "L2");

    session.E_PeticionCoste(1, "B1");
    // Product 1 asks for XML_ETIQUETA_EMPRESA, whereas product 2 asked for
    // XML_CALIFICACION_SOLVENCIA.
    EXPECT_EQ(fake.calls[2].texts[1], "XML_ETIQUETA_EMPRESA");

    fake.answer("fiscal", {0, "OK"});
    session.E_PeticionDatosFiscales("B1");
    // 20 buffers: ten values of mixed sizes, then ten labels of 40, matching the ten values read
    // back.
    EXPECT_EQ(fake.calls[3].sizes, (std::vector<std::size_t>{15, 196, 21, 151, 6,  27, 65, 14, 14, 65,
                                                             40, 40,  40, 40,  40, 40, 40, 40, 40, 40}));
    EXPECT_EQ(session.E_GetValores().size(), 10u);

    session.E_PeticionRiesgo("B1");
    session.E_BusquedaNifCif("B1");
    session.E_BusquedaRazonSocial("Nombre", "Segundo");
    // Calls 4 to 6 (risk, search by NIF/CIF, search by name) each pass a single 101-byte buffer of
    // 100 blanks and a NUL.
    for (std::size_t n = 4; n < 7; ++n) {
        EXPECT_EQ(fake.calls[n].sizes, (std::vector<std::size_t>{101})) << fake.calls[n].operation;
        EXPECT_EQ(fake.calls[n].contents[0], std::string(100, ' ') + '\0');
    }
    // The name search passes the session followed by both name texts.
    EXPECT_EQ(fake.calls[6].texts, (std::vector<std::string>{std::string(35, 'S'), "Nombre", "Segundo"}));
}

}  // namespace

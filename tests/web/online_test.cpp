// The session against the stand-in service over real TLS: every call, the failures of the transport and of
// the answer, an expired session and a new login, and where the password may appear.

#include "platform/kit/backend/headless/scoped_headless.h"
#include "tests/support/manual_clock.h"
#include "tests/web/informa_server.h"
#include "tests/web/web_fixture.h"
#include "web/einforma.h"
#include "web/nuvial.h"
#include "web/settings.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using kxtest::askInforma;
using kxtest::InformaServer;

// Nine bytes, matching the length the server log reports for the password in place of its text.
constexpr char kPassword[] = "Pw-7Hq2xZ";

// Each line pairs a call name with the form-encoded answer the server returns for it; the expected
// output lines show these values decoded.
constexpr char kScript[] =
    "connect result=0&session=S0123456789012345678901234567890123&code=\n"
    "cost result=0&value1=FAC_SGC_0000&value4=3%2C50&value5=1&value6=Informe&value7=24h&label4=Importe\n"
    "fiscal result=0&value1=OK&value2=Ferreter%C3%ADa+Ruiz+SL&label2=Raz%C3%B3n+social\n"
    "risk result=0&code=2\n"
    "search-cif result=0&code=OK\n"
    "search-name result=1&code=DATA_101\n";

class OnlineTest : public kxtest::WebTest {
  protected:
    // Builds askInforma's command line: the server address, its CA file, user ana and a time-out,
    // followed by the request words.
    std::vector<std::string> askArgs(const InformaServer& server, std::vector<std::string> request,
                                     int timeoutMs = 5000) {
        std::vector<std::string> args{"--url",  server.url(), "--ca",      server.caFile().string(),
                                      "--user", "ana",        "--timeout", std::to_string(timeoutMs)};
        args.insert(args.end(), request.begin(), request.end());
        return args;
    }
    // The text must be followed by a newline, so it matches only at the end of a line.
    static bool says(const std::string& output, const std::string& line) {
        return output.find(line + "\n") != std::string::npos;
    }

    kxtest::ManualClock clock;  // the screens' timers take no real time
};

TEST_F(OnlineTest, EveryCallAnswersWhatTheServiceScripted) {
    InformaServer server(root / "service", kScript);
    struct Case {
        std::vector<std::string> request;
        int exitCode;
        std::vector<std::string> lines;
    } cases[] = {
        {{"connect"}, 0, {"result: 0", "logged-in: true"}},
        {{"cost", "1", "B12345678"},
         0,
         {"result: 0", "value 1: : FAC_SGC_0000", "value 4: Importe: 3,50", "value 5: : 1",
          "value 7: : 24h"}},
        {{"fiscal", "B12345678"}, 0, {"value 2: Razón social: Ferretería Ruiz SL"}},
        {{"risk", "B12345678"}, 0, {"code: 2", "can-continue: true"}},
        {{"search-cif", "B12345678"}, 0, {"result: 0"}},
        {{"search-name", "Ferretería", "Ruiz"},
         1,
         {"result: 1", "code: DATA_101", "message: Información no disponible o cif no válido."}},
    };
    for (const Case& c : cases) {
        // Each request is a separate run, with the password passed apart from the arguments.
        auto result = askInforma(askArgs(server, c.request), kPassword);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.request[0] << "\n" << result.output;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(says(result.output, line)) << c.request[0] << ": " << line << "\n" << result.output;
    }
    // Each run logs in first, so the cost request is entry 2, after two connects, and the password
    // appears only as its length.
    std::vector<std::string> log = server.log();
    EXPECT_EQ(log[0], "connect user=ana password=<9 bytes>");
    EXPECT_EQ(log[2],
              "cost session=S0123456789012345678901234567890123 tag=XML_ETIQUETA_EMPRESA cif=B12345678");
    EXPECT_EQ(log.back(),
              "search-name session=S0123456789012345678901234567890123 name=Ferretería second=Ruiz");
}

// A 500 ms time-out against a 3000 ms delay, an HTTP 500, the CA of another server and plain http
// each give result -1 with code 3. An unparsable answer gives -2.
TEST_F(OnlineTest, TransportFailuresGiveCodeThreeAndUnreadableAnswersMinusTwo) {
    InformaServer server(root / "service",
                         "connect result=0&session=S&code=\n"
                         "risk delay=3000 result=0&code=0\n"
                         "fiscal http=500\n"
                         "search-cif garbage\n");
    InformaServer other(root / "other", "connect result=0&session=S\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string result;
    } cases[] = {
        {"a time-out", askArgs(server, {"risk", "B1"}, 500), "result: -1"},
        {"an HTTP error", askArgs(server, {"fiscal", "B1"}), "result: -1"},
        {"a wrong authority",
         {"--url", server.url(), "--ca", other.caFile().string(), "connect"},
         "result: -1"},
        {"plain http",
         {"--url", "http://127.0.0.1:1", "--ca", server.caFile().string(), "connect"},
         "result: -1"},
        {"an unreadable answer", askArgs(server, {"search-cif", "B1"}), "result: -2"},
    };
    for (const Case& c : cases) {
        auto result = askInforma(c.args, kPassword);
        // Every one of these failures exits with 1.
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(says(result.output, c.result)) << c.what << "\n" << result.output;
        if (c.result == "result: -1") {
            EXPECT_TRUE(says(result.output, "code: 3")) << c.what;
            EXPECT_TRUE(says(result.output, "message: Error en la Conexión internet.")) << c.what;
        }
    }
}

TEST_F(OnlineTest, AnExpiredSessionIsToldAndTheNextLoginConnectsAgain) {
    InformaServer server(root / "service",
                         "connect result=0&session=S0123456789012345678901234567890123\n"
                         "cost result=1&value1=FAC_SGC_1019\n");
    // The expired answer leaves the session logged out, with no continue or retry allowed.
    auto expired = askInforma(askArgs(server, {"cost", "1", "B12345678"}), kPassword);
    for (const char* line : {"code: FAC_SGC_1019", "message: Sesión caducada.", "logged-in: false",
                             "can-continue: false", "can-retry: false", "valid-session: false"})
        EXPECT_TRUE(says(expired.output, line)) << line << "\n" << expired.output;

    // In the program: the session's screens, then a login screen again at the next login.
    kx::foundation::setInstallationSetting("Nuvial", "ServiceUrl", server.url());
    kx::foundation::setInstallationSetting("Nuvial", "CaFile", server.caFile().string());
    {
        ScopedHeadless headless(Script().Type(102, kPassword).Click(400));
        ASSERT_TRUE(kx::web::NUVIAL_LOGIN("ana"));
    }
    {
        ScopedHeadless headless(Script().Click(400));
        bool lOk = true;
        // Clicking 400 on the expired answer's screen returns nil, and the session keeps the code.
        EXPECT_TRUE(kx::web::NUVIAL_PETICIONCOSTE(1, "B12345678", lOk).isNil());
        EXPECT_EQ(kx::web::nuvialSession()->E_GetResultado(), "FAC_SGC_1019");
    }
    {
        ScopedHeadless headless(Script().Click(400));
        EXPECT_TRUE(kx::web::NUVIAL_LOGIN());
        EXPECT_EQ(headless->Recordings().front().cResource, "20091") << "the login screen again";
    }
    kx::web::NUVIAL_GLOBAL_LOGOUT();
    std::vector<std::string> log = server.log();
    // Three connects: the command-line run, the first login, and the login after expiry.
    EXPECT_EQ(std::count(log.begin(), log.end(), "connect user=ana password=<9 bytes>"), 3);

    // No file of the run holds the password.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(kxtest::fileText(entry.path()).find(kPassword), std::string::npos) << entry.path();
    }
}

TEST_F(OnlineTest, WithoutAServiceAddressTheLogNamesTheSetting) {
    kx::web::EInforma session("ana", kPassword);
    testing::internal::CaptureStderr();
    session.E_PeticionConexion();
    std::string log = testing::internal::GetCapturedStderr();
    // With no service address the session ends with result 3, its numeric result is -1, and stderr
    // names the setting.
    EXPECT_EQ(session.E_GetResultado(), "3");
    EXPECT_EQ(session.E_GetNumResult(), -1);
    EXPECT_NE(log.find("ServiceUrl"), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos);
    EXPECT_NE(kxtest::fileText(root / "kx.ini").find("ServiceUrl="), std::string::npos)
        << "the setting waits to be filled";
}

}  // namespace

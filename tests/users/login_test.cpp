// The login as a user goes through it in the headless back end: the dialogs and boxes shown, the rows of
// Usuarios and INCACC afterwards, and no typed password or answer anywhere on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "errors/error_handler.h"
#include "errors/report_file.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/messages.h"
#include "platform/rt/dates.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/users/users_fixture.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/incident_log.h"
#include "users/login.h"
#include "users/login_old.h"
#include "users/password_dialog.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using kit::headless::Script;
using kxtest::l;
using kxtest::n;
using kxtest::s;
using rt::Value;

// Control ids the headless scripts click in message boxes. kYes and kBoxOk are both 101, so one
// click on 101 answers yes in a yes/no box and closes a box that has a single button.
constexpr int kYes = 101, kNo = 102, kBoxOk = 101;

// Each test starts with an installation holding user "02" Ana with password "clave0002" beside the
// Supervisor "00". login() runs one login function under a headless script and leaves in shown
// what that run displayed.
class Login : public kxtest::UsersTest {
  protected:
    Login() {
        install({{"02", "Ana", "clave0002"}});
        DESACTIVAPUESTAENMARCHA();
    }
    // Runs the login with the script; what it shows as "resource or title|texts of a box".
    bool login(Script script, LoginRequest request = {}, bool (*run)(const LoginRequest&) = LIDENTIFICA) {
        // The recordings are read through this object before it goes out of scope at the return,
        // so the loop below sees every screen of this run.
        kit::headless::ScopedHeadless headless(std::move(script));
        // run defaults to LIDENTIFICA, and the older-dialog tests pass LIDENTIFICAOLD. Its result
        // is kept before shown is rebuilt.
        const bool identified = run(request);
        // shown is cleared on each call, so it holds only the last login's screens.
        shown.clear();
        for (const auto& r : headless->Recordings()) {
            // The resource and a blank come before the title. "20041  Identificación de usuario"
            // has two blanks because that title itself starts with one, while "20218 Definir nueva
            // contraseña" has one.
            std::string line = r.cResource.empty() ? "" : r.cResource + " ";
            line += rt::toUtf8(r.cTitle);
            // Only message boxes add their text after a "|". Dialogs are recorded by resource and
            // title alone.
            if (r.cKind == "message box") {
                // The title, the message's wrapped lines, the buttons' captions.
                std::string text;
                // The loop starts at 1 to skip the title and stops before the trailing captions.
                // With four texts and one caption, i takes 1 and 2 and the two wrapped lines are
                // joined with a blank.
                for (std::size_t i = 1; i + r.aCaptions.size() < r.aTexts.size(); ++i)
                    text += (text.empty() ? "" : " ") + rt::toUtf8(r.aTexts[i]);
                line += "|" + text;
            }
            shown.push_back(line);
        }
        return identified;
    }
    // The last user of this computer, so that the dialog preselects him.
    void preselect(const std::string& cCode, const std::string& cName) {
        // The "ACCESO" row makes Ana the last user of this computer. The second
        // DESACTIVAPUESTAENMARCHA call repeats what the constructor does after that row is
        // written.
        REGINCACCESO(cCode, cName, "ACCESO");
        DESACTIVAPUESTAENMARCHA();
    }
    // Whether a text is in some file of the start folder (the Error.log included).
    bool onDisk(const std::string& text) {
        // Every regular file under the start folder is read whole in binary, and the search stops
        // at the first file that contains the text.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().find(text) != std::string::npos) return true;
        }
        return false;
    }
    // One entry per recording of the last login() call, in the order shown.
    std::vector<std::string> shown;
};

TEST_F(Login, ANewInstallationAsksTheSupervisorForAPasswordQuestionAndAnswer) {
    std::filesystem::remove(startFile("kx.ini"));
    for (const char* f : {"Usuarios.dbf", "Usuarios.cdx", "GrpUser.dbf", "GrpUser.cdx"})
        std::filesystem::remove(startFile(f));
    // The text typed in 120 is refused because the Supervisor has no password yet. kBoxOk closes
    // the "Atención" box. Fields 100 and 110 take the new password twice, 120 and 130 the question
    // and answer, and 550 accepts the definition.
    EXPECT_TRUE(login(Script()
                          .Type(120, "lo que sea")
                          .Click(500)
                          .Click(kBoxOk)
                          .Type(100, "Secreto 2011")
                          .Type(110, "Secreto 2011")
                          .Type(120, "Color favorito")
                          .Type(130, "Verde Oliva")
                          .Click(550),
                      {.lCreate = true}));
    // Only three screens appear: the identification, the box and the definition. No other box
    // comes between them.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "20041  Identificación de usuario",
                  "Atención|Usuario sin contraseña definida o ésta no es válida. Debe definir una nueva "
                  "contraseña.",
                  "20218 Definir nueva contraseña"}));
    EXPECT_EQ(CCODUSER().string(), "00");
    EXPECT_EQ(CUSUARIO().string(), "Supervisor");
    EXPECT_TRUE(LHACERLOGOUT());
    // The last host call must be SETUSER with the identified code as its first argument.
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.back().cName, "SETUSER");
    EXPECT_EQ(hooks.calls.back().aArgs.at(0).string(), "00");
    // The password and the answer are kept in their stored forms at widths 20 and 200, the lengths
    // of CCLAVE and RESPUESTA. The question is kept as typed, padded with blanks.
    EXPECT_EQ(userField("00", "CCLAVE").string(), StoredForm("Secreto 2011", 20));
    EXPECT_EQ(userField("00", "RESPUESTA").string(), StoredForm("Verde Oliva", 200));
    EXPECT_EQ(rt::rtrim(userField("00", "PREGUNTA").text()), "Color favorito");
    EXPECT_FALSE(userField("00", "CHGPASS").asLogical());
    EXPECT_TRUE(userField("00", "LACTIVO").asLogical());
    EXPECT_TRUE(CipherKey().has_value()) << "a key made with the new table";
    EXPECT_EQ(incidents(), (std::vector<std::string>{"PUESTAENMARCHA", "Acceso correcto."}));
    // The work areas are closed before the disk is searched, so the scan reads the tables in their
    // closed state.
    db::workspace().closeAll();
    EXPECT_FALSE(onDisk("Secreto 2011"));
    EXPECT_FALSE(onDisk("Verde Oliva"));
}

TEST_F(Login, ThreeWrongPasswordsDisableAnOrdinaryUser) {
    // Preselecting Ana makes the dialog start on her, so the script only types passwords.
    preselect("02", "Ana");
    // Each wrong try is typed, accepted with 500 and its box closed. "clave0002x" shows that a
    // password which only starts with the right one is still refused. 510 then leaves the dialog.
    EXPECT_FALSE(login(Script()
                           .Type(120, "mala1")
                           .Click(500)
                           .Click(kBoxOk)
                           .Type(120, "mala2")
                           .Click(500)
                           .Click(kBoxOk)
                           .Type(120, "clave0002x")
                           .Click(500)
                           .Click(kBoxOk)
                           .Click(510)));
    // The remaining tries count down from two to one. The third wrong password shows the disabled
    // box instead of a count.
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "20041  Identificación de usuario",
                  "Acceso denegado|La contraseña es incorrecta, vuélvalo a intentar. Tiene dos oportunidades "
                  "más.",
                  "Acceso denegado|La contraseña es incorrecta, vuélvalo a intentar. Tiene una oportunidad "
                  "más.",
                  "Acceso denegado|Usuario deshabilitado temporalmente, póngase en contacto con el "
                  "Supervisor"}));
    // After the third failure TRY is reset to 0 and ESTADO becomes "2".
    EXPECT_EQ(userField("02", "TRY").asInteger(), 0);
    EXPECT_EQ(userField("02", "ESTADO").string(), "2");
    // Each try has its own numbered row. The third try is followed by the disabled row, and
    // leaving the dialog adds the maximum-tries row.
    EXPECT_EQ(incidents(), (std::vector<std::string>{
                               "PUESTAENMARCHA", "Acceso correcto.", "PUESTAENMARCHA",
                               "Acc. incorrecto. Clave errónea, Intento nº 1", "PUESTAENMARCHA",
                               "Acc. incorrecto. Clave errónea, Intento nº 2", "PUESTAENMARCHA",
                               "Acc. incorrecto. Clave errónea, Intento nº 3", "PUESTAENMARCHA",
                               "Acc. incorrecto. Usuario deshabilitado temporalmente", "PUESTAENMARCHA",
                               "Acc. incorrecto. Superado nº máximo de intentos."}));
    EXPECT_TRUE(CCODUSER().string() == "00") << "nobody logged in";

    // Disabled, the right password is refused at once and no try is spent.
    setUser("02", {{"TRY", n(2)}});
    // ESTADO is still "2", so even the right password gets the disabled box.
    EXPECT_FALSE(login(Script().Type(120, "clave0002").Click(500).Click(kBoxOk).Click(510)));
    EXPECT_EQ(shown[1],
              "Acceso denegado|Usuario deshabilitado temporalmente, póngase en contacto con el Supervisor");
    // TRY was set to 2 just before, and it is unchanged, so no try was spent.
    EXPECT_EQ(userField("02", "TRY").asInteger(), 2);
    const std::vector<std::string> log = incidents();
    // The disabled row is third from the end, ahead of the PUESTAENMARCHA and maximum-tries rows
    // that leaving the dialog adds, as in the first sequence.
    EXPECT_EQ(log[log.size() - 3], "Acc. incorrecto. Usuario deshabilitado temporalmente");
}

TEST_F(Login, TheSupervisorsLastWrongPasswordAsksHisQuestionAndThenANewPassword) {
    // The answer is stored in the same masked form at width 200 that a definition would write.
    const std::string cAnswer = StoredForm("Verde Oliva", 200);
    setUser("00", {{"CCLAVE", Value::string(StoredForm("Secreto 2011", 20))},
                   {"PREGUNTA", Value::string("Color favorito")},
                   {"RESPUESTA", Value::string(cAnswer)},
                   {"CHGPASS", l(false)},
                   {"TRY", n(1)}});
    // With TRY at 1, the wrong password is the last try, and the Supervisor goes straight to the
    // question dialog with no box. "verde oliv" is refused. "  verde oliva  " matches despite case
    // and blanks. The new password is then typed twice and accepted.
    EXPECT_TRUE(login(Script()
                          .Type(120, "olvidada")
                          .Click(500)
                          .Type(120, "verde oliv")
                          .Click(550)
                          .Click(kBoxOk)
                          .Type(120, "  verde oliva  ")
                          .Click(550)
                          .Type(100, "Nueva 2012")
                          .Type(110, "Nueva 2012")
                          .Click(550)));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"20041  Identificación de usuario", "20219 ¿Olvidó su contraseña?",
                                        "Acceso denegado|La respuesta no es correcta, vuélvalo a intentar.",
                                        "20218 Cambiar contraseña"}));
    EXPECT_EQ(userField("00", "CCLAVE").string(), StoredForm("Nueva 2012", 20));
    EXPECT_EQ(userField("00", "RESPUESTA").string(), cAnswer) << "the masked answer is kept as stored";
    EXPECT_EQ(userField("00", "ESTADO").string(), "1") << "never disabled";
    // A successful login gives back all three tries, after starting at 1.
    EXPECT_EQ(userField("00", "TRY").asInteger(), 3);
    const std::vector<std::string> log = incidents();
    // The wrong answer has its own incident just before the correct access.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"Acc. incorrecto. Respuesta incorrecta a pregunta de control",
                                        "Acceso correcto."}));
}

TEST_F(Login, ExpiryIsAskedOnlyAfterTheRightPassword) {
    preselect("02", "Ana");
    // The dates below are day numbers relative to today, so the test does not depend on the
    // calendar.
    const std::int32_t today = rt::today();
    // Expired yesterday: a wrong password first, then the right one, then the definition cancelled.
    setUser("02", {{"CADUCAPAS", l(true)}, {"DIASVIGEN", n(10)}, {"DFECHA", Value::date(today - 11)}});
    // With DFECHA 11 days back and DIASVIGEN 10, the password expired one day ago. The wrong
    // password gets only the ordinary box. The right one gets the expiry box and definition 20217,
    // which 551 cancels, and 510 leaves.
    EXPECT_FALSE(login(Script()
                           .Type(120, "mala")
                           .Click(500)
                           .Click(kBoxOk)
                           .Type(120, "clave0002")
                           .Click(500)
                           .Click(kBoxOk)
                           .Click(551)
                           .Click(510)));
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "20041  Identificación de usuario",
                  "Acceso denegado|La contraseña es incorrecta, vuélvalo a intentar. Tiene dos oportunidades "
                  "más.",
                  "Atención|Ha caducado su contraseña", "20217 Definir nueva contraseña"}));
    std::vector<std::string> log = incidents();
    // The expiry incident sits third from the end, before the rows that cancelling and leaving
    // add.
    EXPECT_EQ(log[log.size() - 3], "Acc. incorrecto. Contraseña caducada");

    // Within the warning days, answered no: identified without a change and without an expiry incident.
    setUser("02", {{"DFECHA", Value::date(today - 8)}, {"PREAVISO", n(5)}, {"TRY", n(3)}});
    // Now DFECHA + DIASVIGEN = today + 2, which is within PREAVISO 5, so a warning yes/no box
    // appears and kNo declines it. TRY is reset to 3 because the first part spent a try.
    EXPECT_TRUE(login(Script().Type(120, "clave0002").Click(500).Click(kNo)));
    // The date shown is the expiry day, today + 2, written as dd/mm/yy.
    EXPECT_EQ(shown.at(1), "Atención|Su contraseña caducará el " + rt::dtoc(today + 2, "dd/mm/yy") +
                               ". ¿desea cambiar ahora su contraseña ?");
    log = incidents();
    EXPECT_EQ(log.back(), "Acceso correcto.");
    // The single expiry row is still the one from the first part.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Acc. incorrecto. Contraseña caducada"), 1)
        << "no expiry incident for a warning answered no";
    EXPECT_EQ(CCODUSER().string(), "02");
    (void)kYes;
}

TEST_F(Login, AnErrorDuringTheCheckLeavesNoTypedPasswordInErrorLog) {
    preselect("02", "Ana");
    // The report is written into the start folder, so Error.log is among the files onDisk
    // searches.
    errors::setReportProgramFolder(root.path());
    // An empty crash dialog lets the error handler run without showing anything.
    errors::setCrashDialog(
        [](const rt::Error&, const std::vector<std::string>&, const std::filesystem::path&) {});
    // ERRORDIALOG handles the raised error. The previous block is kept so it can be restored at
    // the end of the test.
    const rt::ErrorBlock previous = rt::setErrorBlock(errors::ERRORDIALOG);
    // The error is raised while a box or dialog of the check is open, the program's end swallowed.
    auto fail = [] {
        try {
            rt::raise(rt::standardError(rt::GenCode::Argument, 1081, "+"));
        } catch (const rt::ProgramExit&) {
        }
    };
    // what names the case in messages. typed lists every string the user typed in that case, none
    // of which may be found on disk afterwards.
    struct Case {
        const char* what;
        Script script;
        std::vector<std::string> typed;
    };
    const std::int32_t today = rt::today();
    // The first case raises the error while the wrong-password box is open. The second raises it
    // inside the expired password's definition, after both new fields are filled.
    Case cases[] = {
        {"a wrong password, at its box",
         Script().Type(120, "Mala 2011x").Click(500).Run(fail).Click(kBoxOk).Click(510),
         {"Mala 2011x"}},
        {"an expired one, inside the new password's definition",
         Script()
             .Type(120, "clave0002")
             .Click(500)
             .Click(kBoxOk)
             .Type(100, "Nueva 2011x")
             .Type(110, "Nueva 2011x")
             .Run(fail)
             .Click(551)
             .Click(510),
         {"clave0002", "Nueva 2011x"}},
    };
    // The expiry applies to both cases. A wrong password never reaches the expiry check (see the
    // expiry test), so only the second case opens the definition.
    setUser("02", {{"CADUCAPAS", l(true)}, {"DIASVIGEN", n(10)}, {"DFECHA", Value::date(today - 11)}});
    for (Case& c : cases) {
        // Error.log is removed before each case, so the report checked is that case's own.
        std::filesystem::remove(root / "Error.log");
        EXPECT_FALSE(login(std::move(c.script))) << c.what;
        std::ifstream log(root / "Error.log", std::ios::binary);
        std::stringstream report;
        report << log.rdbuf();
        // The report must name LCHECKIN, the function the error came through.
        EXPECT_NE(report.str().find("LCHECKIN"), std::string::npos) << c.what << ": raised inside the check";
        db::workspace().closeAll();
        for (const std::string& typed : c.typed)
            EXPECT_FALSE(onDisk(typed)) << c.what << ": " << typed;
    }
    // The error block, crash dialog and report folder are put back so later tests do not inherit
    // them.
    rt::setErrorBlock(previous);
    errors::setCrashDialog({});
    errors::setReportProgramFolder(std::nullopt);
}

TEST_F(Login, WithoutTheDialogOnlyAUserOfThisProcessIsIdentified) {
    // The first call of the process still shows the dialog.
    EXPECT_FALSE(login(Script().Click(510), {.lShowDialog = false}));
    EXPECT_EQ(shown, (std::vector<std::string>{"20041  Identificación de usuario"}));
    preselect("02", "Ana");
    // Ana is identified through the dialog, and that makes her a user of this process.
    EXPECT_TRUE(login(Script().Type(120, "clave0002").Click(500)));
    const std::size_t rows = incidents().size();
    // An empty script is enough: nothing is shown, Ana is identified again, and no incident row is
    // added.
    EXPECT_TRUE(login(Script(), {.lShowDialog = false}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(CCODUSER().string(), "02");
    EXPECT_EQ(incidents().size(), rows) << "nothing logged";
}

TEST_F(Login, ALoggedInUserIsIdentifiedOnlyWhenFreed) {
    preselect("02", "Ana");
    // LACTIVO true marks Ana as logged in elsewhere, which leads to the free question after her
    // password.
    setUser("02", {{"LACTIVO", l(true)}});
    // Answering no leaves her active. 510 then leaves the dialog unidentified.
    EXPECT_FALSE(login(Script().Type(120, "clave0002").Click(500).Click(kNo).Click(510)));
    EXPECT_EQ(shown.at(1), "Atención|El usuario está activo. ¿Desea liberarlo?");
    EXPECT_EQ(userField("02", "TRY").asInteger(), 3) << "no try spent";
    // Answering yes frees her and identifies her at once.
    EXPECT_TRUE(login(Script().Type(120, "clave0002").Click(500).Click(kYes)));
}

TEST_F(Login, TheTouchKeyboardButtonsCallTheKeyboardAndLeaveAcceptAlone) {
    // The count covers every SHOWTECLADO call the hooks recorded in this test, so it grows across
    // the two logins.
    auto keyboards = [this] {
        return std::count_if(hooks.calls.begin(), hooks.calls.end(),
                             [](const auto& call) { return call.cName == "SHOWTECLADO"; });
    };
    preselect("02", "Ana");
    // In touch mode 501 calls the keyboard and 500 still accepts the password. The dialog's
    // resource becomes 20042.
    EXPECT_TRUE(login(Script().Click(501).Type(120, "clave0002").Click(500), {.lTouch = true}));
    EXPECT_EQ(shown, (std::vector<std::string>{"20042  Identificación de usuario"}));
    EXPECT_EQ(keyboards(), 1);
    // The touch login just made left Ana active, and here she is set inactive so the older dialog
    // does not ask to free her.
    setUser("02", {{"LACTIVO", l(false)}});
    // In the older touch dialog, 552 opens the locate dialog, "02" typed in 100 and 105 find Ana,
    // 603 calls the keyboard, and 550 accepts the password.
    EXPECT_TRUE(
        login(Script().Click(552).Type(100, "02").Click(105).Click(603).Type(120, "clave0002").Click(550),
              {.lTouch = true}, LIDENTIFICAOLD));
    EXPECT_EQ(shown.front(), "IDENTIFICAOLDTACTIL  Identificación de usuario");
    EXPECT_EQ(keyboards(), 2);
}

// The older dialog: a list starting on its first row, the login's own locate dialog, hot keys on the list.
TEST_F(Login, TheOlderDialogLocatesAUserInItsListAndIdentifiesHim) {
    // In the older dialog, 552 opens the locate dialog (resource 20018), "02" in 100 with 105
    // moves the list to Ana, and 550 accepts her password.
    EXPECT_TRUE(login(Script().Click(552).Type(100, "02").Click(105).Type(120, "clave0002").Click(550), {},
                      LIDENTIFICAOLD));
    // The locate dialog's title ends with a blank, which is kept here.
    EXPECT_EQ(shown, (std::vector<std::string>{"IDENTIFICAOLD  Identificación de usuario",
                                               "20018 Búsqueda de usuario por código "}));
    EXPECT_EQ(CCODUSER().string(), "02");
    // A successful identification leaves the user marked active.
    EXPECT_TRUE(userField("02", "LACTIVO").asLogical());
    EXPECT_EQ(incidents().back(), "Acceso correcto.");
    db::workspace().closeAll();
    EXPECT_FALSE(onDisk("clave0002"));
}

TEST_F(Login, TheOlderDialogsKeysFreeIdentifyAndClose) {
    // Ana starts active, so freeing her can be seen afterwards.
    setUser("02", {{"LACTIVO", l(true)}});
    // L frees the located user; a wrong password typed then A spends a try; C closes.
    EXPECT_FALSE(login(Script()
                           .Click(552)
                           .Type(100, "02")
                           .Click(105)
                           .Type(110, "l")
                           .Type(120, "mala1")
                           .Type(110, "a")
                           .Click(kBoxOk)
                           .Type(110, "c"),
                       {}, LIDENTIFICAOLD));
    // The "l" key freed her without the yes/no box the newer dialog shows.
    EXPECT_FALSE(userField("02", "LACTIVO").asLogical()) << "freed without a question";
    // The wrong password spent one of three tries.
    EXPECT_EQ(userField("02", "TRY").asInteger(), 2);
    // Index 0 is the older dialog and 1 the locate dialog, so the box is at index 2.
    EXPECT_EQ(
        shown.at(2),
        "Acceso denegado|La contraseña es incorrecta, vuélvalo a intentar. Tiene dos oportunidades más.");
    // Closing with "c" logs the cancel row.
    EXPECT_EQ(incidents().back(), "Acceso cancelado por el usuario..");
    // Both names are registered and can be called by name.
    EXPECT_NE(rt::findFunction("LIDENTIFICAOLD"), nullptr);
    EXPECT_NE(rt::findFunction("ACTIDENTIF"), nullptr);
}

}  // namespace
}  // namespace kx::users

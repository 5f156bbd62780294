#include "users/registration.h"

#include "platform/rt/arguments.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/forgotten_password.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/login.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/product_line.h"
#include "users/user_tables.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

void addTables() {
    define("KXW_CREAUSUARIOS",
           [](Arguments& a) { KXW_CREAUSUARIOS(a.logical(0, false), a.logical(1, false)); });
    define("COMPRUEBAFICHEROUSUARIOS", [](Arguments&) { COMPRUEBAFICHEROUSUARIOS(); });
    define("COPIAFINUSUARIOS", [](Arguments&) { COPIAFINUSUARIOS(); });
}

void addCurrentUser() {
    define("CCODUSER", [](Arguments& a) { return CCODUSER(a[0]); });
    define("CCODUSUARIO", [](Arguments& a) { return CCODUSUARIO(a[0]); });
    define("CUSUARIO", [](Arguments&) { return CUSUARIO(); });
    define("AKXVERSION", [](Arguments&) { return AKXVERSION(); });
    define("CFILEVER", [](Arguments&) { return CFILEVER(); });
    define("KX_AUSUARIO", [](Arguments& a) {
        return KX_AUSUARIO({.lLoad = a.logical(0, false),
                            .nField = int(a.integer(1, 0)),
                            .uValue = a[2],
                            .cAlias = a.optionalText(3)});
    });
    define("LCONFIG", [](Arguments& a) { return LCONFIG(a[0]); });
    define("LHACERLOGOUT", [](Arguments&) { return LHACERLOGOUT(); });
    define("SETLHACERLOGOUT", [](Arguments& a) { return SETLHACERLOGOUT(a.logical(0, true)); });
    define("LISTACTIL", [](Arguments& a) { return LISTACTIL(a.optionalLogical(0)); });
    define("KXCURDRIVE", [](Arguments&) { return KXCURDRIVE(); });
}

void addCipher() {
    define("CENCRIPTA200", [](Arguments& a) { return CENCRIPTA200(a.text(0)); });
    define("CDESENCRIPTA200", [](Arguments& a) {
        Value plain = Value::string(CDESENCRIPTA200(a.text(0)));
        return plain.markSecret();
    });
}

void addIncidentLog() {
    define("REGINCACCESO", [](Arguments& a) {
        const std::optional<std::int64_t> nTry = a.optionalInteger(3);
        return REGINCACCESO(a.text(0), a.text(1), a.text(2),
                            nTry ? std::optional<int>(int(*nTry)) : std::nullopt);
    });
    define("LCHECKINCACCTABLES", [](Arguments&) { return LCHECKINCACCTABLES(); });
    define("LSTINCACCESO", [](Arguments& a) {
        std::int64_t nRow = a.integer(1, 0), nCol = a.integer(2, 0);
        const bool done = LSTINCACCESO(int(a.integer(0, 0)), nRow, nCol);
        a.giveBack(1, Value::integer(nRow));
        a.giveBack(2, Value::integer(nCol));
        return done;
    });
    define("ACTIVADAPUESTAENMARCHA", [](Arguments&) { return ACTIVADAPUESTAENMARCHA(); });
    define("DESACTIVAPUESTAENMARCHA", [](Arguments&) { return DESACTIVAPUESTAENMARCHA(); });
    define("ALASTLOGINUSER", [](Arguments&) {
        const auto [cCode, cName] = ALASTLOGINUSER();
        return Value::arrayOf({Value::string(cCode), Value::string(cName)});
    });
    define("GETUSERNAME", [](Arguments&) { return GETUSERNAME(); });
    define("GETCOMPUTERNAME", [](Arguments&) { return GETCOMPUTERNAME(); });
}

void addLogin() {
    define("LIDENTIFICA", [](Arguments& a) {
        return LIDENTIFICA({.lShowDialog = a.logical(0, true),
                            .cVersionDbf = a.optionalText(2).value_or(""),
                            .cBitmap = a.optionalText(3).value_or(""),
                            .lCreate = a.logical(4, false),
                            .lTouch = a.logical(5, false)});
    });
    define("LPASSWORD", [](Arguments&) { return true; });
    define("NPRODUCTFROMEXE", [](Arguments&) { return NPRODUCTFROMEXE(); });
    define("NLINEAFROMDBF", [](Arguments&) { return NLINEAFROMDBF(); });
    define("NCLRTEXTPRODUCT",
           [](Arguments& a) { return std::int64_t(NCLRTEXTPRODUCT(std::string(a.text(0)))); });
}

void addPasswordRules() {
    // {new, confirmation, question, answer, answer kept}: a kept answer is the row's stored bytes.
    define("DEFPASS", [](Arguments& a) {
        const std::optional<NewPassword> chosen =
            DEFPASS({.lSupervisor = a.logical(1, false),
                     .nMode = int(a.integer(2, 1)),
                     .lShowOld = a.logical(3, false),
                     .cAlias = std::string(a.text(4, "")),
                     .cTyped = Value::string(a.text(5, "")).markSecret()});
        if (!chosen) return Value::newArray();
        return Value::arrayOf({chosen->cNew, chosen->cConfirm, chosen->cQuestion, chosen->cAnswer,
                               Value::logical(chosen->lAnswerKept)});
    });
    define("FORGOTMYPWD", [](Arguments& a) {
        return FORGOTMYPWD(a[0].isString() ? a[0] : Value::string(std::string(kAnswerLength, ' ')), a[1]);
    });
    define("CONTOBLIGATORIA", [](Arguments&) { return CONTOBLIGATORIA(); });
    define("CONTMENOS8CHARS", [](Arguments&) { return CONTMENOS8CHARS(); });
    define("CONFCONTNOVALIDA", [](Arguments&) { return CONFCONTNOVALIDA(); });
    define("CONTANTINCORRECTA", [](Arguments&) { return CONTANTINCORRECTA(); });
    define("CONTNOVALIDA", [](Arguments&) { return CONTNOVALIDA(); });
    define("PREGUNTARESPUESTAVACIA", [](Arguments&) { return PREGUNTARESPUESTAVACIA(); });
    define("PREGUNTAINCORRECTA", [](Arguments&) { return PREGUNTAINCORRECTA(); });
    define("USERDISABLETMP", [](Arguments&) { return USERDISABLETMP(); });
    define("PASSINCORRECTA", [](Arguments& a) { return PASSINCORRECTA(int(a.integer(0, 0))); });
    define("CADUCIDADPASS", [](Arguments& a) { return CADUCIDADPASS(a.optionalDate(0).value_or(0)); });
    define("DIASAVISONOVALIDOS", [](Arguments&) { return DIASAVISONOVALIDOS(); });
    define("MSGACTUALIZARPERMISOS", [](Arguments&) { return MSGACTUALIZARPERMISOS(); });
    define("MSGMODIFYUSER", [](Arguments&) { return MSGMODIFYUSER(); });
    define("USUARIOSINPASS", [](Arguments&) { return USUARIOSINPASS(); });
    define("SINPREGUNTA", [](Arguments&) { return SINPREGUNTA(); });
    define("PREGUNTARESPUESTAINCORRECTA", [](Arguments&) { return PREGUNTARESPUESTAINCORRECTA(); });
}

}  // namespace

void registerFunctions() {
    addTables();
    addCurrentUser();
    addCipher();
    addIncidentLog();
    addLogin();
    addPasswordRules();
    registerUsersWindowFunctions();
}

}  // namespace kx::users

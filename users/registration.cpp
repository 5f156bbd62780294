#include "users/registration.h"

#include "platform/rt/arguments.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/user_tables.h"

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

}  // namespace

void registerFunctions() {
    addTables();
    addCurrentUser();
    addCipher();
    addIncidentLog();
}

}  // namespace kx::users

/*
 * Writes and reads the access-incident log. REGINCACCESO first makes sure the table and its index
 * exist. It then opens its own view of the log and users tables. It may append a start-up row, and
 * then appends the incident row with the motive and flag from IncidentOf and the user's last
 * company. A file-level flag records that a start-up row was written; ACTIVADAPUESTAENMARCHA reads
 * it and DESACTIVAPUESTAENMARCHA clears it. ALASTLOGINUSER reads the log backwards to find this
 * computer's last correct access.
 */
#include "users/incident_log.h"

#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/os/system_probe.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/locks.h"
#include "tables/table_open.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// The flag is shared by the whole program. It is set only by REGINCACCESO and cleared only by
// DESACTIVAPUESTAENMARCHA.
bool startUpWritten = false;

// One structure entry: name, type, length and 0 decimals.
Value field(std::string_view cName, std::string_view cType, int nLength) {
    return Value::arrayOf(
        {Value::string(cName), Value::string(cType), Value::integer(nLength), Value::integer(0)});
}

// The names the system gives, cut to what its 256-byte buffer holds.
std::string bufferOf(std::string text) {
    constexpr std::size_t kBuffer = 255;
    // For example, a 300-character name keeps its first 255 characters.
    if (text.size() > kBuffer) text.resize(kBuffer);
    return text;
}

// Whether one of cCode's rows is a start-up row (order 2 is the code's).
bool hasStartUpRow(const std::string& cLog, std::string_view cCode) {
    db::WorkArea& log = *db::workspace().area(cLog);
    db::setOrder(log, Value::integer(2));
    bool found = false;
    // The seek is exact. The loop stops at the first row of another code, comparing against the
    // code padded to the field's 2 characters, so only that code's rows are checked.
    for (db::seek(log, Value::string(cCode), false); !log.eof() && !found; db::skip(log)) {
        if (looks::FieldOf(cLog, "CODIGO").text() != rt::padR(cCode, 2)) break;
        found = looks::FieldOf(cLog, "MOTIVO").text().starts_with(kStartUpMotive);
    }
    return found;
}

// One row appended under the append lock, released once it is complete.
void appendRow(const std::string& cLog, std::string_view cCode, std::string_view cName,
               std::string_view cMotive, int nFlag, const Value& cCompany) {
    db::workspace().select(cLog);
    // If the append fails, no row is written.
    if (!tables::LNETRECADD()) return;
    looks::PutField(cLog, "CODIGO", Value::string(cCode));
    looks::PutField(cLog, "NOMBRE", Value::string(cName));
    looks::PutField(cLog, "USERNAME", Value::string(GETUSERNAME()));
    looks::PutField(cLog, "MACHNAME", Value::string(GETCOMPUTERNAME()));
    looks::PutField(cLog, "HORA", Value::string(rt::timeOfDay()));
    looks::PutField(cLog, "FECHA", Value::date(rt::today()));
    looks::PutField(cLog, "MOTIVO", Value::string(cMotive));
    looks::PutField(cLog, "FLAG", Value::integer(nFlag));
    looks::PutField(cLog, "CCODEMP", cCompany);
    db::WorkArea& area = *db::workspace().area(cLog);
    // The new record is unlocked only after every field is set, so no one sees a half-filled row
    // unlocked.
    area.unlockRecord(area.recno());
}

Value companyOf(const std::string& cUsers, std::string_view cCode) {
    db::WorkArea& users = *db::workspace().area(cUsers);
    db::setOrder(users, Value::integer(1));
    // A code that is not found gives a company of a single blank.
    if (!db::seek(users, Value::string(cCode), false)) return Value::string(" ");
    return looks::FieldOf(cUsers, "UltEmpresa");
}

}  // namespace

// The CODIGO length of 2 here is the width that hasStartUpRow pads codes to.
Value IncAccStructure() {
    Value list = Value::newArray();
    for (const Value& f : {field("CODIGO", "C", 2), field("NOMBRE", "C", 30), field("USERNAME", "C", 100),
                           field("MACHNAME", "C", 100), field("HORA", "C", 8), field("FECHA", "D", 8),
                           field("MOTIVO", "C", 100), field("FLAG", "N", 1), field("CCODEMP", "C", 3)})
        list.array().push(f);
    return list;
}

std::pair<std::string, int> IncidentOf(std::string_view cReason, std::optional<int> nTry) {
    // Flags: 1 is a correct access, 2 a refused one and 3 a cancellation. Start-up rows get 4 in
    // REGINCACCESO, and an unknown reason gives 0. ALASTLOGINUSER looks only at flag 1.
    if (cReason == "ACCESO") return {"Acceso correcto.", 1};
    // With a try number, e.g. 3, the number is appended after "Intento nº". Without one, the
    // motive says the maximum number of tries was exceeded.
    if (cReason == "INTENTOS" && nTry)
        return {"Acc. incorrecto. Clave errónea, Intento nº "_cp + rt::numberText(Value::integer(*nTry)), 2};
    if (cReason == "INTENTOS") return {"Acc. incorrecto. Superado nº máximo de intentos."_cp, 2};
    if (cReason == "CANCEL") return {"Acceso cancelado por el usuario..", 3};
    if (cReason == "DISABLE") return {"Acc. incorrecto. Usuario deshabilitado temporalmente", 2};
    if (cReason == "INCORRECTA") return {"Acc. incorrecto. Respuesta incorrecta a pregunta de control", 2};
    if (cReason == "CADUCA") return {"Acc. incorrecto. Contraseña caducada"_cp, 2};
    return {"", 0};
}

bool LCHECKINCACCTABLES() {
    const std::string cTable = StartFile("INCACC.DBF");
    if (!os::fileExists(cTable)) {
        db::createTable(cTable, IncAccStructure());
        // A freshly created table loses any old index file, so the check below rebuilds both tags
        // for it.
        os::deleteFile(StartFile("INCACC.CDX"));
    }
    if (os::fileExists(cTable) && !os::fileExists(StartFile("INCACC.CDX"))) {
        // The table is opened exclusively under its own alias to build the tags, then closed, and
        // the previously current area is selected again.
        const int previous = db::workspace().currentNumber();
        if (tables::LNETUSE(cTable, {.lExclusive = true, .cAlias = "KXTAGINCACC"})) {
            tables::LIB_INDEXDATA("INC_FECHA", "", "DToS( FECHA )");
            tables::LIB_INDEXDATA("INC_CODIGO", "", "CODIGO");
            db::workspace().closeCurrent();
        }
        db::workspace().select(previous);
    }
    return true;
}

bool REGINCACCESO(std::string_view cCode, std::string_view cName, std::string_view cReason,
                  std::optional<int> nTry) {
    LCHECKINCACCTABLES();
    const std::string folder = foundation::CPATHSTART();
    TableView view({{std::string(kIncidentTable), folder, false}, {std::string(kUsersTable), folder, false}},
                   true);
    // A log that cannot be opened never blocks the caller; the result is still true.
    if (!view.opened()) return true;
    const std::string& cLog = view.alias(1);
    // A start-up row comes before every incident except a correct access. It comes before a
    // correct access only when that code has no start-up row yet. Start-up rows have a blank
    // company.
    if (cReason != "ACCESO" || !hasStartUpRow(cLog, cCode)) {
        startUpWritten = true;
        appendRow(cLog, cCode, cName, kStartUpMotive, 4, Value::string(""));
    }
    const auto [cMotive, nFlag] = IncidentOf(cReason, nTry);
    appendRow(cLog, cCode, cName, cMotive, nFlag, companyOf(view.alias(2), cCode));
    return true;
}

bool ACTIVADAPUESTAENMARCHA() {
    return startUpWritten;
}

int DESACTIVAPUESTAENMARCHA() {
    startUpWritten = false;
    return 0;
}

std::pair<std::string, std::string> ALASTLOGINUSER() {
    std::pair<std::string, std::string> last = {std::string(kSupervisor), "Supervisor"};
    if (!os::fileExists(StartFile("INCACC.DBF"))) return last;
    TableView view({{std::string(kIncidentTable), foundation::CPATHSTART(), false}}, true);
    if (!view.opened()) return last;
    const std::string& cLog = view.alias(1);
    db::WorkArea& log = *db::workspace().area(cLog);
    db::setOrder(log, Value::integer(0));
    const std::string computer = GETCOMPUTERNAME();
    // The loop reads from the bottom upward and ends at the beginning of the file or at record 0,
    // which also covers an empty table.
    for (log.goBottom(); !log.bof() && log.recno() != 0; log.skip(-1)) {
        const Value flag = looks::FieldOf(cLog, "FLAG");
        // Only correct-access rows whose trimmed machine name equals this computer's name count.
        if (flag.isNumber() && flag.asInteger() == 1 &&
            rt::rtrim(looks::FieldOf(cLog, "MACHNAME").text()) == computer) {
            return {std::string(rt::rtrim(looks::FieldOf(cLog, "CODIGO").text())),
                    std::string(rt::rtrim(looks::FieldOf(cLog, "NOMBRE").text()))};
        }
    }
    return last;
}

std::string GETUSERNAME() {
    return bufferOf(os::systemProbe().userName());
}

std::string GETCOMPUTERNAME() {
    return bufferOf(os::systemProbe().computerName());
}

}  // namespace kx::users

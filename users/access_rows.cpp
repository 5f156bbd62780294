/*
 * Reads and writes rows of the users and groups tables for the rights editors. It picks the access
 * field from a number the host may register, locks a row before each write, and copies a group's
 * fields onto each of its users by walking the Grupo order. It also finds the logged-in user's
 * code and group to tell whether he is an administrator. PassGroupToUsers saves the users table's
 * position and the selected work area and puts both back, so callers keep their own.
 */
#include "users/access_rows.h"

#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/records.h"
#include "users/current_user.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {

using rt::Value;
using namespace rt::literals;

std::string AccessField() {
    // A host that registers KX_NACCESO returning 3 gives "ACCESOS3". A non-number, or 0, 5 or -1,
    // falls back to 1, giving "ACCESOS1".
    const Value n = foundation::callIfRegistered("KX_NACCESO", {}, Value::integer(1));
    const std::int64_t nAccess = n.isNumber() ? n.asInteger() : 1;
    return "ACCESOS" + std::to_string(nAccess >= 1 && nAccess <= 4 ? nAccess : 1);
}

const std::vector<std::string>& GroupSettingsFields() {
    static const std::vector<std::string> fields = {"ACCESOS1",  "ACCESOS2",  "ACCESOS3", "ACCESOS4",
                                                    "CADUCAPAS", "DIASVIGEN", "PREAVISO"};
    return fields;
}

bool LockRowForWrite(std::string_view cAlias) {
    // The lock is tried only after the alias was made current, so a failed selection never locks
    // some other table's row.
    return looks::SelectAlias(cAlias) && tables::LNETRECLOCK(1);
}

void PassGroupToUsers(const UsersTables& t, const std::vector<std::string>& aFields) {
    db::WorkArea* users = db::workspace().area(t.cUsers);
    if (!users) return;
    const std::string cGroup = TrimmedField(t.cGroups, "CODIGO");
    // The group's values are read once, before the users table moves, so every user of the group
    // gets the same values.
    std::vector<Value> aValues;
    for (const std::string& cField : aFields)
        aValues.push_back(looks::FieldOf(t.cGroups, cField));
    // The snapshot and the area number are restored at the end. The walk changes the users order
    // and row, and LockRowForWrite changes the selected alias.
    const tables::PositionSnapshot position = tables::ASETSTATUS(t.cUsers);
    const int previous = db::workspace().currentNumber();
    db::setOrder(*users, Value::string("Grupo"));
    const Value key = Value::string(rt::upper(cGroup));
    // The walk seeks the upper-cased code in the Grupo order and goes forward until end of file or
    // the first row of another group. A group "a1" is sought as "A1". A failed seek copies
    // nothing.
    for (bool found = db::seek(*users, key, false); found && !users->eof(); db::skip(*users)) {
        if (rt::upper(TrimmedField(t.cUsers, "GRUPO")) != rt::upper(cGroup)) break;
        // A user row that cannot be locked is skipped, and the walk goes on with the next user.
        if (!LockRowForWrite(t.cUsers)) continue;
        for (std::size_t i = 0; i < aFields.size(); ++i)
            looks::PutField(t.cUsers, aFields[i], aValues[i]);
        UnlockUserRow(t.cUsers);
    }
    tables::GETSTATUS(t.cUsers, position);
    db::workspace().select(previous);
}

std::string CurrentUserCode() {
    const Value code = CCODUSER();
    return code.isString() ? std::string(rt::alltrim(code.text())) : std::string();
}

std::string UserGroup(const UsersTables& t, const std::string& cCode) {
    if (cCode.empty()) return "";
    const rt::Value row = tables::AGETFIELD(Value::string(cCode), 1, t.cUsers);
    const std::size_t nField = db::fieldPos(*db::workspace().area(t.cUsers), "GRUPO");
    // Row elements are numbered from 1, and fieldPos gives 0 for a missing field. A missing field
    // or a short row gives "".
    if (!row.isArray() || nField == 0 || nField > row.array().size()) return "";
    return std::string(rt::alltrim(row.array().at(nField).text()));
}

std::string CurrentUserGroup(const UsersTables& t) {
    return UserGroup(t, CurrentUserCode());
}

bool CurrentUserIsAdministrator(const UsersTables& t) {
    return CurrentUserCode() == kSupervisor || CurrentUserGroup(t) == kAdministrators;
}

bool RefuseOwnRights() {
    foundation::MSGSTOP(Value::string("No puede modificar sus propios permisos de acceso."),
                        "Acceso denegado");
    // Returning false lets a caller end with return RefuseOwnRights().
    return false;
}

}  // namespace kx::users

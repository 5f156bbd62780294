/*
 * Reads one logical field of a user's Usuarios row for each public query. userFlag builds a
 * TableView over the users table in the start folder, seeks the code in order 1 and returns the
 * field only when it holds a logical true. Each public function names its own field. The
 * desk-shaping query checks foundation::LZENDA() first, so the table is not opened at all when
 * that is false.
 */
#include "users/user_flags.h"

#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/strings.h"
#include "users/current_user.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;

bool userFlag(const std::optional<std::string>& cCode, std::string_view cField) {
    // Without a code, the current user's code is sought with its trailing blanks cut.
    const std::string code = cCode ? *cCode : std::string(rt::rtrim(CCODUSER().text()));
    if (!os::fileExists(StartFile("Usuarios.dbf"))) return false;
    TableView view({{std::string(kUsersTable), foundation::CPATHSTART(), false}}, true);
    if (!view.opened()) return false;
    db::WorkArea& area = *db::workspace().area(view.alias(1));
    db::setOrder(area, Value::integer(1));
    if (!db::seek(area, Value::string(code), false)) return false;
    const Value flag = looks::FieldOf(view.alias(1), cField);
    // A missing field or a value that is not logical counts as false, as does a code with no row.
    return flag.isLogical() && flag.asLogical();
}

}  // namespace

bool LPUEDEVERESCRITORIOORVAN(std::optional<std::string> cCode) {
    return userFlag(cCode, "LVERESCORV");
}

bool LPUEDEPERSONALIZARESCRITORIOORVAN(std::optional<std::string> cCode) {
    return foundation::LZENDA() && userFlag(cCode, "LPERESCORV");
}

bool LPUEDEEXCLUSIVOCLIENTES(std::optional<std::string> cCode) {
    return userFlag(cCode, "LEXCLIENT");
}

bool LPUEDEORVANRESPONDE(std::optional<std::string> cCode) {
    return userFlag(cCode, "LORVANRESP");
}

}  // namespace kx::users

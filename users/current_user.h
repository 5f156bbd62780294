#pragma once
// Who is logged in: one record for the process, filled by the login and read by everybody else through these
// accessors. Before the first login each member holds nothing; each login resets them first (ResetForLogin).

#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::users {

// Stores the code when one is given, then on every call (reads included) passes the stored code to the host's
// SETUSER; a SETUSER that calls back does not reach the host again. The stored code.
rt::Value CCODUSER(const rt::Value& cCode = {});
// The code for shared state: as CCODUSER in the largest edition; "00" in the others, whatever is given.
rt::Value CCODUSUARIO(const rt::Value& cCode = {});
rt::Value CUSUARIO();
// {field name, value} pairs of the first row of the edition's version table.
rt::Value AKXVERSION();
rt::Value CFILEVER();

struct ConfigRowRequest {
    bool lLoad = false;
    int nField = 0;
    rt::Value uValue{};
    std::optional<std::string> cAlias{};  // the login's Config alias by default
};
// The cached Config row of the logged-in user: element nField (past the code) set in the cache, or the row
// loaded from cAlias, or {code} when nothing was cached.
rt::Value KX_AUSUARIO(const ConfigRowRequest& request = {});

// Whether Config.dbf exists (set by the table creator); nothing before any login.
rt::Value LCONFIG(const rt::Value& lFlag = {});
bool ConfigPresent();
bool LHACERLOGOUT();
bool SETLHACERLOGOUT(bool lFlag = true);
bool LISTACTIL(std::optional<bool> lFlag = std::nullopt);
// The drive letter of the current folder in capitals; "" when its path has no colon.
std::string KXCURDRIVE();

// The logged-in user's code when it is a user code (see IsUserCode); nothing otherwise.
std::optional<std::string> LoggedInCode();

// What the login keeps: the start of each login, the version record, the aliases of its view, the name.
void ResetForLogin(bool lTouch);
void SetVersion(rt::Value aVersion, std::string cFileVer);
void SetLoginAliases(std::string cUsersAlias, std::string cConfigAlias);
const std::string& LoginUsersAlias();
const std::string& LoginConfigAlias();
void SetUserName(std::string cName);
// Whether some login of this process identified a user.
bool IdentifiedInThisProcess();
void MarkIdentified();

// A new process's record (tests).
void resetCurrentUser();

}  // namespace kx::users

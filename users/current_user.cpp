/*
 * Keeps the logged-in user's state in one record, a function-local static reached through
 * current(). Accessors read it, and the login's setters fill it. ResetForLogin puts in defaults at
 * the start of each login; SetVersion, SetLoginAliases and SetUserName fill it as the login goes
 * on. resetCurrentUser replaces the whole record. CCODUSER passes the code to the host hook on
 * each call, and KX_AUSUARIO caches the user's Config row, loading it from the Config alias on
 * request.
 */
#include "users/current_user.h"

#include "foundation/settings.h"
#include "host/hooks.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;

// The Value members start nil and lIdentified starts false until ResetForLogin or the setters fill
// them.
struct CurrentUser {
    Value cCodUsuario;
    Value cCodUser;
    Value cUsuario;
    Value aVersion;
    Value aConfigRow;
    Value lConfig;
    std::string cUsersAlias;
    std::string cConfigAlias;
    Value cFileVer;
    Value lHacerLogout;
    Value lTactil;
    bool lIdentified = false;
};

CurrentUser& current() {
    static CurrentUser record;
    return record;
}

// Only a logical true counts: a nil or non-logical member reads as false.
bool isTrue(const Value& v) {
    return v.isLogical() && v.asLogical();
}

std::string codeText(const Value& v) {
    return v.isString() ? v.string() : std::string();
}

Value loadedConfigRow(const std::string& cAlias) {
    const Value code = CCODUSER();
    db::WorkArea* area = cAlias.empty() ? nullptr : db::workspace().area(cAlias);
    // Without an alias, or when no area has that alias, the row is just {code}.
    if (!area) return Value::arrayOf({code});
    return db::evaluateInArea(Value::string(cAlias), [&] {
        // Order 1 is searched for the code. A found row is read whole; otherwise a blank row gets
        // the code as element 1, so the row always starts with the user's code.
        db::setOrder(*area, Value::integer(1));
        if (db::seek(*area, code, false)) return tables::ACAMPOSLEE();
        Value row = tables::ACAMPOSBLANK();
        if (row.isArray() && row.array().size() >= 1) row.array().at(1) = code;
        return row;
    });
}

}  // namespace

Value CCODUSER(const Value& cCode) {
    // The guard stops a SETUSER that calls CCODUSER from reaching the host again. It is cleared on
    // a throw too, so one exception does not switch the hook off for good.
    static bool telling = false;
    CurrentUser& user = current();
    if (!cCode.isNil()) user.cCodUser = cCode;
    if (!telling) {
        telling = true;
        try {
            host::hooks().SETUSER(codeText(user.cCodUser));
        } catch (...) {
            telling = false;
            throw;
        }
        telling = false;
    }
    return user.cCodUser;
}

Value CCODUSUARIO(const Value& cCode) {
    CurrentUser& user = current();
    // When LZENDA is false the stored code is always the Supervisor code, and a given code is
    // ignored.
    if (!foundation::LZENDA()) {
        user.cCodUsuario = Value::string(kSupervisor);
    } else if (!cCode.isNil()) {
        user.cCodUsuario = cCode;
    }
    return user.cCodUsuario;
}

Value CUSUARIO() {
    return current().cUsuario;
}

Value AKXVERSION() {
    return current().aVersion;
}

Value CFILEVER() {
    return current().cFileVer;
}

Value KX_AUSUARIO(const ConfigRowRequest& request) {
    CurrentUser& user = current();
    Value& cache = user.aConfigRow;
    // Element 1 holds the code and is never overwritten. With a 5-element cache, nField 3 sets
    // element 3. An nField of 6 falls through to the load branch or to the {code} default, and
    // otherwise the cache comes back unchanged.
    if (request.nField > 1 && cache.isArray() && std::size_t(request.nField) <= cache.array().size()) {
        cache.array().at(std::size_t(request.nField)) = request.uValue;
    } else if (request.lLoad) {
        cache = loadedConfigRow(request.cAlias.value_or(user.cConfigAlias));
    } else if (!cache.isArray()) {
        cache = Value::arrayOf({CCODUSER()});
    }
    return cache;
}

Value LCONFIG(const Value& lFlag) {
    if (lFlag.isLogical()) current().lConfig = lFlag;
    return current().lConfig;
}

bool ConfigPresent() {
    return isTrue(current().lConfig);
}

bool LHACERLOGOUT() {
    return isTrue(current().lHacerLogout);
}

bool SETLHACERLOGOUT(bool lFlag) {
    current().lHacerLogout = Value::logical(lFlag);
    return lFlag;
}

bool LISTACTIL(std::optional<bool> lFlag) {
    if (lFlag) current().lTactil = Value::logical(*lFlag);
    return isTrue(current().lTactil);
}

std::string KXCURDRIVE() {
    // The folder is read into a buffer of 255 characters: a longer one is not read at all.
    constexpr std::size_t kBuffer = 255;
    const std::string folder = os::currentDirectory();
    if (folder.size() >= kBuffer) return {};
    // A folder "c:\data" gives "C". A path with no colon, such as a network share, gives "".
    const std::size_t colon = folder.find(':');
    if (colon == std::string::npos) return {};
    return rt::upper(folder.substr(0, colon));
}

std::optional<std::string> LoggedInCode() {
    const Value& code = current().cCodUser;
    // Only a string that IsUserCode accepts counts as a logged-in code.
    if (code.isString() && IsUserCode(code.text())) return code.string();
    return std::nullopt;
}

void ResetForLogin(bool lTouch) {
    CurrentUser& user = current();
    // The two codes survive later logins; they are set to the Supervisor code only while still
    // nil.
    if (user.cCodUsuario.isNil()) user.cCodUsuario = Value::string(kSupervisor);
    if (user.cCodUser.isNil()) user.cCodUser = Value::string(kSupervisor);
    user.cUsuario = Value::string("Inactivo");
    user.aVersion = Value::newArray();
    // The Config row cache goes back to just the Supervisor code until the login reloads it.
    user.aConfigRow = Value::arrayOf({Value::string(kSupervisor)});
    user.lConfig = Value::logical(false);
    user.cUsersAlias.clear();
    user.cConfigAlias.clear();
    user.cFileVer = Value::string("");
    user.lHacerLogout = Value::logical(false);
    user.lTactil = Value::logical(lTouch);
}

void SetVersion(Value aVersion, std::string cFileVer) {
    current().aVersion = std::move(aVersion);
    current().cFileVer = Value::string(cFileVer);
}

void SetLoginAliases(std::string cUsersAlias, std::string cConfigAlias) {
    current().cUsersAlias = std::move(cUsersAlias);
    current().cConfigAlias = std::move(cConfigAlias);
}

const std::string& LoginUsersAlias() {
    return current().cUsersAlias;
}

const std::string& LoginConfigAlias() {
    return current().cConfigAlias;
}

void SetUserName(std::string cName) {
    current().cUsuario = Value::string(cName);
}

bool IdentifiedInThisProcess() {
    return current().lIdentified;
}

void MarkIdentified() {
    current().lIdentified = true;
}

void resetCurrentUser() {
    // Replaces the whole record, including lIdentified, with a default-constructed one.
    current() = CurrentUser{};
}

}  // namespace kx::users

/*
 * Prepares a fresh installation folder for the user tests and offers helpers that build and read
 * its tables. The constructor resets the foundation, look and user settings and registers each
 * library's functions and the engine's. It then creates inf and tmp under root, points the start,
 * report and temporary paths at them in Windows form, sets the work date to today and writes the
 * test key into kx.ini. Each helper opens the table it needs in the engine's workspace and closes
 * it again once its steps succeed. The destructor closes every area and resets the state the
 * constructor touched.
 */
#include "tests/users/users_fixture.h"

#include "foundation/registration.h"
#include "foundation/settings.h"
#include "foundation/work_date.h"
#include "host/hook_table.h"
#include "looks/look_settings.h"
#include "looks/registration.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/os/profile.h"
#include "platform/os/windows_path.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tests/platform/db/db_test_support.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/registration.h"
#include "users/user_tables.h"

namespace kxtest {

using kx::rt::Value;

Value l(bool b) {
    return Value::logical(b);
}

// Test sources hold UTF-8, so the value carries the Windows-1252 bytes toCp1252 gives; tests turn
// text back with toUtf8 when they compare it.
Value s(const std::string& utf8) {
    return Value::string(kx::rt::toCp1252(utf8));
}

Value n(std::int64_t v) {
    return Value::integer(v);
}

UsersTest::UsersTest() {
    kx::foundation::resetSettings();
    kx::foundation::registerFunctions();
    kx::db::registerEngineFunctions();
    kx::host::RegisterHooks();
    kx::looks::registerFunctions();
    kx::looks::resetLookSettings();
    kx::users::registerFunctions();
    kx::users::resetCurrentUser();
    // The folders must exist before the paths below name them; inf becomes the report folder and
    // tmp the temporary one.
    std::filesystem::create_directories(root / "inf");
    std::filesystem::create_directories(root / "tmp");
    // Each path is in Windows form and ends in a backslash, so startPath and the report path can
    // append a bare file name.
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(root.path()) + "\\");
    kx::foundation::CPATHINFORME(kx::os::windowsPathFromLinux(root / "inf") + "\\");
    kx::tables::CPATHTMP(kx::os::windowsPathFromLinux(root / "tmp") + "\\");
    // The work date is today, the same day install stamps into DFECHA and the tests compare
    // against.
    kx::foundation::DSETDATE(kx::rt::today());
    writeKey(kTestKey);
}

UsersTest::~UsersTest() {
    // Areas are closed first, so no table is still open when the user, look, work-date and general
    // settings go back to their reset values.
    kx::db::workspace().closeAll();
    kx::users::resetCurrentUser();
    kx::looks::resetLookSettings();
    kx::foundation::resetWorkDate();
    kx::foundation::resetSettings();
}

std::string UsersTest::startPath(const std::string& name) const {
    // CPATHSTART ends with a backslash, so "Usuarios.dbf" gives the root's Windows path followed
    // by \Usuarios.dbf.
    return kx::foundation::CPATHSTART() + name;
}

void UsersTest::writeKey(const std::string& cKey) {
    kx::os::writeProfileString(root / "kx.ini", kx::users::kKeySection, kx::users::kKeyName, cKey);
}

void UsersTest::install(const std::vector<UserRow>& users) {
    // KXW_CREAUSUARIOS(true) creates the tables and the rows here are appended after those it
    // writes. A failing assertion returns only from this void helper, leaving the area for the
    // destructor's closeAll.
    kx::users::KXW_CREAUSUARIOS(true);
    ASSERT_TRUE(kx::db::useArea(true, startPath("Usuarios.dbf"), "FILLER", true, false));
    for (const UserRow& user : users) {
        ASSERT_TRUE(kx::db::appendBlank());
        // Defaults for each added user. The password is written only in the form StoredForm gives
        // for width 20, the same form the tests compare CCLAVE with.
        std::map<std::string, Value> row = {
            {"CCODIGO", Value::string(user.cCodigo)},
            {"CNOMBRE", s(user.cNombre)},
            {"CCLAVE", Value::string(kx::users::StoredForm(user.cPassword, 20))},
            {"LACTIVO", l(false)},
            {"ACCESOS1", Value::string(std::string(255, '2'))},
            {"GRUPO", Value::string("")},
            {"ESTADO", Value::string("1")},
            {"CHGPASS", l(false)},
            {"CADUCAPAS", l(false)},
            {"DFECHA", Value::date(kx::rt::today())},
            {"TRY", n(3)},
            {"LVERESCORV", l(true)},
            {"LPERESCORV", l(true)},
            {"LEXCLIENT", l(true)},
            {"LORVANRESP", l(true)},
        };
        // Fields of the UserRow override the defaults by name or add fields the defaults lack,
        // e.g. {"GRUPO", "GR1"} replaces the empty group.
        for (const auto& [name, value] : user.fields)
            row[name] = value;
        for (const auto& [name, value] : row)
            ASSERT_TRUE(kx::db::fieldPut(kx::db::fieldPos(name), value)) << name;
    }
    // Closing frees Usuarios.dbf, so the code under test can open it itself.
    kx::db::workspace().closeCurrent();
}

void UsersTest::setUser(const std::string& cCodigo, const std::map<std::string, Value>& fields) {
    ASSERT_TRUE(kx::db::useArea(true, startPath("Usuarios.dbf"), "FILLER", true, false));
    ASSERT_TRUE(kx::db::setOrder(Value::integer(1)));
    // Codes are sought on order 1. A code that is not there fails the assertion with the code in
    // its message, and nothing is written.
    ASSERT_TRUE(kx::db::seek(Value::string(cCodigo), false)) << cCodigo;
    // The record is locked before its fields are written.
    ASSERT_TRUE(kx::db::workspace().currentArea()->lockRecord());
    for (const auto& [name, value] : fields)
        ASSERT_TRUE(kx::db::fieldPut(kx::db::fieldPos(name), value)) << name;
    kx::db::workspace().closeCurrent();
}

Value UsersTest::userField(const std::string& cCodigo, const std::string& cField) {
    // The Value stays default when the file cannot be opened or the code is not found, so a caller
    // can tell a missing row by isNil.
    Value value;
    if (!kx::db::useArea(true, startPath("Usuarios.dbf"), "READER", true, false)) return value;
    kx::db::setOrder(Value::integer(1));
    if (kx::db::seek(Value::string(cCodigo), false)) value = kx::db::fieldGet(kx::db::fieldPos(cField));
    kx::db::workspace().closeCurrent();
    return value;
}

void UsersTest::makeMenuTable(const std::string& cFile,
                              const std::vector<std::pair<int, std::string>>& aRows) {
    // Each structure entry is {name, type, length, decimals}: a one-digit number and a
    // 40-character text. An empty aRows leaves an empty table with that structure.
    const Value structure =
        Value::arrayOf({Value::arrayOf({Value::string("TIPOMENU"), Value::string("N"), n(1), n(0)}),
                        Value::arrayOf({Value::string("ITEM"), Value::string("C"), n(40), n(0)})});
    ASSERT_TRUE(kx::db::createTable(startPath(cFile), structure));
    ASSERT_TRUE(kx::db::useArea(true, startPath(cFile), "MAKER", false, false));
    for (const auto& [nType, cItem] : aRows) {
        ASSERT_TRUE(kx::db::appendBlank());
        kx::db::fieldPut(1, n(nType));
        kx::db::fieldPut(2, Value::string(cItem));
    }
    kx::db::workspace().closeCurrent();
}

void UsersTest::makeFontsTable() {
    auto field = [](const char* name, const char* type, int length) {
        return Value::arrayOf({Value::string(name), Value::string(type), n(length), n(0)});
    };
    const Value structure =
        Value::arrayOf({field("NFONT", "N", 4), field("CFACENAME", "C", 25), field("LBOLD", "L", 1),
                        field("LITALIC", "L", 1), field("NWIDTH", "N", 4), field("NHEIGHT", "N", 4),
                        field("NCOLOR", "N", 10)});
    const std::string file = kx::foundation::CPATHINFORME() + "Fonts.dbf";
    ASSERT_TRUE(kx::db::createTable(file, structure));
    ASSERT_TRUE(kx::db::useArea(true, file, "MAKER", false, false));
    // One row is added: font 1, face Arial and field 6, NHEIGHT, set to -12. The other fields stay
    // blank.
    ASSERT_TRUE(kx::db::appendBlank());
    kx::db::fieldPut(1, n(1));
    kx::db::fieldPut(2, Value::string("Arial"));
    kx::db::fieldPut(6, n(-12));
    ASSERT_TRUE(kx::db::createTag("NFONT", "NFONT"));
    // The tags are built after the row exists. FACECOLOR's key is the upper-cased face, padded to
    // its 25 characters, followed by NCOLOR as ten characters.
    ASSERT_TRUE(kx::db::createTag("FACECOLOR", "UPPER(CFACENAME)+STR(NCOLOR,10)"));
    kx::db::workspace().closeCurrent();
}

std::string UsersTest::dbfread(const std::string& table) const {
    return dbfreadRows(root / table);
}

std::vector<std::string> UsersTest::incidents() {
    std::vector<std::string> motives;
    // Returns an empty list when INCACC.DBF cannot be opened. Otherwise it walks from the top to
    // the end, trimming each MOTIVO on the right before turning it into UTF-8.
    if (!kx::db::useArea(true, startPath("INCACC.DBF"), "READER", true, false)) return motives;
    for (kx::db::workspace().currentArea()->goTop(); !kx::db::workspace().currentArea()->eof();
         kx::db::skip(*kx::db::workspace().currentArea()))
        motives.push_back(kx::rt::toUtf8(kx::rt::rtrim(kx::db::fieldGet(kx::db::fieldPos("MOTIVO")).text())));
    kx::db::workspace().closeCurrent();
    return motives;
}

std::vector<std::string> shownDialogs(const std::vector<kx::kit::headless::Recorded>& recorded) {
    std::vector<std::string> shown;
    for (const kx::kit::headless::Recorded& r : recorded) {
        // Prefers the resource name and falls back to the title. Only message boxes get their
        // texts, each after a "|", e.g. an empty resource, title "Atención" and texts {"a", "b"}
        // give "Atención|a|b".
        std::string line = r.cResource.empty() ? kx::rt::toUtf8(r.cTitle) : r.cResource;
        if (r.cKind == "message box")
            for (const std::string& text : r.aTexts)
                line += "|" + kx::rt::toUtf8(text);
        shown.push_back(line);
    }
    return shown;
}

}  // namespace kxtest

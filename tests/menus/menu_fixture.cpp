/*
 * Sets up and tears down the state that menu tests share. The constructor resets settings and
 * registers the menu functions. It also registers CCODUSER and CUSUARIO, which answer from one
 * static logged-in user. It then points the start path at root's path in Windows form, empties the
 * options and sets the access level. The destructor closes every work area and undoes those
 * registrations. makeUsers and makeMenu write DBF tables into the start path through the engine,
 * under the alias MAKER, so they depend on the constructor having set CPATHSTART first.
 */
#include "tests/menus/menu_fixture.h"

#include "foundation/settings.h"
#include "menus/option_registry.h"
#include "menus/registration.h"
#include "platform/db/engine.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"

namespace kxtest {
namespace {

using kx::rt::Value;

struct User {
    std::optional<std::string> code;
    std::string name;
};

// A function-local static, so logIn and both registered lambdas share one user for the whole
// process; only the constructor's logIn call resets it between tests.
User& loggedIn() {
    static User user;
    return user;
}

// Builds one field description in the four-element form passed to createTable: name, type letter,
// length and decimals, so field("CCODIGO", "C", 2) gives {"CCODIGO", "C", 2, 0}.
Value field(const char* name, const char* type, int length, int decimals = 0) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

}  // namespace

MenuTest::MenuTest() {
    kx::foundation::resetSettings();
    kx::menus::registerFunctions();
    kx::rt::registerFunction(
        "CCODUSER", [](kx::rt::Args) { return loggedIn().code ? Value::string(*loggedIn().code) : Value(); });
    kx::rt::registerFunction("CUSUARIO", [](kx::rt::Args) { return Value::string(loggedIn().name); });
    // Every test starts as user "07" with logIn's default name until the test logs in again.
    logIn("07");
    // The trailing backslash lets makeUsers and makeMenu append a bare file name, as in
    // CPATHSTART() + "Usuarios.dbf".
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(root.path()) + "\\");
    kx::menus::EmptyOptions();
    kx::menus::KX_NACCESO(1);
}

MenuTest::~MenuTest() {
    // Areas are closed before the registrations and settings are undone, so no table opened in one
    // test is still open in the next.
    kx::db::workspace().closeAll();
    kx::menus::InstallOptions({}, nullptr);
    kx::rt::registerFunction("CCODUSER", nullptr);
    kx::rt::registerFunction("CUSUARIO", nullptr);
    kx::foundation::resetSettings();
}

void MenuTest::logIn(std::optional<std::string> cCode, std::string cName) {
    loggedIn() = {std::move(cCode), std::move(cName)};
}

void MenuTest::makeUsers(const std::vector<std::vector<std::string>>& rows) {
    const std::string file = kx::foundation::CPATHSTART() + "Usuarios.dbf";
    ASSERT_TRUE(
        kx::db::createTable(file, Value::arrayOf({field("CCODIGO", "C", 2), field("ACCESOS1", "C", 254),
                                                  field("ACCESOS2", "C", 254)})));
    ASSERT_TRUE(kx::db::useArea(true, file, "MAKER", false, false));
    for (const auto& row : rows) {
        ASSERT_TRUE(kx::db::appendBlank());
        // Values go in by position, so a row shorter than three cells leaves the later fields
        // blank; {"AB"} fills only CCODIGO.
        for (std::size_t i = 0; i < row.size(); ++i)
            kx::db::fieldPut(i + 1, Value::string(row[i]));
    }
    // The table is indexed on CCODIGO before its area is closed.
    ASSERT_TRUE(kx::db::createTag("CCODIGO", "CCODIGO"));
    kx::db::workspace().closeCurrent();
}

void MenuTest::makeMenu(const std::string& cTable, const std::vector<MenuRowSpec>& rows, bool lHelpField) {
    Value structure = Value::arrayOf(
        {field("ITEM", "C", 40), field("DISK", "C", 60), field("MSG", "C", 60), field("ACELERA1", "N", 3),
         field("ACELERA2", "N", 3), field("TIPOMENU", "N", 1), field("CONTROL", "L", 1),
         field("ACTION", "C", 80), field("MARK", "L", 1), field("NAME", "C", 30)});
    // NHELP becomes an eleventh field only on request, and the fill loop writes field 11 under the
    // same flag, so tables of both shapes can be built.
    if (lHelpField) structure.array().push(field("NHELP", "N", 10));
    const std::string file = kx::foundation::CPATHSTART() + cTable + ".dbf";
    ASSERT_TRUE(kx::db::createTable(file, structure));
    ASSERT_TRUE(kx::db::useArea(true, file, "MAKER", false, false));
    for (const MenuRowSpec& row : rows) {
        ASSERT_TRUE(kx::db::appendBlank());
        // Field numbers follow the order of the structure above, not the order of MenuRowSpec's
        // members.
        kx::db::fieldPut(1, Value::string(row.cItem));
        kx::db::fieldPut(2, Value::string(row.cDisk));
        kx::db::fieldPut(3, Value::string(row.cMsg));
        kx::db::fieldPut(4, Value::integer(row.nAcc1));
        kx::db::fieldPut(5, Value::integer(row.nAcc2));
        kx::db::fieldPut(6, Value::integer(row.nType));
        kx::db::fieldPut(7, Value::logical(row.lControl));
        kx::db::fieldPut(8, Value::string(row.cAction));
        kx::db::fieldPut(9, Value::logical(row.lMark));
        kx::db::fieldPut(10, Value::string(row.cName));
        if (lHelpField) kx::db::fieldPut(11, Value::integer(row.nHelp));
    }
    kx::db::workspace().closeCurrent();
}

}  // namespace kxtest

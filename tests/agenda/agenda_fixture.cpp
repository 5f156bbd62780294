/*
 * Sets up the agenda tests. The constructor registers the agenda's and the database engine's
 * functions, clears the agenda session and makes the fonts. It then opens an MDI frame, hands it
 * to the host hooks as the main window and grants the option "Agenda" with access "2". The
 * destructor closes a still-open window before it removes the options and hooks. The hooks only
 * record each DICTREINDEX and INFORMES call as a line of text, so tests can compare them, and the
 * accessors answer nullptr once the window has ended.
 */
#include "tests/agenda/agenda_fixture.h"

#include "agenda/agenda_session.h"
#include "agenda/registration.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/rt/array.h"

namespace kxtest {

using kx::rt::Value;

void AgendaHooks::DICTREINDEX(const std::string& cFolder, bool lFlag) {
    // Logicals are written as " .T." or " .F.", the form the tests compare against in hooks.calls.
    calls.push_back("DICTREINDEX " + cFolder + (lFlag ? " .T." : " .F."));
}

Value AgendaHooks::INFORMES(const std::string& cName, std::int64_t nView) {
    // Only records "INFORMES <name> <view>" and returns an empty Value, so no report actually
    // runs.
    calls.push_back("INFORMES " + cName + " " + std::to_string(nView));
    return {};
}

AgendaTest::AgendaTest() {
    kx::agenda::registerFunctions();
    kx::db::registerEngineFunctions();
    kx::agenda::resetSession();
    makeFonts({{1, "Arial"}});
    // The frame must exist before its pointer goes to the hooks, and the hooks are installed
    // before the option is granted.
    frame = std::make_shared<kx::kit::TMdiFrame>();
    frame->New(0, 0, 600, 800, "Principal");
    hooks.mainWindow = frame.get();
    kx::host::SetHooks(&hooks);
    grantAgenda("2");
}

AgendaTest::~AgendaTest() {
    // An open window is ended while the options and hooks it may use still exist; the session is
    // reset last.
    if (window()) closeWindow();
    kx::menus::EmptyOptions();
    kx::host::SetHooks(nullptr);
    kx::agenda::resetSession();
}

void AgendaTest::grantAgenda(const std::string& cAccess) {
    kx::menus::OptionTables tables;
    // Each call makes a new menu item, so after a later grantAgenda("1") the member item is the
    // one registered with that access.
    item = std::make_shared<kx::kit::TMenuItem>();
    tables.Record(1, item, "Agenda", cAccess);
    kx::menus::InstallOptions(tables, nullptr);
}

kx::kit::TMdiChild* AgendaTest::window() const {
    auto open = kx::agenda::session().oWnd.lock();
    // Open means the session's weak pointer still holds the window and it has not ended; an ended
    // window that is still alive gives nullptr.
    return open && !open->lEnded() ? open.get() : nullptr;
}

kx::kit::TWBrowse* AgendaTest::list() const {
    return window() ? kx::agenda::session().oBrw.lock().get() : nullptr;
}

kx::kit::TBar* AgendaTest::bar() const {
    return window() ? window()->oBar.get() : nullptr;
}

void AgendaTest::closeWindow() {
    // Requires an open window, because window() is dereferenced without a check.
    window()->End();
}

void AgendaTest::addCards(const std::vector<std::vector<std::string>>& rows) {
    ASSERT_TRUE(kx::db::useArea(true, startPath("Agenda.dbf"), "CARDS", true, false));
    for (const auto& row : rows) {
        ASSERT_TRUE(kx::db::appendBlank());
        const char* fields[] = {"cApellidos", "cClave", "cCodPostal", "cPoblacion"};
        // Fields go in the order name, key, postal code, town: {"MARTIN", "K1", "28001"} fills the
        // first three and leaves cPoblacion blank, while entries past the fourth are ignored.
        for (std::size_t n = 0; n < row.size() && n < 4; ++n)
            kx::db::fieldPut(kx::db::fieldPos(fields[n]), Value::string(row[n]));
    }
    // The area is closed so that AGENDA can open the table itself.
    kx::db::workspace().closeCurrent();
}

}  // namespace kxtest

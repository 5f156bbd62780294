#pragma once
// A start folder and report folder (with Fonts) as the looks' tests make them, the agenda's functions
// registered, an MDI main window given by the host hooks with the reports the host runs recorded, and the
// option "Agenda" in the option registry with the user's access character.

#include <memory>
#include <string>
#include <vector>

#include "host/hooks.h"
#include "platform/rt/value.h"
#include "tests/looks/looks_fixture.h"

namespace kx::kit {
class TBar;
class TMdiFrame;
class TMenuItem;
class TMdiChild;
class TWBrowse;
}  // namespace kx::kit

namespace kxtest {

// The host: the main window, the company, and the reports and reindexes asked of it.
class AgendaHooks : public kx::host::Hooks {
  public:
    kx::kit::TWindow* mainWindow = nullptr;
    std::vector<std::string> calls;
    std::string company;  // what CCODEMPRESA answers
    kx::kit::TWindow* OWND() override { return mainWindow; }
    kx::rt::Value CCODEMPRESA() override { return kx::rt::Value::string(company); }
    void DICTREINDEX(const std::string& cFolder, bool lFlag) override;
    kx::rt::Value INFORMES(const std::string& cName, std::int64_t nView) override;
};

class AgendaTest : public LooksTest {
  protected:
    AgendaTest();
    ~AgendaTest() override;

    // The option "Agenda" with that access character, in slot 1 of the registry.
    void grantAgenda(const std::string& cAccess);
    // The agenda's window and list while open (nullptr when closed).
    kx::kit::TMdiChild* window() const;
    kx::kit::TWBrowse* list() const;
    kx::kit::TBar* bar() const;
    // Closes the agenda window as its close box does.
    void closeWindow();
    // The agenda's rows as dbfread reads them.
    std::string agendaRows() const { return dbfread("Agenda.dbf"); }
    // Appends cards with these names (key, postal code and town after them when given) to Agenda.dbf.
    void addCards(const std::vector<std::vector<std::string>>& rows);

    AgendaHooks hooks;
    std::shared_ptr<kx::kit::TMdiFrame> frame;
    std::shared_ptr<kx::kit::TMenuItem> item;
};

}  // namespace kxtest

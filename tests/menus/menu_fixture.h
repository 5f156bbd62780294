#pragma once
// A start folder with Usuarios (code and four access strings, indexed by code) and menu tables written by the
// engine, a logged-in user answered by name, and the option registry emptied between tests.

#include <optional>
#include <string>
#include <vector>

#include "tests/tables/tables_fixture.h"

namespace kxtest {

// A menu-table row.
struct MenuRowSpec {
    int nType;
    std::string cItem = "";
    std::string cName = "";
    bool lControl = true;
    std::string cAction = "";
    bool lMark = false;
    std::string cDisk = "";
    int nAcc1 = 0;
    int nAcc2 = 0;
    int nHelp = 0;
    std::string cMsg = "";
};

class MenuTest : public TablesTest {
  protected:
    MenuTest();
    ~MenuTest() override;

    // CCODUSER() answers this code, CUSUARIO() the name.
    static void logIn(std::optional<std::string> cCode, std::string cName = "Ana");
    // Usuarios.dbf with one row per {code, ACCESOS1, ACCESOS2}.
    void makeUsers(const std::vector<std::vector<std::string>>& rows);
    // A menu table of the start folder (without NHELP when lHelpField is false).
    void makeMenu(const std::string& cTable, const std::vector<MenuRowSpec>& rows, bool lHelpField = true);
    std::string startFile(const std::string& name) const { return (root / name).string(); }
};

}  // namespace kxtest

#pragma once
// The users window: the tables it opens together, the MDI child with its bar, list and tabs, and its closing.
// It exists at most once; the user dialog, the locate dialog and the groups screens work on its tables.

#include <memory>
#include <optional>
#include <string>

#include "users/table_view.h"

namespace kx::kit {
class TBar;
class TMdiChild;
class TWBrowse;
}  // namespace kx::kit

namespace kx::users {

inline constexpr int kHelpUsers = 999000007;

// The aliases of the window's view, in the order of its members.
struct UsersTables {
    std::string cUsers;   // Usuarios, exclusive
    std::string cColors;  // ColorW, exclusive
    std::string cMenu;    // the edition's menu table, shared
    std::string cGroups;  // GrpUser, exclusive
    std::string cFonts;   // Fonts of the report folder, shared
    std::string cLog;     // IncAcc, exclusive
    std::string cReport;  // "TUsr", a temporary table shaped as IncAcc
    std::string cConfig;  // Config, exclusive; "" without it
};

struct UsersWindow {
    std::unique_ptr<TableView> view;
    UsersTables tables;
    std::string cAccess;  // the current user's access character for the option "Usuarios"
    int nMenuPos = 0;
    std::shared_ptr<kit::TMdiChild> oWnd;
    std::shared_ptr<kit::TWBrowse> oList;
    std::shared_ptr<kit::TBar> oBar;
    std::string cKeys;  // the hot letters of the buttons present, in bar order
};

// The open users window; nullptr while it is closed.
UsersWindow* OpenUsersWindow();

// The edition's menu table: "MenuWinZ" largest, "MenuWinL" smallest, "MenuWinM" otherwise.
std::string EditionMenuTable();

// Opens the users window over the menu table given (the edition's by default); true.
bool USUARIOS(std::optional<std::string> cMenuDbf = std::nullopt);
// Builds and shows the window over the view USUARIOS opened.
void BRWUSERS(int nMenuPos, std::unique_ptr<TableView> view, const UsersTables& tables);
// On closing: the list's alias cleared, the view restored, the menu item unchecked.
void LCLSWNDUSER(UsersWindow& window);

// Every function of the users window by name.
void registerUsersWindowFunctions();

}  // namespace kx::users

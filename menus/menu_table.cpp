/*
 * Builds the main menu from the menu table, row by row. The user's access string is read from
 * Usuarios first. Each table record is read into a MenuRow, and addRow turns it into a submenu,
 * item, separator, built-in submenu or hidden option inside a MenuAssembly, which also collects
 * the option slots. build returns the finished menu and its OptionTables without touching the
 * registry; OMAKEMENU, OMENUINIT and RELOADMENU decide when InstallOptions puts them in place. The
 * selected work area is saved before each build and selected again after it.
 */
#include "menus/menu_table.h"

#include <algorithm>
#include <array>

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "foundation/text_helpers.h"
#include "host/hooks.h"
#include "menus/builtin_menus.h"
#include "menus/menu_assembly.h"
#include "menus/menu_objects.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/db/work_area.h"
#include "platform/db/workspace.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/window.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/table_open.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

// Values of the table's TIPOMENU field; 7, 8 and any other number fall to the default branch of
// addRow and add nothing.
enum RowType {
    Header = 0,
    Item = 1,
    Separator = 2,
    EndSubmenu = 3,
    WindowMenu = 4,
    HelpMenu = 5,
    Online = 6,
    Hidden = 9
};

// Fields the menu table must have. missingField refuses a table lacking any of them, which is why
// readRow reads CONTROL and MARK without checking their position, while NHELP, not listed here, is
// read only when present.
constexpr std::array<std::string_view, 10> kFields = {"ITEM",     "DISK",    "MSG",    "ACELERA1", "ACELERA2",
                                                      "TIPOMENU", "CONTROL", "ACTION", "MARK",     "NAME"};

// Opens a table under the alias, or under a free variant of it when the alias is taken (the login may hold
// Usuarios open); the area, or nullptr after the opener's message.
db::WorkArea* openShared(const std::string& cFile, const std::string& cAlias) {
    // Example: with "Usuarios" already taken, the loop tries "Usuarios2", then "Usuarios3", until
    // an alias is free.
    std::string alias = cAlias;
    for (int n = 2; db::workspace().area(alias); ++n)
        alias = cAlias + std::to_string(n);
    if (!tables::LNETUSE(cFile, {.cAlias = alias})) return nullptr;
    return db::workspace().area(alias);
}

void close(db::WorkArea* area) {
    // Closes by the area's number, looked up from its alias; a null area is ignored, so callers
    // can pass a failed open straight through.
    if (area) db::workspace().close(db::workspace().numberOf(area->alias()));
}

std::string text(db::WorkArea& area, std::size_t position) {
    // Position 0 means the field is missing; it and any non-text value give an empty string.
    const Value value = position ? db::fieldGet(area, position) : Value();
    return value.isString() ? std::string(rt::alltrim(value.text())) : std::string();
}

// The user's access string: without blanks, padded with "0" to the registry's size; nothing when Usuarios
// cannot be opened.
std::optional<std::string> accessString(int nAccessSet) {
    db::WorkArea* users = openShared(foundation::CPATHSTART() + "Usuarios", "Usuarios");
    if (!users) return std::nullopt;
    std::string access;
    const Value code = foundation::callIfRegistered("CCODUSER", {}, Value::string(""));
    // An empty or non-text user code, or one not found by the seek, leaves access empty, so the
    // padding below makes every character "0".
    if (code.isString() && !rt::alltrim(code.text()).empty() && db::seek(*users, code, false)) {
        // The field follows the access set, e.g. set 2 reads ACCESOS2.
        access = text(*users, db::fieldPos(*users, "ACCESOS" + std::to_string(nAccessSet)));
        std::erase(access, ' ');
    }
    close(users);
    // Only pads: a longer string keeps its length. Example: "2 1 0" becomes "210" followed by 252
    // zeros.
    access.resize(std::max(access.size(), kRegistrySlots), '0');
    return access;
}

// The menu table's file: the named table in the start folder, else "MenuWin".
std::string menuTableFile(const std::string& cMenuDbf) {
    const std::string named = foundation::CPATHSTART() + cMenuDbf;
    // Only the ".Dbf" file is checked for; the name returned has no extension.
    if (os::fileExists(named + ".Dbf")) return named;
    return foundation::CPATHSTART() + "MenuWin";
}

// The field a table lacks, if any.
std::optional<std::string_view> missingField(db::WorkArea& table) {
    for (std::string_view field : kFields)
        if (!db::fieldPos(table, field)) return field;
    return std::nullopt;
}

struct MenuRow {
    std::string cPrompt, cPicture, cMsg, cAction, cName;
    unsigned nAccFlags = 0, nAccKey = 0;
    int nHelpId = 0;
    std::optional<int> nType;
    bool lControl = false, lMark = false;
};

MenuRow readRow(db::WorkArea& table) {
    // Missing fields and non-numeric values give nullopt so the caller picks the default, and
    // TIPOMENU stays unset rather than 0, which makes addRow skip the row.
    auto number = [&](std::string_view field) -> std::optional<long long> {
        const std::size_t position = db::fieldPos(table, field);
        const Value value = position ? db::fieldGet(table, position) : Value();
        if (!value.isNumber()) return std::nullopt;
        return value.asInteger();
    };
    auto logical = [&](std::string_view field) {
        const Value value = db::fieldGet(table, db::fieldPos(table, field));
        return value.isLogical() && value.asLogical();
    };
    MenuRow row;
    // The prompt is passed through EVALTEXTOMENU and trimmed after it; the message is evaluated
    // but not trimmed again.
    row.cPrompt =
        std::string(rt::alltrim(foundation::EVALTEXTOMENU(text(table, db::fieldPos(table, "ITEM")))));
    row.cPicture = text(table, db::fieldPos(table, "DISK"));
    row.cMsg = foundation::EVALTEXTOMENU(text(table, db::fieldPos(table, "MSG")));
    row.nAccFlags = unsigned(number("ACELERA1").value_or(0));
    row.nAccKey = unsigned(number("ACELERA2").value_or(0));
    row.nHelpId = int(number("NHELP").value_or(0));
    if (auto type = number("TIPOMENU")) row.nType = int(*type);
    row.lControl = logical("CONTROL");
    row.cAction = text(table, db::fieldPos(table, "ACTION"));
    row.lMark = logical("MARK");
    row.cName = text(table, db::fieldPos(table, "NAME"));
    return row;
}

// An option row (types 1 and 9): its item (type 1), and its slot with the name and access character.
void addOption(MenuAssembly& menu, const MenuRow& row, std::uint32_t nRecord, const std::string& cAccess,
               bool lItem) {
    // Record numbers are 1-based, so record 3 takes the third character; a record past the
    // string's end gets "0".
    const std::string access = nRecord <= cAccess.size() ? cAccess.substr(nRecord - 1, 1) : "0";
    kit::MenuItemSpec desc{.cMsg = row.cMsg,
                           .lChecked = row.lMark,
                           .lActive = !row.lControl || access == "1" || access == "2",
                           .nAccFlags = row.nAccFlags,
                           .nAccKey = row.nAccKey,
                           .nHelpId = row.nHelpId};
    if (!row.cAction.empty()) {
        // The record number goes into the name given to the compiler; an action that does not
        // compile leaves the item shown but inactive.
        auto block =
            MenuAssembly::CompileAction(row.cAction, "MenuTree, registro " + std::to_string(nRecord));
        if (block) {
            desc.bAction = MenuAssembly::Runs(*block);
        } else {
            desc.lActive = false;
        }
    }
    SetPicture(desc, row.cPicture);
    // A hidden row records a null item but still its name and access, which LCHKMENU then checks
    // through the access character.
    std::shared_ptr<kit::TMenuItem> item = lItem ? menu.Item(row.cPrompt, std::move(desc)) : nullptr;
    menu.Tables().Record(nRecord, item, row.cName, access);
}

void addRow(MenuAssembly& menu, const MenuRow& row, std::uint32_t nRecord, const std::string& cAccess,
            const MenuRequest& request) {
    // A row whose TIPOMENU is not a number adds nothing.
    if (!row.nType) return;
    switch (*row.nType) {
        case Header:
            menu.Submenu(row.cPrompt, row.cMsg, row.cPicture);
            break;
        case Item:
            addOption(menu, row, nRecord, cAccess, true);
            break;
        case Separator:
            menu.Separator();
            break;
        case EndSubmenu:
            menu.EndMenu();
            break;
        case WindowMenu:
            // The bar is closed here unless a help menu was asked for; in that case the HelpMenu
            // row adds it and closes the bar.
            if (request.lWindowMenu) AddWindowMenu(menu);
            if (!request.lHelpMenu) menu.CloseBar();
            break;
        case HelpMenu:
            // Without the request this row adds nothing and leaves the bar as it is.
            if (!request.lHelpMenu) break;
            AddHelpMenu(menu);
            menu.CloseBar();
            break;
        case Online:
            AddOnlineMenu(menu);
            break;
        case Hidden:
            addOption(menu, row, nRecord, cAccess, false);
            break;
        default:
            break;
    }
}

// lUsersRead tells RELOADMENU whether Usuarios could be read; when it could not, the build has no
// rows.
struct Build {
    std::shared_ptr<kit::TMenu> menu;
    OptionTables tables;
    bool lUsersRead = false;
};

Build build(const MenuRequest& request) {
    const int previous = db::workspace().currentNumber();
    Build result;
    // Access is read first; when Usuarios cannot be opened, the menu table is never opened and the
    // menu is built with no rows.
    const std::optional<std::string> access = accessString(KX_NACCESO());
    const std::string file = menuTableFile(request.cMenuDbf.value_or(EditionMenuTable()));
    db::WorkArea* table = access ? openShared(file, "MenuTree") : nullptr;
    // The assembly is given the record count, 0 when no table is open.
    MenuAssembly menu(table ? table->table().recordCount() : 0);
    if (table) {
        if (auto field = missingField(*table)) {
            // A table missing a field yields a menu with no rows, which is still finished and
            // returned below.
            tables::showStop(
                "La tabla de menús "_cp + file + " no tiene el campo " + std::string(*field) + ".",
                "Atención"_cp);
        } else {
            for (db::goTop(*table); !table->eof(); db::skip(*table))
                addRow(menu, readRow(*table), table->recno(), *access, request);
        }
        close(table);
    }
    // Done after both tables are closed, so the caller's selected area is the same as before.
    db::workspace().select(previous);
    result.menu = menu.Finish();
    result.tables = menu.Tables();
    result.lUsersRead = access.has_value();
    return result;
}

}  // namespace

std::string EditionMenuTable() {
    if (foundation::LZENDA()) return "MenuWinZ";
    return foundation::LLUMINA() ? "MenuWinL" : "MenuWinM";
}

std::shared_ptr<kit::TMenu> OMAKEMENU(const MenuRequest& request) {
    // Unlike RELOADMENU, the build is installed even when Usuarios could not be read.
    Build made = build(request);
    InstallOptions(made.tables, made.menu);
    return made.menu;
}

std::shared_ptr<kit::TMenu> OMENUINIT(const MenuRequest& request) {
    // The access set is stored before building because build reads it through KX_NACCESO();
    // EmptyOptions clears slots left by an earlier menu.
    KX_NACCESO(request.nAccessSet);
    EmptyOptions();
    return OMAKEMENU(request);
}

std::shared_ptr<kit::TMenu> RELOADMENU(const MenuRequest& request) {
    KX_NACCESO(request.nAccessSet);
    // Nothing is installed yet, because the old registry is still needed below to find which
    // options are checked.
    Build made = build(request);
    std::shared_ptr<kit::TMenu> old = OGETMENU();
    // Without Usuarios the build is dropped and the working menu and registry stay; with no old
    // menu the empty build goes on to be installed.
    if (!made.lUsersRead && old) return old;
    // Options whose windows are open stay checked.
    for (std::size_t slot = 1; slot <= kRegistrySlots; ++slot) {
        auto item = OptionItem(int(slot));
        const Value& name = AMNUNAMES().array().at(slot);
        if (!item || !item->lChecked || !name.isString()) continue;
        for (std::size_t n = 1; n <= kRegistrySlots; ++n) {
            const Value& newName = made.tables.aNames.array().at(n);
            if (newName.isString() && newName.text() == name.text())
                if (auto newItem = MenuItemOf(made.tables.aItems.array().at(n))) newItem->SetCheck(true);
        }
    }
    // Installed only after the loop, since OptionItem and AMNUNAMES read the registry being
    // replaced.
    InstallOptions(made.tables, made.menu);
    kit::TWindow* main = host::hooks().OWND();
    // The old menu is ended only once the new one is in the registry, and before the main window
    // takes the new one.
    if (old) old->End();
    if (main) {
        main->SetMenu(made.menu);
        kit::SysRefresh();
        main->Refresh();
    }
    return made.menu;
}

}  // namespace kx::menus

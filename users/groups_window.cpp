/*
 * Shows the list of user groups in one of two forms: the full groups window with six actions, or a
 * picker that chooses a group into the user dialog's field. GRPUSER builds the browse and the
 * image buttons. The buttons' actions go to LINSMODGRP, MAPUSER, the font selector or closing the
 * dialog. Key presses, the popup menu and Enter reach the buttons through the same letter string,
 * whose letters follow the buttons' order. In picker mode the first slot becomes Select, the other
 * buttons are hidden and dropped from the key set, and the two texts are hidden.
 * GroupsWindowOnItsOwn opens the three tables itself and then calls GRPUSER.
 */
#include "users/groups_window.h"

#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/rt/text.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"
#include "users/access_map_editor.h"
#include "users/group_dialog.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kGroupsDialog = 20035;
constexpr int kGroupsList = 300;

struct GroupButton {
    int nId;
    const char* cBitmap;
    const char* cToolTip;
    const char* cCaption;
};

// Select shares id 201 with Add and replaces it in slot 0 in picker mode.
const GroupButton kPickButton = {201, "PBMPSEL1", "(S)eleccionar grupo de usuarios", "Seleccionar"};
// The order matches both actions[] and the letters "AMEPFS": Añadir, Modificar, Eliminar, maPa,
// Fuente, Salir.
const GroupButton kButtons[] = {{201, "PBMPADD1", "(A)ñadir grupo de usuarios", "Añadir"},
                                {202, "PBMPMOD1", "(M)odificar grupo de usuarios", "Modificar"},
                                {203, "PBMPDEL1", "(E)liminar grupo de usuarios", "Eliminar"},
                                {204, "PBMPMAP1", "(P) Mapa de acceso", "Mapa"},
                                {205, "PBMPFON1", "(F)uente, seleccionar fuente de trabajo", "Fuente"},
                                {206, "PBMPEND1", "(S)alir y cerrar ventana de usuarios", "Salir"}};

}  // namespace

bool GRPUSER(const UsersTables& t, kit::TWindow* oWnd, bool lSelect, int nKey, kit::TGet* oGet) {
    // The picker opens only for kPickerKey. Any other key simply returns focus to the field.
    if (lSelect && nKey != kPickerKey) {
        if (oGet) oGet->SetFocus();
        return true;
    }
    db::WorkArea* groups = db::workspace().area(t.cGroups);
    // With no groups table, the result is the same as the normal end: false for the picker, true
    // otherwise.
    if (!groups) return !lSelect;
    if (lSelect) db::goTop(*groups);

    auto dialog = looks::CONFDLGNEW(0, 0, 0, 0, " Grupos de usuarios", kit::ResourceName(kGroupsDialog), 0,
                                    false, std::nullopt, std::nullopt, std::nullopt, nullptr, oWnd, false,
                                    nullptr, looks::FontFromArray(looks::DialogFontArray()), kHelpUsers);
    ui::Controls buttons;
    std::shared_ptr<kit::TWBrowse> list;
    // Fills the field through LINSMODGRP's pick mode, then closes the window with IDOK.
    auto pick = [&] {
        LINSMODGRP(t, *list, kGroupPick, oGet);
        dialog->End(kit::IDOK);
    };
    // "S" means Select in the picker and Salir (the last button) in the full window.
    const std::string cKeys = lSelect ? "S" : "AMEPFS";
    // The browse shows code and description. A double-click runs pick, and a right-click opens the
    // popup menu built from the buttons and letters.
    list = looks::CONFBRWREDEFINE(
        kGroupsList,
        [&t] {
            return std::vector<Value>{looks::FieldOf(t.cGroups, "CODIGO"),
                                      looks::FieldOf(t.cGroups, "DESCRIPC")};
        },
        dialog.get(), {"Código"_cp, "Descripción"_cp}, {40, 200}, "", {}, {}, nullptr,
        [&](int, int, unsigned) { pick(); },
        [&](int nRow, int nCol, unsigned) { ui::POPUPMENU(nRow, nCol, list.get(), buttons, cKeys, false); },
        nullptr, nullptr, std::nullopt, std::nullopt, "", false, t.cGroups);
    // Enter selects in the picker and modifies in the full window.
    const std::string cEnterKey = lSelect ? "S" : "M";
    list->bKeyChar = [&](unsigned nKey, unsigned) {
        ui::ACTKEYS(nKey, buttons, cKeys, cEnterKey);
        return true;
    };
    // Enter reaches the dialog, not the list: the dialog's hidden default button gives it to the list's keys.
    std::make_shared<kit::TButton>()->ReDefine(
        kit::IDOK, [&] { ui::ACTKEYS(kit::VK_RETURN, buttons, cKeys, cEnterKey); }, dialog.get());
    const std::function<void()> actions[] = {[&] { LINSMODGRP(t, *list, kGroupAdd); },
                                             [&] { LINSMODGRP(t, *list, kGroupModify); },
                                             [&] { LINSMODGRP(t, *list, kGroupDelete); },
                                             [&] { MAPUSER(t, *list, kMapOfGroup); },
                                             [&] { ui::SELFON(*list); },
                                             [&] { dialog->End(); }};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        // Only slot 0 changes in picker mode, taking both its looks and its action from
        // kPickButton and pick.
        const GroupButton& b = lSelect && i == 0 ? kPickButton : kButtons[i];
        auto button = std::make_shared<kit::TBtnBmp>();
        button->ReDefine(b.nId, dialog.get(),
                         {.cResName1 = b.cBitmap,
                          .bAction = lSelect && i == 0 ? kit::Action(pick) : actions[i],
                          .cToolTip = rt::toCp1252(b.cToolTip),
                          .cPrompt = rt::toCp1252(b.cCaption)});
        buttons.push_back(button);
    }
    std::vector<std::shared_ptr<kit::TSay>> texts;
    // Texts 80 and 81 are created in both modes but hidden when picking.
    for (int nId : {80, 81}) {
        texts.push_back(std::make_shared<kit::TSay>());
        texts.back()->ReDefine(nId, nullptr, dialog.get());
    }
    // The hidden set is copied before buttons is cut to one. After the cut, keys and the popup
    // know only Select, while the other five buttons can still be hidden on opening.
    const ui::Controls hidden = lSelect ? ui::Controls(buttons.begin() + 1, buttons.end()) : ui::Controls();
    if (lSelect) buttons.resize(1);
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          for (const auto& button : hidden)
                              button->Hide();
                          for (const auto& text : texts)
                              if (lSelect) text->Hide();
                          list->SetFocus();
                      }});
    // After the window closes, focus goes back to the field being filled or to the owner window.
    if (lSelect && oGet) {
        oGet->SetFocus();
    } else if (oWnd) {
        oWnd->SetFocus();
    }
    return !lSelect;
}

bool GroupsWindowOnItsOwn(kit::TWindow* oWnd) {
    const std::string cFolder = foundation::CPATHSTART();
    // The view opens the users, menu and groups tables from the start folder, so aliases 1, 2 and
    // 3 refer to them in that order.
    TableView view({{std::string(kUsersTable), cFolder},
                    {EditionMenuTable(), cFolder},
                    {std::string(kGroupsTable), cFolder}});
    if (!view.opened()) return false;
    // Order 1 is set only on the users and groups tables; the menu table keeps its own order.
    for (std::size_t n : {1u, 3u})
        db::setOrder(*db::workspace().area(view.alias(n)), Value::integer(1));
    UsersTables t;
    t.cUsers = view.alias(1);
    t.cMenu = view.alias(2);
    t.cGroups = view.alias(3);
    return GRPUSER(t, oWnd);
}

}  // namespace kx::users

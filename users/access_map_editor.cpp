/*
 * Edits the access map of a user or a group: one character per menu record, stored in a field of
 * that row, where '2' shows the enabled picture, '1' the read-only one, and any other character
 * the disabled one. MAPUSER first checks that the row may be edited, then builds the menu tree
 * with OGETMENUTREE, which fills a MenuMap of captions and option flags indexed by menu record
 * number. It shows the tree in a dialog whose buttons call SETACCESS, either for the selected
 * option or for every option. While the dialog is active, OpenEditor returns it. When a group's
 * map has changed, the user can have it carried over to the group's users.
 */
#include "users/access_map_editor.h"

#include "foundation/messages.h"
#include "foundation/text_helpers.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "platform/db/engine.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/resources.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "ui/list_layout.h"
#include "users/access_rows.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// Resource id of the dialog; the constants below are ids of its controls.
constexpr int kMapDialog = 20045;
constexpr int kTreeList = 100;
constexpr int kTitle = 101;
constexpr int kPicture = 600;
constexpr int kFontButton = 710;
constexpr int kClose = 520;

std::shared_ptr<kit::Image> picture(const char* cName) {
    return kit::LoadResourceImage("BITMAP", kit::ResourceName(cName));
}

const std::string& accessAlias(const UsersTables& t, int nKind) {
    return nKind == kMapOfUser ? t.cUsers : t.cGroups;
}

// The option's record number, when the item stands for one whose character can be stored.
std::optional<std::size_t> optionOf(const kit::TTreeItem& oItem, const MenuMap& map) {
    // Cargo holds the menu record number, starting at 1. Cargo 7 with aIsOption[6] set gives 7;
    // submenu items carry a number but are not flagged, so they give nullopt.
    if (!oItem.Cargo.isNumber()) return std::nullopt;
    const std::int64_t nRecord = oItem.Cargo.asInteger();
    if (nRecord < 1 || std::size_t(nRecord) > map.aIsOption.size() ||
        !map.aIsOption[std::size_t(nRecord) - 1])
        return std::nullopt;
    return std::size_t(nRecord);
}

void eachItem(const std::vector<std::shared_ptr<kit::TTreeItem>>& items,
              const std::function<void(kit::TTreeItem&)>& visit) {
    // Each parent is visited before its children, through the tree's full depth.
    for (const auto& item : items) {
        visit(*item);
        eachItem(item->aItems, visit);
    }
}

OpenMapEditor*& openEditor() {
    // Holds the editor open now, or nullptr. MAPUSER sets it and restores the previous value.
    static OpenMapEditor* current = nullptr;
    return current;
}

void refuse(const char* cText) {
    foundation::MSGSTOP(Value::string(cText), "Acceso denegado");
}

}  // namespace

OpenMapEditor* OpenEditor() {
    return openEditor();
}

AccessPictures AccessPictures::Load() {
    return {picture("BmpEnable"), picture("BmpReadOnly"), picture("BmpDisable"), picture("BmpOpen"),
            picture("BmpClose")};
}

const std::shared_ptr<kit::Image>& AccessPictures::For(char cAccess) const {
    return cAccess == '2' ? hEnable : cAccess == '1' ? hReadOnly : hDisable;
}

std::shared_ptr<kit::TTree> OGETMENUTREE(const UsersTables& t, MenuMap& map, int nKind,
                                         const AccessPictures& pictures) {
    const std::string cAccess(looks::FieldOf(accessAlias(t, nKind), AccessField()).text());
    db::WorkArea& menu = *db::workspace().area(t.cMenu);
    const tables::PositionSnapshot position = tables::ASETSTATUS(t.cMenu);
    // Both vectors hold one slot per menu record, indexed by recno - 1, and the whole map is
    // replaced.
    map = {std::vector<std::string>(menu.table().recordCount()),
           std::vector<bool>(menu.table().recordCount())};
    std::shared_ptr<kit::TTree> tree = kit::TreeBegin(pictures.hOpen, pictures.hClose);
    int nDepth = 1;
    db::setOrder(menu, Value::integer(0));
    for (db::goTop(menu); !menu.eof(); db::skip(menu)) {
        const std::size_t nRecord = menu.recno();
        const Value type = looks::FieldOf(t.cMenu, "TIPOMENU");
        const std::int64_t nType = type.isNumber() ? type.asInteger() : -1;
        // Records beyond the count taken at the start stop the walk, which keeps the slot index in
        // range.
        if (nRecord > map.aPrompts.size()) break;
        std::string& cText = map.aPrompts[nRecord - 1];
        // Captions go to types below 2, including a non-numeric type read as -1, and to type 9.
        // They have trailing blanks trimmed and '&' removed, and are then translated.
        if (nType < 2 || nType == 9)
            cText = foundation::TRADUCE(rt::strtran(rt::rtrim(looks::FieldOf(t.cMenu, "ITEM").text()), "&"));
        // Type 0 opens a submenu: its item gets the closed picture, and the items that follow are
        // nested until a type 3 or 4 record.
        if (nType == 0) {
            kit::TreeItem(cText, pictures.hClose, Value::integer(std::int64_t(nRecord)));
            kit::TreeBegin(pictures.hOpen, pictures.hClose);
            ++nDepth;
        } else if (nType == 1 || nType == 9) {
            // For an access string "210", record 2 reads '1' and gets the read-only picture.
            // Record 5, past the string's end, reads ' ' and gets the disabled picture.
            const char cChar = nRecord <= cAccess.size() ? cAccess[nRecord - 1] : ' ';
            kit::TreeItem(cText, pictures.For(cChar), Value::integer(std::int64_t(nRecord)));
            map.aIsOption[nRecord - 1] = true;
        } else if ((nType == 3 || nType == 4) && nDepth > 1) {
            kit::TREEEND();
            --nDepth;
        }
    }
    // A table without its closing rows still gives a whole tree.
    for (; nDepth > 0; --nDepth)
        kit::TREEEND();
    // Returns the menu table to the position saved before the walk.
    tables::GETSTATUS(t.cMenu, position);
    return tree;
}

void SETACCESS(int nValue, kit::TWBrowse& oTree, const MenuMap& map, const UsersTables& t, bool lAll,
               const AccessPictures& pictures, int nKind) {
    const std::string& cAlias = accessAlias(t, nKind);
    const std::string cField = AccessField();
    // nValue 0, 1 or 2 becomes the character '0', '1' or '2'.
    const char cValue = char('0' + nValue);
    const std::shared_ptr<kit::Image>& hPicture = pictures.For(cValue);
    if (!lAll) {
        kit::TTreeItem* oItem = oTree.GetTreeItem();
        const std::optional<std::size_t> nRecord = oItem ? optionOf(*oItem, map) : std::nullopt;
        // Only option items within kAccessLength are changed. If the row lock fails, both the
        // field and the picture stay as they were.
        if (nRecord && *nRecord <= kAccessLength && LockRowForWrite(cAlias)) {
            // The value is padded so that the written position exists. For a field starting
            // "2222", value 1 on record 4 gives "2221".
            std::string cAccess = rt::padR(looks::FieldOf(cAlias, cField).text(), kAccessLength);
            cAccess[*nRecord - 1] = cValue;
            looks::PutField(cAlias, cField, Value::string(cAccess));
            UnlockUserRow(cAlias);
            oItem->SetBitmap(hPicture);
            oTree.DrawSelect();
        }
    } else if (LockRowForWrite(cAlias)) {
        // Fills the whole field with one character, then repaints every option item in the tree
        // through CHGBMP.
        looks::PutField(cAlias, cField, Value::string(std::string(kAccessLength, cValue)));
        UnlockUserRow(cAlias);
        if (oTree.oTree)
            eachItem(oTree.oTree->aItems, [&](kit::TTreeItem& oItem) { CHGBMP(oItem, hPicture, map); });
        oTree.Refresh();
    }
    // Focus returns to the tree whether or not anything changed.
    oTree.SetFocus();
}

void CHGBMP(kit::TTreeItem& oItem, const std::shared_ptr<kit::Image>& hPicture, const MenuMap& map) {
    const std::optional<std::size_t> nRecord = optionOf(oItem, map);
    if (nRecord && *nRecord <= kAccessLength) oItem.SetBitmap(hPicture);
}

bool MAPUSER(const UsersTables& t, kit::TWBrowse& oList, int nKind) {
    const std::string& cAlias = accessAlias(t, nKind);
    db::WorkArea* area = db::workspace().area(cAlias);
    // With no row, or the table at end of file, this returns false without a message.
    if (!area || area->eof()) return false;
    const std::string cCode = TrimmedField(cAlias, nKind == kMapOfUser ? "CCODIGO" : "CODIGO");
    if (nKind == kMapOfUser && cCode == kSupervisor) {
        refuse("El Supervisor no es configurable");
        return false;
    }
    if (nKind == kMapOfGroup && cCode == kAdministrators) {
        refuse("El grupo Administradores no es configurable");
        return false;
    }
    // A non-administrator may not edit their own user's map or their own group's map; the result
    // of RefuseOwnRights is returned.
    if (!CurrentUserIsAdministrator(t) &&
        (nKind == kMapOfUser ? cCode == CurrentUserCode() : cCode == CurrentUserGroup(t)))
        return RefuseOwnRights();
    const std::string cField = AccessField();
    // Kept so the field can be compared once the dialog is over.
    const std::string cBefore(looks::FieldOf(cAlias, cField).text());
    const std::string cTitle = TrimmedField(cAlias, nKind == kMapOfUser ? "CNOMBRE" : "DESCRIPC");

    const AccessPictures pictures = AccessPictures::Load();
    MenuMap map;
    std::shared_ptr<kit::TTree> tree = OGETMENUTREE(t, map, nKind, pictures);
    auto dialog = looks::LookDialog(kMapDialog, oList.TopLevel());
    auto list = std::make_shared<kit::TWBrowse>();
    // Rows of the tree only, never of the current work area.
    list->ReDefine(kTreeList, nullptr, dialog.get(), {"Arbol desglose de opciones de Menú"_cp}, {}, "", {},
                   {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                   std::string());
    auto title = std::make_shared<kit::TSay>();
    title->ReDefine(kTitle, kit::Text(cTitle), dialog.get(), "", kit::Rgb(0, 0, 128), std::nullopt, false,
                    kit::TFont::New("ARIAL", 8, 28, true));
    std::make_shared<kit::TBitmap>()->ReDefine(kPicture, "BMP_ACCESOS", "", dialog.get());
    const struct {
        int nId;
        int nValue;
        bool lAll;
    } buttons[] = {{110, 2, false}, {125, 1, false}, {120, 0, false},
                   {130, 2, true},  {135, 1, true},  {140, 0, true}};
    for (const auto& b : buttons)
        looks::BindButton(*dialog, b.nId,
                          [&, b] { SETACCESS(b.nValue, *list, map, t, b.lAll, pictures, nKind); });
    looks::BindButton(*dialog, kFontButton, [&] { ui::SELFON(*list); });
    looks::BindButton(*dialog, kClose, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    OpenMapEditor editor{t, *list, map, pictures, nKind};
    {
        struct Published {
            OpenMapEditor* outer;
            ~Published() { openEditor() = outer; }
        } published{std::exchange(openEditor(), &editor)};
        // bInit loads the look, sets the system highlight colours, expands the tree, hands the
        // tree to the list, and focuses the list.
        dialog->Activate({.lCentered = true, .bInit = [&] {
                              list->LoadLook();
                              list->nClrBackFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHT);
                              list->nClrForeFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT);
                              tree->ExpandAll();
                              list->SetTree(tree);
                              list->SetFocus();
                          }});
    }

    // The offer to carry changes over is made only for groups, only when the field's text changed,
    // and it acts only on a yes.
    if (nKind == kMapOfGroup && looks::FieldOf(cAlias, cField).text() != cBefore &&
        foundation::MSGYESNO(Value::string("Ha cambiado el mapa de accesos de un grupo de usuarios.\n\r"
                                           "¿ Desea reflejar estos cambios en el mapa de accesos de los "
                                           "usuarios pertenecientes a este grupo ?"_cp),
                             " Información"_cp))
        PassGroupToUsers(t, {cField});
    // The calling list is refreshed so it shows the saved map.
    oList.Refresh();
    oList.SetFocus();
    return true;
}

}  // namespace kx::users

#pragma once
// The access-map editor: the options of the edition's menu table as a tree, each with the picture of the
// user's or the group's access character for it ("2" full, "1" read only, anything else none), set one
// option or all at once and written to the row at once. For a group, closing offers to pass the map on to
// the group's users.

#include <memory>
#include <string>
#include <vector>

#include "users/window_tables.h"

namespace kx::kit {
class Image;
class TTree;
class TTreeItem;
class TWBrowse;
}  // namespace kx::kit

namespace kx::users {

inline constexpr int kMapOfUser = 1;
inline constexpr int kMapOfGroup = 2;

// The menu table's rows by record number (element n - 1 for record n).
struct MenuMap {
    std::vector<std::string> aPrompts;  // the text of an item, a hidden option or a submenu header
    std::vector<bool> aIsOption;        // an item or a hidden option: it has an access character
};

// "BmpEnable", "BmpReadOnly", "BmpDisable" and the submenus' "BmpOpen", "BmpClose".
struct AccessPictures {
    std::shared_ptr<kit::Image> hEnable, hReadOnly, hDisable, hOpen, hClose;
    static AccessPictures Load();
    const std::shared_ptr<kit::Image>& For(char cAccess) const;
};

// The tree of the menu table with the access string of the current user (nKind 1) or group (2) row.
std::shared_ptr<kit::TTree> OGETMENUTREE(const UsersTables& t, MenuMap& map, int nKind,
                                         const AccessPictures& pictures);
// Writes nValue (0, 1, 2) as the access character of the option selected in oTree, or of every position
// when lAll; the items take the value's picture. A row that stays locked is not written.
void SETACCESS(int nValue, kit::TWBrowse& oTree, const MenuMap& map, const UsersTables& t, bool lAll,
               const AccessPictures& pictures, int nKind);
// Gives an option's item the picture; other items keep theirs.
void CHGBMP(kit::TTreeItem& oItem, const std::shared_ptr<kit::Image>& hPicture, const MenuMap& map);
// The editor while it is open, for its functions called by name (nothing otherwise).
struct OpenMapEditor {
    const UsersTables& t;
    kit::TWBrowse& oTree;
    MenuMap& map;
    const AccessPictures& pictures;
    int nKind;
};
OpenMapEditor* OpenEditor();

// The editor for the row selected in oList (the users list for kind 1, the groups list for kind 2); false
// when refused.
bool MAPUSER(const UsersTables& t, kit::TWBrowse& oList, int nKind);

}  // namespace kx::users

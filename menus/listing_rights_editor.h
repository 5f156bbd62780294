#pragma once
// The rights editor of a report catalogue (dialog 20047): the catalogue's tree with each report allowed
// ("BmpEnable") or denied ("BmpDisable") to one user, set for every report or the selected one, written back
// into ACCESOS by button 510.

#include <string>
#include <string_view>

#include "menus/rights_editor.h"

namespace kx::menus {

// The rights list of the user and the tree of the catalogue open under cAlias; false for an empty catalogue.
bool LS_OGETMENUTREE(RightsEditor& editor, std::string_view cAlias, std::string_view cUserCode);
// nScope 1: every report; 2: the selected one.
bool LS_SETACCESS(RightsEditor& editor, int nScope, const std::string& cAccess);
void LS_CHGBMP(RightsEditor& editor, kit::TTreeItem& oNode, std::shared_ptr<kit::Image> hBitmap,
               const std::string& cAccess);
// The dialog over the catalogue open under cAlias, for the user cUserAlias stands on.
bool MAPLISTADOS(kit::TWindow* oUsersList, std::string_view cAlias, std::string_view cUserAlias,
                 const std::string& cTitle = "Listados");
// Opens the catalogue cDbf of the start folder exclusively and edits its rights for the user cUserAlias
// stands on.
bool USRLISTADOS(kit::TWindow* oUsersList, std::string_view cUserAlias, const std::string& cDbf = "Listados",
                 const std::string& cTitle = "Listados");

}  // namespace kx::menus

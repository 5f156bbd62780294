#pragma once
// The rights editor of the report dictionary (dialog 20046): categories, subcategories and reports of kind
// "I" as a tree, each report with the edited user's access ("BmpEnable" full, "BmpReadOnly" read only,
// "BmpDisable" none), set for every report, a category or subcategory, or one report, written back into
// ACCESO1 + ACCESO2 by button 510.

#include <string>
#include <string_view>

#include "menus/rights_editor.h"

namespace kx::menus {

// The dictionary's tables as the editor's view opened them.
struct Dictionary {
    std::string cInformes;
    std::string cCategor;
    std::string cSubCat;
};

// The rights list of the edited user and the tree; false when there is no category of reports.
bool TI_OGETMENUTREE(RightsEditor& editor, const Dictionary& dictionary);
// nScope 1: every report; 2: the selected category, subcategory, or the reports beside the selected one;
// 3: the selected report.
bool TI_SETACCESS(RightsEditor& editor, int nScope, const std::string& cAccess);
// A report node (level 3) in the rights list takes cAccess and hBitmap.
void TI_CHGBMP(RightsEditor& editor, std::size_t nNode, std::shared_ptr<kit::Image> hBitmap,
               const std::string& cAccess);
// The same for a report whose category (nDepth 3) or category + subcategory (nDepth 4) is cKey.
void TI_CHGBMP2(RightsEditor& editor, std::size_t nNode, std::shared_ptr<kit::Image> hBitmap,
                const std::string& cAccess, const std::string& cKey, int nDepth);
bool MAPINFORME(kit::TWindow* oUsersList, const Dictionary& dictionary);
// Opens the dictionary of the report folder exclusively and edits its rights for the user cUserAlias
// stands on.
bool USRINFORMES(kit::TWindow* oUsersList, std::string_view cUserAlias);

}  // namespace kx::menus

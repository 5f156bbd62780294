#pragma once
// What the two rights editors share: the rights list being edited, the tree shown in list 100 with one
// node per entry of the texts, levels and codes, the pictures of the access levels, and the dialog itself
// (list 100 with the tree expanded, label 101, the font button 710, save 510, close 520, help 540). The
// scope buttons and the save belong to each editor.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/report_rights.h"
#include "menus/report_tree.h"

namespace kx::kit {
class Image;
class TDialog;
class TTree;
class TTreeItem;
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::menus {

// The resource picture of an access for the rights-tree nodes.
std::shared_ptr<kit::Image> RightsPicture(std::string_view cName);

struct RightsEditor {
    std::string cAlias;  // the table the rights are written to
    RightsList aRights;
    TreeLists lists;                      // node texts, levels (1, 2, 3) and codes, in building order
    std::vector<kit::TTreeItem*> aNodes;  // the node of each entry of `lists`
    std::shared_ptr<kit::TTree> oTree;
    std::vector<std::shared_ptr<kit::Image>> aBitmaps;  // by access: "2" first, then "1" (dictionary), "0"
    std::shared_ptr<kit::Image> hBranchOpen = RightsPicture("TI_Abierto");
    std::shared_ptr<kit::Image> hBranchClosed = RightsPicture("TI_Cerrado");
    std::shared_ptr<kit::TDialog> oDlg;
    std::shared_ptr<kit::TWBrowse> oList;

    // Adds a node at the level being built and notes it in the lists.
    kit::TTreeItem& AddNode(const std::string& cText, int nLevel, const std::string& cCode,
                            std::shared_ptr<kit::Image> hBitmap = nullptr);
    // The level (1, 2, 3) of a node built here, 0 for any other.
    int LevelOf(const kit::TTreeItem* oNode) const;
    // The node's rights entry, nullptr when its code has none.
    ReportRight* RightOf(const kit::TTreeItem& oNode);
    // The entry takes cAccess and the node its picture.
    void SetRight(kit::TTreeItem& oNode, ReportRight& right, const std::string& cAccess,
                  std::shared_ptr<kit::Image> hBitmap);
};

// The editor shown now (its functions called by name act on it), nullptr when none.
RightsEditor* OpenRightsEditor();

struct RightsDialog {
    int nResource;
    std::string cCaption;  // empty: the template's
    std::string cHeader;   // list 100
    std::string cLabel;    // label 101
    std::vector<std::pair<int, std::function<void()>>> aButtons;
    std::function<void()> bSave;  // button 510, before the dialog closes
};

// Shows the editor's dialog (help id 999000007); afterwards the users list, a window by its handle, is
// repainted and takes the focus.
void RunRightsDialog(RightsEditor& editor, const RightsDialog& layout, kit::TWindow* oUsersList);

// The user code of the row cUserAlias stands on (CCODIGO).
std::string UserCodeOf(std::string_view cUserAlias);
// The Supervisor is not configurable; users may be given rights only by who has full access to "Usuarios".
bool MayEditRightsOf(const std::string& cUserCode);
// Tells the administrator the reports whose rights could not be written.
void TellLeftReports(const std::vector<std::string>& aLeft);

}  // namespace kx::menus

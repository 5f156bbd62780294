#pragma once
// The report tree of a catalogue (Listados, ListadoB, ListadoC): groups, subgroups and reports of the visible
// rows in the catalogue's order 1, in a dialog from which the user runs a report (double click, the run
// button, "J" or Enter) when his rights allow it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rt {
class Value;
}
namespace kx::ui {
class TKXTreeView;
}
namespace kx::kit {
class TImageList;
}

namespace kx::menus {

// The lists built with the tree: each node's text, level (1 group, 2 subgroup, 3 report) and its row's code.
struct TreeLists {
    std::vector<std::string> aTexts;
    std::vector<int> aLevels;
    std::vector<std::string> aCodes;
};

// The subgroup nodes' code: no report has it.
inline constexpr std::string_view kSubgroupCode = "\n\r";

// The tree's pictures: closed and open branch, report.
std::shared_ptr<kit::TImageList> TreePictures();
// CONSTRUYEARBOL over the catalogue open under cAlias.
void CONSTRUYEARBOL(std::string_view cAlias, ui::TKXTreeView& oTree,
                    std::shared_ptr<kit::TImageList> oImageList, TreeLists& lists);
// EXECLISTADO: runs the selected report; false when nothing ran and the window stays.
bool EXECLISTADO(std::string_view cAlias, ui::TKXTreeView& oTree, const TreeLists& lists, bool lNonModal,
                 bool lCheckOpen = false);
// LHAYLISTADOSENPANTALLA: in the 2010 look, whether a listing or graph window is open.
bool LHAYLISTADOSENPANTALLA();

// ENDBRWLISTADOS: the option's item unchecked and, for a non-modal window, its catalogue closed; false.
bool ENDBRWLISTADOS(std::string_view cAlias, int nPos, bool lNonModal);
// DESTRUYEOBJETOS: with lEnd, every object among aObjects is ended; true.
bool DESTRUYEOBJETOS(const std::vector<rt::Value>& aObjects, bool lEnd);
// M: an information box with the text and title.
void M(std::string_view cText, std::string_view cTitle);

// The tree dialog (20147) over the catalogue open under cAlias; the option's item (slot nPos) stays checked
// while it is open.
void BRWLISTADOS(std::string_view cAlias, int nPos, bool lNonModal, const std::string& cTitle, int nHelpId,
                 bool lCheckOpen);
// The menu option of one catalogue.
bool ARBOLDELISTADOS(bool lNonModal = false, const std::string& cDbf = "Listados",
                     const std::string& cOption = "ArbolDeListados", const std::string& cTitle = "Listados",
                     bool lEndObjects = false, bool lCheckOpen = false);

}  // namespace kx::menus

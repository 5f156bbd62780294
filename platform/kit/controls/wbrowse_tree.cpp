// A tree shown in a browse: its open items are the rows, numbered by nAt.

#include <algorithm>

#include "platform/kit/controls/browse_sources.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/image.h"

namespace kx::kit {
namespace {

// At level 3 an item is indented 32 pixels.
constexpr int kIndentPerLevel = 16;

}  // namespace

void TWBrowse::refreshTree() {
    // This is a snapshot of the open items. It must be taken again after any open or close, and it
    // is empty without a tree.
    treeRows_ = oTree ? oTree->VisibleItems() : std::vector<TTreeItem*>{};
}

void TWBrowse::SetTree(std::shared_ptr<TTree> oNewTree) {
    oTree = std::move(oNewTree);
    // Clearing the alias means the browse is no longer a table browse, so HasRows does not look at
    // a table.
    cAlias.clear();
    nAt = 1;
    nRowPos = 1;
    refreshTree();
    // The row count is read from the snapshot each time, so it follows refreshTree.
    UseNumberedRows(*this, [this] { return static_cast<std::int64_t>(treeRows_.size()); });
    // A browse with no columns gets one as wide as the inner area.
    if (aColSizes.empty()) aColSizes.push_back(innerArea().width());
    Refresh();
}

TTreeItem* TWBrowse::GetTreeItem() {
    // nAt is 1-based; outside the snapshot there is no item.
    if (nAt < 1 || nAt > static_cast<std::int64_t>(treeRows_.size())) return nullptr;
    return treeRows_[static_cast<std::size_t>(nAt - 1)];
}

void TWBrowse::ToggleItem(TTreeItem* oItem) {
    TTreeItem* item = oItem ? oItem : GetTreeItem();
    if (!item || !item->HasChildren()) return;
    TTreeItem* selected = GetTreeItem();
    item->Toggle();
    refreshTree();
    // The selection stays on its item; an item hidden by the close gives it to the branch closed.
    auto at = std::find(treeRows_.begin(), treeRows_.end(), selected);
    if (at == treeRows_.end()) at = std::find(treeRows_.begin(), treeRows_.end(), item);
    std::int64_t row = at == treeRows_.end() ? 1 : at - treeRows_.begin() + 1;
    // The screen row moves by as much as the selected row moved, but never above 1. If the
    // selection at row 5 is hidden by closing row 2, nAt becomes 2 and nRowPos drops by 3.
    nRowPos = static_cast<int>(std::max<std::int64_t>(1, nRowPos + (row - nAt)));
    nAt = row;
    lHitTop = lHitBottom = false;
    Refresh();
}

std::vector<BrowseCell> TWBrowse::treeCells(int nRow, bool lSelected) {
    BrowseCell cell;
    if (TTreeItem* item = GetTreeItem()) {
        cell.cText = item->cPrompt;
        cell.oBitmap = item->Picture();
        cell.nIndent = (item->nLevel - 1) * kIndentPerLevel;
    }
    bool lit = lSelected && selectionLit();
    cell.nFore = lit ? nClrForeFocus : alternates() ? GetTColor(nRow) : nClrText;
    cell.nBack = lit ? selectionBack() : alternates() ? GetPColor(nRow) : nClrPane;
    // A tree row is always a single cell built from the item at nAt.
    return {cell};
}

}  // namespace kx::kit

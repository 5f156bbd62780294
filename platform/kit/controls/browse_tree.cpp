/*
 * Builds and walks the trees a browse shows. TREEBEGIN, _TREEITEM and TREEEND share one static
 * Builder that holds the tree under construction and a stack of open levels. The calls must
 * therefore nest in order, and only one tree can be built at a time. walk visits items depth
 * first, optionally skipping the children of closed items.
 */
#include "platform/kit/controls/browse_tree.h"

#include "platform/kit/image.h"
#include "platform/kit/resources.h"

namespace kx::kit {
namespace {

// A level being built: where its items go and the branch pictures they take.
struct Level {
    // items points into the tree, at the root's aItems or at a parent item's aItems; parent is
    // null for the top level.
    std::vector<std::shared_ptr<TTreeItem>>* items;
    TTreeItem* parent;
    std::shared_ptr<Image> open;
    std::shared_ptr<Image> close;
};

struct Builder {
    std::shared_ptr<TTree> tree;
    std::vector<Level> levels;
};

// A function-local static, shared by every build in the program.
Builder& builder() {
    static Builder building;
    return building;
}

std::shared_ptr<Image> bitmapNamed(const std::string& cName) {
    return cName.empty() ? nullptr : LoadResourceImage("BITMAP", ResourceName(cName));
}

void walk(const std::vector<std::shared_ptr<TTreeItem>>& items, bool lOpenOnly,
          const std::function<bool(TTreeItem&)>& visit) {
    for (const auto& item : items) {
        // A false answer ends the loop over the current list only.
        if (!visit(*item)) return;
        if (!lOpenOnly || item->lOpened) walk(item->aItems, lOpenOnly, visit);
    }
}

}  // namespace

std::shared_ptr<Image> TTreeItem::Picture() const {
    // A branch prefers its open or closed picture and falls back to its own; a leaf always shows
    // its own.
    if (HasChildren()) {
        auto branch = lOpened ? hBmpOpen : hBmpClose;
        if (branch) return branch;
    }
    return hBitmap;
}

void TTree::ExpandAll() {
    walk(aItems, false, [](TTreeItem& item) {
        if (item.HasChildren()) item.Open();
        return true;
    });
}

std::vector<TTreeItem*> TTree::VisibleItems() const {
    std::vector<TTreeItem*> shown;
    walk(aItems, true, [&](TTreeItem& item) {
        shown.push_back(&item);
        return true;
    });
    return shown;
}

TTreeItem* TTree::Find(const std::function<bool(const TTreeItem&)>& match) const {
    TTreeItem* found = nullptr;
    walk(aItems, false, [&](TTreeItem& item) {
        if (match(item)) found = &item;
        return found == nullptr;
    });
    return found;
}

std::shared_ptr<TTree> TreeBegin(std::shared_ptr<Image> hBmpOpen, std::shared_ptr<Image> hBmpClose) {
    Builder& b = builder();
    // A call on an empty stack starts a new tree whose top level has no parent.
    if (b.levels.empty()) {
        b.tree = std::make_shared<TTree>();
        b.levels.push_back({&b.tree->aItems, nullptr, std::move(hBmpOpen), std::move(hBmpClose)});
        return b.tree;
    }
    Level& current = b.levels.back();
    // A level under the item added last; a level opened before any item hangs under nothing new.
    TTreeItem* parent = current.items->empty() ? current.parent : current.items->back().get();
    auto* items = parent ? &parent->aItems : current.items;
    b.levels.push_back({items, parent, std::move(hBmpOpen), std::move(hBmpClose)});
    return b.tree;
}

std::shared_ptr<TTree> TREEBEGIN(const std::string& cBmpOpen, const std::string& cBmpClose) {
    return TreeBegin(bitmapNamed(cBmpOpen), bitmapNamed(cBmpClose));
}

std::shared_ptr<TTreeItem> TreeItem(const std::string& cPrompt, std::shared_ptr<Image> hBitmap,
                                    rt::Value Cargo, bool lOpened) {
    Builder& b = builder();
    // Adding an item with no open level starts a tree implicitly, with no branch pictures.
    if (b.levels.empty()) TreeBegin(nullptr, nullptr);
    Level& level = b.levels.back();
    auto item = std::make_shared<TTreeItem>();
    item->cPrompt = cPrompt;
    item->hBitmap = std::move(hBitmap);
    // Items copy their level's branch pictures when they are created.
    item->hBmpOpen = level.open;
    item->hBmpClose = level.close;
    item->Cargo = std::move(Cargo);
    item->lOpened = lOpened;
    item->oParent = level.parent;
    // nLevel is the depth of the stack, so top-level items have level 1.
    item->nLevel = static_cast<int>(b.levels.size());
    level.items->push_back(item);
    return item;
}

std::shared_ptr<TTreeItem> _TREEITEM(const std::string& cPrompt, const std::string& cResName, rt::Value Cargo,
                                     bool lOpened) {
    return TreeItem(cPrompt, bitmapNamed(cResName), std::move(Cargo), lOpened);
}

// Closing the last level clears the builder so the next TREEBEGIN starts afresh; an extra TREEEND
// then answers a null tree.
std::shared_ptr<TTree> TREEEND() {
    Builder& b = builder();
    std::shared_ptr<TTree> tree = b.tree;
    if (!b.levels.empty()) b.levels.pop_back();
    if (b.levels.empty()) b.tree = nullptr;
    return tree;
}

}  // namespace kx::kit

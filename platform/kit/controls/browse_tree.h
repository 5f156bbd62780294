#pragma once
// A tree shown in a browse: items with a prompt, the pictures of an open and a closed branch, a picture of
// their own and a Cargo. TREEBEGIN starts a level (the first call a tree, later calls a level under the item
// added last) with the branch pictures of its items, _TREEITEM adds an item to the level, TREEEND closes the
// level and answers the tree. A browse given the tree (TWBrowse::SetTree) shows its open items, one row
// each, indented by level; a click on a branch row, Enter, "+" and "-" open and close it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {

class Image;

class TTreeItem {
  public:
    std::string cPrompt;  // CP1252
    std::shared_ptr<Image> hBmpOpen;
    std::shared_ptr<Image> hBmpClose;
    std::shared_ptr<Image> hBitmap;  // the item's own picture
    rt::Value Cargo;
    bool lOpened = false;
    int nLevel = 1;
    TTreeItem* oParent = nullptr;
    std::vector<std::shared_ptr<TTreeItem>> aItems;

    bool HasChildren() const { return !aItems.empty(); }
    void Open() { lOpened = true; }
    void Close() { lOpened = false; }
    void Toggle() { lOpened = !lOpened; }
    // Changes the item's own picture (its row is drawn again by the browse's DrawSelect or Refresh).
    void SetBitmap(std::shared_ptr<Image> hNewBitmap) { hBitmap = std::move(hNewBitmap); }
    // What its row shows: a branch its open or closed picture (its own when it has none), a leaf its own.
    std::shared_ptr<Image> Picture() const;
};

class TTree {
  public:
    std::vector<std::shared_ptr<TTreeItem>> aItems;

    // Opens every branch.
    void ExpandAll();
    // The items a browse shows: every item whose parents are all open, in tree order.
    std::vector<TTreeItem*> VisibleItems() const;
    // The first item, in tree order, that `match` accepts; nullptr when none.
    TTreeItem* Find(const std::function<bool(const TTreeItem&)>& match) const;
};

std::shared_ptr<TTree> TREEBEGIN(const std::string& cBmpOpen = "", const std::string& cBmpClose = "");
std::shared_ptr<TTreeItem> _TREEITEM(const std::string& cPrompt, const std::string& cResName = "",
                                     rt::Value Cargo = {}, bool lOpened = false);
std::shared_ptr<TTree> TREEEND();
// The same with pictures already loaded.
std::shared_ptr<TTree> TreeBegin(std::shared_ptr<Image> hBmpOpen, std::shared_ptr<Image> hBmpClose);
std::shared_ptr<TTreeItem> TreeItem(const std::string& cPrompt, std::shared_ptr<Image> hBitmap,
                                    rt::Value Cargo = {}, bool lOpened = false);

}  // namespace kx::kit

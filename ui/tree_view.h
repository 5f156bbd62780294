#pragma once
// TKXTreeView: the kit's tree control with an object for every item (TTVItemKX): each keeps its picture,
// its picture while selected, a free Cargo and its own child items, so that the program finds the object
// behind an item's handle. TVINSERTITEMKX and TVSETTEXT do the item work through the control's messages.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/controls/tree_view.h"
#include "platform/kit/image_list.h"
#include "platform/rt/value.h"

namespace kx::ui {

class TKXTreeView;

class TTVItemKX {
  public:
    static std::shared_ptr<TTVItemKX> New(kit::HTreeItem hItem, TKXTreeView* oTree,
                                          const std::string& cPrompt, int nImage,
                                          std::optional<int> nImage2 = std::nullopt,
                                          std::optional<int> nImageSelected = std::nullopt);

    kit::HTreeItem hItem = 0;
    TKXTreeView* oTree = nullptr;
    std::vector<std::shared_ptr<TTVItemKX>> aItems;
    std::string cPrompt;
    int nImage = 0;
    int nImage2 = 0;  // kept, not shown
    int nImageSelected = 0;
    rt::Value Cargo;

    // A child at the end of this item's; nullptr when the control refuses it.
    std::shared_ptr<TTVItemKX> Add(const std::string& cPrompt, int nImage,
                                   std::optional<int> nImage2 = std::nullopt,
                                   std::optional<int> nImageSelected = std::nullopt);
    // Deletes every direct child (and so their branches) from the control and the list.
    void DeleteBranches();
    void Expand();
    void SetItemText(const std::string& cText);
};

class TKXTreeView : public kit::TTreeView {
  public:
    std::vector<std::shared_ptr<TTVItemKX>> aItems;
    std::shared_ptr<kit::TImageList> oImageList;
    std::function<void(TKXTreeView&)> bChanged;

    TKXTreeView& New(int nTop = 0, int nLeft = 0, kit::TWindow* oWnd = nullptr,
                     std::optional<kit::Colour> nClrFore = std::nullopt,
                     std::optional<kit::Colour> nClrBack = std::nullopt, bool lPixel = false,
                     bool lDesign = false, int nWidth = 200, int nHeight = 150, const std::string& cMsg = "");
    TKXTreeView& ReDefine(int nId, kit::TWindow* oWnd, std::optional<kit::Colour> nClrFore = std::nullopt,
                          std::optional<kit::Colour> nClrBack = std::nullopt, bool lDesign = false);

    std::string ClassName() const override { return "TKXTREEVIEW"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    // A top-level item at the end; nullptr when the control refuses it.
    std::shared_ptr<TTVItemKX> Add(const std::string& cPrompt, int nImage,
                                   std::optional<int> nImage2 = std::nullopt,
                                   std::optional<int> nImageSelected = std::nullopt);
    // The control scrolls itself.
    kit::LResult VScroll(kit::WParam nWParam, kit::LParam nLParam) override;
    kit::LResult HScroll(kit::WParam nWParam, kit::LParam nLParam) override;
    // Expands every top-level item.
    void Expand();
    std::shared_ptr<TTVItemKX> GetSelected();
    // The item object with that handle, children searched before the item itself; nullptr for none.
    std::shared_ptr<TTVItemKX> GetItem(kit::HTreeItem hItem);
    void Select(const TTVItemKX& oItem);
    std::string GetSelText();
    void SelChanged();
    void SetImageList(std::shared_ptr<kit::TImageList> oNewImageList);
    void DeleteAll();
    // The item object at a point of the tree, nullptr for none.
    std::shared_ptr<TTVItemKX> HitTest(int nRow, int nCol);
    kit::LResult Notify(kit::WParam nIdCtrl, kit::LParam pNmHdr) override;
};

// Inserts an item at the end of hParent's children (0: at the top level) with its text and pictures; its
// handle, 0 when the control refuses it.
kit::HTreeItem TVINSERTITEMKX(kit::Handle hWnd, const std::string& cPrompt, kit::HTreeItem hParent,
                              int nImage, int nSelImage);
// Sets an item's text through a buffer of 200 bytes: longer texts are cut to 199.
void TVSETTEXT(kit::Handle hWnd, kit::HTreeItem hItem, const std::string& cText);

}  // namespace kx::ui

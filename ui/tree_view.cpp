/*
 * Wraps the kit tree control so that each inserted item gets a TTVItemKX object, mirrored as a
 * tree of vectors: top-level objects sit in TKXTreeView::aItems and children in each object's
 * aItems. addItem inserts through TVINSERTITEMKX and records an object only when the control
 * returns a handle. Lookups by handle, used for the selection and for hit tests, walk that mirror
 * with findIn. DeleteAll and DeleteBranches empty the mirror along with the control so the two
 * stay in step. Selection changes reach the bChanged callback through Notify.
 */
#include "ui/tree_view.h"

#include "platform/kit/brush.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"

namespace kx::ui {
namespace {

constexpr int kTextBuffer = 200;

// A depth-first walk: for each item, its whole subtree is tried before its own handle, and the
// first match ends the search.
std::shared_ptr<TTVItemKX> findIn(const std::vector<std::shared_ptr<TTVItemKX>>& aItems,
                                  kit::HTreeItem hItem) {
    for (const auto& item : aItems) {
        if (auto found = findIn(item->aItems, hItem)) return found;
        if (item->hItem == hItem) return item;
    }
    return nullptr;
}

// Inserts under hParent and mirrors the new item in aItems; nullptr when the control refuses it.
std::shared_ptr<TTVItemKX> addItem(TKXTreeView& oTree, std::vector<std::shared_ptr<TTVItemKX>>& aItems,
                                   kit::HTreeItem hParent, const std::string& cPrompt, int nImage,
                                   std::optional<int> nImage2, std::optional<int> nImageSelected) {
    kit::HTreeItem hItem =
        TVINSERTITEMKX(oTree.hWnd, cPrompt, hParent, nImage, nImageSelected.value_or(nImage));
    // Nothing is mirrored for a refused insert, so the vectors hold only items the control has.
    if (hItem == 0) return nullptr;
    auto item = TTVItemKX::New(hItem, &oTree, cPrompt, nImage, nImage2, nImageSelected);
    aItems.push_back(item);
    return item;
}

}  // namespace

kit::HTreeItem TVINSERTITEMKX(kit::Handle hWnd, const std::string& cPrompt, kit::HTreeItem hParent,
                              int nImage, int nSelImage) {
    // The insert struct points at this local copy, which lives until SendMessage has returned.
    std::string text = cPrompt;
    kit::TvInsertStruct insert;
    insert.hParent = hParent;
    insert.hInsertAfter = kit::TVI_LAST;
    insert.item.mask = kit::TVIF_TEXT | kit::TVIF_IMAGE | kit::TVIF_SELECTEDIMAGE;
    insert.item.pszText = &text;
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelImage;
    // A message that yields no result counts as handle 0, the same as a refusal.
    return static_cast<kit::HTreeItem>(
        kit::SendMessage(hWnd, kit::TVM_INSERTITEM, 0, reinterpret_cast<kit::LParam>(&insert)).value_or(0));
}

void TVSETTEXT(kit::Handle hWnd, kit::HTreeItem hItem, const std::string& cText) {
    std::string buffer;
    kit::TvItem item;
    item.mask = kit::TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = &buffer;
    item.cchTextMax = kTextBuffer;
    // The item's current text is read into the buffer first. The buffer is then overwritten with
    // the new text, cut to kTextBuffer - 1 = 199 characters, and the same struct is sent back with
    // TVM_SETITEM; a 250-character text keeps its first 199.
    kit::SendMessage(hWnd, kit::TVM_GETITEM, 0, reinterpret_cast<kit::LParam>(&item));
    buffer = cText.substr(0, kTextBuffer - 1);
    kit::SendMessage(hWnd, kit::TVM_SETITEM, 0, reinterpret_cast<kit::LParam>(&item));
}

std::shared_ptr<TTVItemKX> TTVItemKX::New(kit::HTreeItem hNewItem, TKXTreeView* oNewTree,
                                          const std::string& cNewPrompt, int nNewImage,
                                          std::optional<int> nNewImage2,
                                          std::optional<int> nNewImageSelected) {
    auto item = std::make_shared<TTVItemKX>();
    item->hItem = hNewItem;
    item->oTree = oNewTree;
    item->cPrompt = cNewPrompt;
    item->nImage = nNewImage;
    // A missing second or selected picture falls back to nImage. New(h, tree, "x", 3) stores 3 in
    // all three fields.
    item->nImage2 = nNewImage2.value_or(nNewImage);
    item->nImageSelected = nNewImageSelected.value_or(nNewImage);
    return item;
}

std::shared_ptr<TTVItemKX> TTVItemKX::Add(const std::string& cNewPrompt, int nNewImage,
                                          std::optional<int> nNewImage2,
                                          std::optional<int> nNewImageSelected) {
    // The child is inserted under this item's handle and mirrored in this item's own aItems.
    return addItem(*oTree, aItems, hItem, cNewPrompt, nNewImage, nNewImage2, nNewImageSelected);
}

void TTVItemKX::DeleteBranches() {
    // Delete messages go only to direct children. The item itself stays, and the children's
    // mirrored subtrees are dropped with the shared pointers cleared below.
    for (const auto& child : aItems)
        kit::SendMessage(oTree->hWnd, kit::TVM_DELETEITEM, 0, static_cast<kit::LParam>(child->hItem));
    aItems.clear();
}

void TTVItemKX::Expand() {
    kit::SendMessage(oTree->hWnd, kit::TVM_EXPAND, kit::TVE_EXPAND, static_cast<kit::LParam>(hItem));
}

// The control is updated before cPrompt, so cPrompt keeps the full text even when the control cut
// it to 199 characters.
void TTVItemKX::SetItemText(const std::string& cText) {
    TVSETTEXT(oTree->hWnd, hItem, cText);
    cPrompt = cText;
}

TKXTreeView& TKXTreeView::New(int nTop, int nLeft, kit::TWindow* oWnd, std::optional<kit::Colour> nClrFore,
                              std::optional<kit::Colour> nClrBack, bool lPixel, bool lDesign, int nNewWidth,
                              int nNewHeight, const std::string& cNewMsg) {
    // Without lPixel, nTop and nLeft are rows and columns: row 2, column 10 becomes 30 and 60
    // pixels.
    if (!lPixel) {
        nTop *= 15;
        nLeft *= 6;
    }
    // The foreground defaults to the owner window's text colour, else to the system window-text
    // colour. The background defaults to the system window colour.
    TTreeView::New(nTop, nLeft, oWnd, nNewWidth, nNewHeight, kDefaultStyle,
                   nClrFore.value_or(oWnd ? oWnd->nClrText : kit::GetSysColor(kit::COLOR_WINDOWTEXT)),
                   nClrBack.value_or(kit::GetSysColor(kit::COLOR_WINDOW)),
                   kit::TFont::New("Ms Sans Serif", 0, -12));
    // lDesign both clips sibling windows and turns on dragging.
    if (lDesign) nStyle |= kit::WS_CLIPSIBLINGS;
    lDrag = lDesign;
    cMsg = cNewMsg;
    return *this;
}

TKXTreeView& TKXTreeView::ReDefine(int nId, kit::TWindow* oWnd, std::optional<kit::Colour>,
                                   std::optional<kit::Colour> nClrBack, bool) {
    // nClrFore and lDesign are ignored here. The mirror is emptied before the object is bound to
    // the control nId.
    aItems.clear();
    kit::Colour back = nClrBack.value_or(kit::GetSysColor(kit::COLOR_WINDOW));
    TTreeView::ReDefine(nId, oWnd, std::nullopt, back);
    // The brush is made from the same background colour that is passed to the base.
    oBrush = kit::TBrush::New(back);
    nStyle |= kit::TVS_HASBUTTONS | kit::TVS_HASLINES | kit::TVS_LINESATROOT;
    return *this;
}

std::shared_ptr<TTVItemKX> TKXTreeView::Add(const std::string& cPrompt, int nImage,
                                            std::optional<int> nImage2, std::optional<int> nImageSelected) {
    // Parent handle 0 places the item at the top level.
    return addItem(*this, aItems, 0, cPrompt, nImage, nImage2, nImageSelected);
}

kit::LResult TKXTreeView::VScroll(kit::WParam, kit::LParam) {
    return std::nullopt;
}

kit::LResult TKXTreeView::HScroll(kit::WParam, kit::LParam) {
    return std::nullopt;
}

void TKXTreeView::Expand() {
    // Only top-level items are expanded; deeper items keep their state.
    for (const auto& item : aItems)
        item->Expand();
}

std::shared_ptr<TTVItemKX> TKXTreeView::GetItem(kit::HTreeItem hItem) {
    return findIn(aItems, hItem);
}

std::shared_ptr<TTVItemKX> TKXTreeView::GetSelected() {
    kit::HTreeItem selected = GetSelection();
    // With no selection (handle 0) this returns nullptr without searching. A selected item missing
    // from the mirror also yields nullptr.
    return selected ? GetItem(selected) : nullptr;
}

void TKXTreeView::Select(const TTVItemKX& oItem) {
    SelectItem(oItem.hItem);
}

std::string TKXTreeView::GetSelText() {
    return GetItemText(GetSelection());
}

void TKXTreeView::SelChanged() {
    if (bChanged) bChanged(*this);
}

void TKXTreeView::SetImageList(std::shared_ptr<kit::TImageList> oNewImageList) {
    // The list is held here as well as handed to the base, and ListDataMembers reports it.
    oImageList = std::move(oNewImageList);
    TTreeView::SetImageList(oImageList);
}

void TKXTreeView::DeleteAll() {
    TTreeView::DeleteAll();
    aItems.clear();
}

std::shared_ptr<TTVItemKX> TKXTreeView::HitTest(int nRow, int nCol) {
    // The base takes the point as x then y, so the column comes first.
    kit::HTreeItem hItem = TTreeView::HitTest({nCol, nRow});
    return hItem > 0 ? GetItem(hItem) : nullptr;
}

kit::LResult TKXTreeView::Notify(kit::WParam nIdCtrl, kit::LParam pNmHdr) {
    const auto* header = reinterpret_cast<const kit::NmHdr*>(pNmHdr);
    // A null header is guarded against. SelChanged runs before the base handler, and the base
    // always receives the notification as well.
    if (header && header->code == kit::TVN_SELCHANGED) SelChanged();
    return TTreeView::Notify(nIdCtrl, pNmHdr);
}

void TKXTreeView::ListDataMembers(kit::DataMembers& a) const {
    kit::TTreeView::ListDataMembers(a);
    a.AddObjects("aItems", aItems, "TTVITEMKX");
    a.AddObject("oImageList", oImageList, "TIMAGELIST");
}

}  // namespace kx::ui

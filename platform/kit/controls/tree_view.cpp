// The tree's items and its messages.
#include "platform/kit/controls/tree_view.h"

#include <algorithm>

#include "platform/kit/font.h"
#include "platform/kit/image_list.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// One counter for every tree of the process: a deleted item's handle is never given to another.
HTreeItem newItemHandle() {
    // The counter is raised before it is returned, so the start value itself is never handed out.
    // It is shared by every tree and never reused.
    static HTreeItem next = 0x00E00000;
    next += 4;
    return next;
}

HTreeItem rootOf(HTreeItem hParent) {
    // TVI_ROOT becomes 0, the parent that stands for the top level in Node::hParent and
    // siblingsOf.
    return hParent == TVI_ROOT ? 0 : hParent;
}

}  // namespace

TTreeView& TTreeView::New(int nRow, int nCol, TWindow* oWnd, int nNewWidth, int nNewHeight,
                          std::uint32_t nTreeStyle, std::optional<Colour> nClrFore,
                          std::optional<Colour> nClrBack, std::shared_ptr<TFont> oNewFont) {
    // Colours not given fall back to the system's window-text and window colours.
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    nClrPane = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
    oFont = std::move(oNewFont);
    // Only the low 16 bits of nTreeStyle pass on, e.g. TVS_NOSCROLL 0x2000. Visible, tab stop and
    // border are always added.
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | (nTreeStyle & 0xFFFF));
    return *this;
}

TTreeView& TTreeView::ReDefine(int nCtlId, TWindow* oWnd, std::optional<Colour> nClrFore,
                               std::optional<Colour> nClrBack) {
    // The tree binds to the dialog's control first; the colours are set afterwards in the same way
    // as in New.
    BindResource(nCtlId, oWnd);
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    nClrPane = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
    return *this;
}

std::vector<HTreeItem>& TTreeView::siblingsOf(HTreeItem hParent) {
    // Handle 0 means the top level. Any other handle must exist, since std::map::at throws
    // std::out_of_range for an unknown one.
    return hParent == 0 ? roots_ : nodes_.at(hParent).aChildren;
}

bool TTreeView::hasChildren(const Node& node) const {
    // An item counts as having children when it really has some, or when TVIF_CHILDREN declared a
    // count above 0 before any was inserted.
    return !node.aChildren.empty() || node.nChildren > 0;
}

LResult TTreeView::notify(int nCode, unsigned nAction, HTreeItem hOld, HTreeItem hNew) {
    // A tree without a parent window, or one that is not a child window, notifies nobody and gets
    // 0.
    if (!oWnd || !IsChild()) return 0;
    NmTreeView nm;
    nm.hdr = {hWnd, static_cast<std::uint32_t>(nId), nCode};
    nm.action = nAction;
    nm.itemOld = describe(hOld);
    nm.itemNew = describe(hNew);
    // The shared pointer keeps the tree alive while the parent handles the message, even if the
    // parent drops its own reference.
    auto keep = shared_from_this();
    // A parent that does not answer counts as 0. A non-zero answer refuses TVN_SELCHANGING and
    // TVN_ITEMEXPANDING.
    return oWnd->SendMsg(WM_NOTIFY, static_cast<WParam>(nId), reinterpret_cast<LParam>(&nm)).value_or(0);
}

TvItem TTreeView::describe(HTreeItem hItem) const {
    TvItem item;
    auto found = nodes_.find(hItem);
    // An unknown handle, including 0, gives an empty record with mask 0.
    if (found == nodes_.end()) return item;
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    item.hItem = hItem;
    item.iImage = found->second.nImage;
    item.iSelectedImage = found->second.nSelectedImage;
    item.lParam = found->second.lParam;
    item.state = (found->second.lExpanded ? TVIS_EXPANDED : 0) | (hItem == caret_ ? TVIS_SELECTED : 0);
    return item;
}

HTreeItem TTreeView::insert(const TvInsertStruct& request) {
    HTreeItem parent = rootOf(request.hParent);
    // An unknown parent inserts nothing and returns 0.
    if (parent != 0 && !nodes_.contains(parent)) return 0;
    Node node;
    node.hParent = parent;
    const TvItem& item = request.item;
    if ((item.mask & TVIF_TEXT) && item.pszText) node.cText = *item.pszText;
    if (item.mask & TVIF_IMAGE) node.nImage = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node.nSelectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) node.lParam = item.lParam;
    if (item.mask & TVIF_CHILDREN) node.nChildren = item.cChildren;
    // Expansion is taken only when TVIS_EXPANDED is in both the mask and the stateMask.
    if ((item.mask & TVIF_STATE) && (item.stateMask & TVIS_EXPANDED))
        node.lExpanded = (item.state & TVIS_EXPANDED) != 0;
    // The sibling list is fetched before the node is added. Adding to a std::map does not
    // invalidate references into it.
    std::vector<HTreeItem>& siblings = siblingsOf(parent);
    auto at = siblings.end();
    if (request.hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (request.hInsertAfter == TVI_SORT) {
        // TVI_SORT places the item before the first sibling whose upper-cased text is greater, so
        // equal texts go after it. Example: among "apple" and "Cherry", "banana" lands before
        // "Cherry".
        at = std::find_if(siblings.begin(), siblings.end(),
                          [&](HTreeItem h) { return rt::upper(nodes_.at(h).cText) > rt::upper(node.cText); });
    } else if (request.hInsertAfter != TVI_LAST) {
        auto after = std::find(siblings.begin(), siblings.end(), request.hInsertAfter);
        // An hInsertAfter that is not among the siblings leaves the item at the end.
        if (after != siblings.end()) at = after + 1;
    }
    HTreeItem handle = newItemHandle();
    siblings.insert(at, handle);
    nodes_.emplace(handle, std::move(node));
    Refresh();
    return handle;
}

// Removes the item and everything under it, telling the parent of each; the selection, when it was among
// them, goes to the next item, else the one before, else the parent.
void TTreeView::erase(HTreeItem hItem) {
    // Children go first. Each TVN_DELETEITEM is sent before its node leaves nodes_, so describe
    // can still fill in the item.
    auto removeTree = [this](auto& self, HTreeItem h) -> void {
        for (HTreeItem child : std::vector(nodes_.at(h).aChildren))
            self(self, child);
        notify(TVN_DELETEITEM, 0, h, 0);
        nodes_.erase(h);
    };
    auto inside = [this](HTreeItem candidate, HTreeItem top) {
        // True when top is the candidate itself or one of its ancestors.
        for (HTreeItem h = candidate; h != 0; h = nodes_.at(h).hParent)
            if (h == top) return true;
        return false;
    };
    HTreeItem parent = nodes_.at(hItem).hParent;
    std::vector<HTreeItem>& siblings = siblingsOf(parent);
    auto at = std::find(siblings.begin(), siblings.end(), hItem);
    // The next selection is chosen before the item leaves its list: the following sibling, else
    // the preceding one, else the parent. A lone top-level item gives 0, which leaves no
    // selection.
    HTreeItem next = at + 1 != siblings.end() ? *(at + 1) : at != siblings.begin() ? *(at - 1) : parent;
    bool selectionGoes = caret_ != 0 && inside(caret_, hItem);
    HTreeItem oldCaret = caret_;
    // The caret is cleared during removal so no deletion notice describes a removed item as
    // selected.
    if (selectionGoes) caret_ = 0;
    siblings.erase(at);
    removeTree(removeTree, hItem);
    if (selectionGoes) {
        // caret_ is set directly, so no TVN_SELCHANGING is sent and the parent cannot refuse this
        // change.
        caret_ = next;
        notify(TVN_SELCHANGED, TVC_UNKNOWN, oldCaret, next);
    }
    // The current top row goes back through scrollTo now that the row list is shorter.
    scrollTo(topRow_);
}

bool TTreeView::expand(HTreeItem hItem, unsigned nAction) {
    auto found = nodes_.find(hItem);
    if (found == nodes_.end()) return false;
    // TVE_TOGGLE flips the current state. Any other action opens only when it is TVE_EXPAND.
    bool open = nAction == TVE_TOGGLE ? !found->second.lExpanded : nAction == TVE_EXPAND;
    if (nAction != TVE_EXPAND && nAction != TVE_COLLAPSE && nAction != TVE_TOGGLE) return false;
    // An item already in the wanted state returns true and sends no notices.
    if (open == found->second.lExpanded) return true;
    unsigned action = open ? TVE_EXPAND : TVE_COLLAPSE;
    if (notify(TVN_ITEMEXPANDING, action, 0, hItem) != 0) return false;  // the parent refused
    found->second.lExpanded = open;
    // Closing a branch that holds the selection moves it to the branch.
    if (!open && caret_ != 0 && caret_ != hItem) {
        // The walk starts at the selection's parent and climbs up. If hItem is an ancestor, the
        // selection goes through select, so the parent is asked and may refuse.
        for (HTreeItem h = nodes_.at(caret_).hParent; h != 0; h = nodes_.at(h).hParent)
            if (h == hItem) {
                select(hItem, TVC_UNKNOWN);
                break;
            }
    }
    notify(TVN_ITEMEXPANDED, action, 0, hItem);
    scrollTo(topRow_);
    Refresh();
    return true;
}

bool TTreeView::select(HTreeItem hItem, unsigned nAction) {
    if (hItem != 0 && !nodes_.contains(hItem)) return false;
    // Choosing the current selection again succeeds without notices. Passing 0 clears the
    // selection.
    if (hItem == caret_) return true;
    if (notify(TVN_SELCHANGING, nAction, caret_, hItem) != 0) return false;  // the parent refused
    HTreeItem old = caret_;
    // caret_ is set before the ancestors open, so the expand calls below never take their collapse
    // branch, and expand and select cannot recurse into each other.
    caret_ = hItem;
    // An item chosen by code comes into view: its branches open.
    if (hItem != 0)
        for (HTreeItem h = nodes_.at(hItem).hParent; h != 0; h = nodes_.at(h).hParent)
            if (!nodes_.at(h).lExpanded) expand(h, TVE_EXPAND);
    ensureVisible(hItem);
    Refresh();
    notify(TVN_SELCHANGED, nAction, old, hItem);
    return true;
}

HTreeItem TTreeView::nextItem(HTreeItem hItem, unsigned nCode) {
    auto found = nodes_.find(hItem);
    bool known = found != nodes_.end();
    // The rows and the item's row are worked out for every code, even for codes that do not use
    // them.
    std::vector<Row> shown = rows();
    int row = rowOf(hItem);
    switch (nCode) {
        case TVGN_ROOT:
            return roots_.empty() ? 0 : roots_.front();
        case TVGN_CARET:
            return caret_;
        case TVGN_FIRSTVISIBLE:
            // The first visible item is the row at topRow_; a top row past the end gives 0.
            return topRow_ < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(topRow_)].hItem
                                                            : 0;
        case TVGN_LASTVISIBLE:
            // This is the last entry of rows(), not the last row that fits in the window.
            return shown.empty() ? 0 : shown.back().hItem;
        case TVGN_NEXTVISIBLE:
            // An item with no row (rowOf below 0) has no next visible item.
            return row >= 0 && row + 1 < static_cast<int>(shown.size())
                       ? shown[static_cast<std::size_t>(row + 1)].hItem
                       : 0;
        case TVGN_PREVIOUSVISIBLE:
            return row > 0 ? shown[static_cast<std::size_t>(row - 1)].hItem : 0;
        case TVGN_PARENT:
            return known ? found->second.hParent : 0;
        case TVGN_CHILD:
            // 0 or TVI_ROOT asks for the first top-level item.
            if (hItem == 0 || hItem == TVI_ROOT) return roots_.empty() ? 0 : roots_.front();
            return known && !found->second.aChildren.empty() ? found->second.aChildren.front() : 0;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!known) return 0;
            std::vector<HTreeItem>& siblings = siblingsOf(found->second.hParent);
            auto at = std::find(siblings.begin(), siblings.end(), hItem);
            if (nCode == TVGN_NEXT) return at + 1 != siblings.end() ? *(at + 1) : 0;
            return at != siblings.begin() ? *(at - 1) : 0;
        }
        default:
            return 0;
    }
}

bool TTreeView::getItem(TvItem& item) const {
    auto found = nodes_.find(item.hItem);
    if (found == nodes_.end()) return false;
    const Node& node = found->second;
    if ((item.mask & TVIF_TEXT) && item.pszText) {
        *item.pszText = node.cText;
        // Example: cchTextMax 4 and the text "Branch" give "Bra", leaving room for a terminator. A
        // cchTextMax of 0 leaves the text whole.
        if (item.cchTextMax > 0 && item.pszText->size() >= static_cast<std::size_t>(item.cchTextMax))
            item.pszText->resize(static_cast<std::size_t>(item.cchTextMax - 1));
    }
    if (item.mask & TVIF_IMAGE) item.iImage = node.nImage;
    if (item.mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = node.nSelectedImage;
    if (item.mask & TVIF_PARAM) item.lParam = node.lParam;
    if (item.mask & TVIF_CHILDREN) item.cChildren = hasChildren(node) ? 1 : 0;
    if (item.mask & TVIF_STATE)
        item.state = ((node.lExpanded ? TVIS_EXPANDED : 0) | (item.hItem == caret_ ? TVIS_SELECTED : 0)) &
                     (item.stateMask ? item.stateMask : ~0u);
    return true;
}

bool TTreeView::setItem(const TvItem& item) {
    auto found = nodes_.find(item.hItem);
    if (found == nodes_.end()) return false;
    Node& node = found->second;
    // Only the fields named in mask change; the tree then redraws.
    if ((item.mask & TVIF_TEXT) && item.pszText) node.cText = *item.pszText;
    if (item.mask & TVIF_IMAGE) node.nImage = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node.nSelectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM) node.lParam = item.lParam;
    if (item.mask & TVIF_CHILDREN) node.nChildren = item.cChildren;
    Refresh();
    return true;
}

LResult TTreeView::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // While nOldProc refers to a live procedure, every message goes to the base class and the
    // tree's own item model is not used.
    if (!nOldProc.expired()) return TControl::HandleEvent(nMsg, nWParam, nLParam);
    // Messages that take an item pass its handle in lParam.
    auto item = static_cast<HTreeItem>(nLParam);
    switch (nMsg) {
        case TVM_INSERTITEM: {
            const auto* request = reinterpret_cast<const TvInsertStruct*>(nLParam);
            return request ? insert(*request) : 0;
        }
        case TVM_DELETEITEM:
            if (item == TVI_ROOT || item == 0) {
                // Erasing changes roots_, so the loop walks a copy.
                for (HTreeItem root : std::vector(roots_))
                    erase(root);
                return 1;
            }
            if (!nodes_.contains(item)) return 0;
            erase(item);
            return 1;
        case TVM_EXPAND:
            return expand(item, static_cast<unsigned>(nWParam)) ? 1 : 0;
        case TVM_GETITEMRECT: {
            auto* answer = reinterpret_cast<TvItemRect*>(nLParam);
            int row = answer ? rowOf(answer->hItem) : -1;
            if (row < 0) return 0;
            std::vector<Row> shown = rows();
            Rect label = labelRect(shown[static_cast<std::size_t>(row)], row);
            // A non-zero wParam asks for the label alone; 0 gives the whole width of the items
            // area on the item's row.
            answer->rect =
                nWParam ? label : Rect{label.top, itemsArea().left, label.bottom, itemsArea().right};
            return 1;
        }
        case TVM_GETCOUNT:
            return static_cast<LParam>(nodes_.size());
        case TVM_GETINDENT:
            return indent_;
        case TVM_SETINDENT:
            // A negative indent becomes 0.
            indent_ = std::max(0, static_cast<int>(nWParam));
            Refresh();
            return 1;
        case TVM_GETIMAGELIST:
            return nWParam == TVSIL_NORMAL && images_ ? images_->hImageList : 0;
        case TVM_SETIMAGELIST: {
            // Only the normal image list is kept. The answer is the handle it replaced, or 0.
            if (nWParam != TVSIL_NORMAL) return 0;
            GdiHandle previous = images_ ? images_->hImageList : 0;
            images_ = TImageList::FromHandle(static_cast<GdiHandle>(nLParam));
            Refresh();
            return previous;
        }
        case TVM_GETNEXTITEM:
            return nextItem(item, static_cast<unsigned>(nWParam));
        case TVM_SELECTITEM:
            // TVGN_FIRSTVISIBLE scrolls the item to the top without selecting it. Codes other than
            // this and TVGN_CARET return 0.
            if (nWParam == TVGN_FIRSTVISIBLE) {
                int row = rowOf(item);
                if (row < 0) return 0;
                scrollTo(row);
                return 1;
            }
            return nWParam == TVGN_CARET && select(item, TVC_UNKNOWN) ? 1 : 0;
        case TVM_GETITEM: {
            auto* request = reinterpret_cast<TvItem*>(nLParam);
            return request && getItem(*request) ? 1 : 0;
        }
        case TVM_SETITEM: {
            const auto* request = reinterpret_cast<const TvItem*>(nLParam);
            return request && setItem(*request) ? 1 : 0;
        }
        case TVM_GETVISIBLECOUNT:
            return visibleRows();
        case TVM_HITTEST: {
            auto* request = reinterpret_cast<TvHitTestInfo*>(nLParam);
            if (!request) return 0;
            request->hItem = hitTest(request->pt, request->flags);
            return request->hItem;
        }
        case TVM_ENSUREVISIBLE:
            if (!nodes_.contains(item)) return 0;
            // Every ancestor is asked to open; expand returns at once for those already open.
            for (HTreeItem h = nodes_.at(item).hParent; h != 0; h = nodes_.at(h).hParent)
                expand(h, TVE_EXPAND);
            ensureVisible(item);
            return 1;
        case WM_VSCROLL: {
            // LResult is optional, so any answer from the hook, even 0, stops the tree from
            // scrolling itself.
            if (LResult answer = VScroll(nWParam, nLParam)) return answer;
            int rowsShown = visibleRows();
            switch (LoWord(nWParam)) {
                case SB_LINEUP:
                    scrollTo(topRow_ - 1);
                    break;
                case SB_LINEDOWN:
                    scrollTo(topRow_ + 1);
                    break;
                case SB_PAGEUP:
                    // Page moves go by the number of rows that fit in the window.
                    scrollTo(topRow_ - rowsShown);
                    break;
                case SB_PAGEDOWN:
                    scrollTo(topRow_ + rowsShown);
                    break;
                case SB_THUMBPOSITION:
                case SB_THUMBTRACK:
                    scrollTo(static_cast<int>(HiWord(nWParam)));
                    break;
                case SB_TOP:
                    scrollTo(0);
                    break;
                case SB_BOTTOM:
                    // SB_BOTTOM asks scrollTo for the row count, one past the last row index.
                    scrollTo(static_cast<int>(rows().size()));
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_HSCROLL:
            if (LResult answer = HScroll(nWParam, nLParam)) return answer;
            return 0;  // the tree is never wider than its window
        default:
            return TControl::HandleEvent(nMsg, nWParam, nLParam);
    }
}

LResult TTreeView::VScroll(WParam, LParam) {
    return std::nullopt;
}

LResult TTreeView::HScroll(WParam, LParam) {
    return std::nullopt;
}

HTreeItem TTreeView::InsertItem(HTreeItem hParent, const std::string& cText, int nImage, int nSelectedImage,
                                LParam lParam) {
    std::string text = cText;
    TvInsertStruct request;
    request.hParent = hParent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    request.item.pszText = &text;
    request.item.iImage = nImage;
    request.item.iSelectedImage = nSelectedImage;
    request.item.lParam = lParam;
    // The text is copied into a local because TvItem holds a non-const pointer. The request goes
    // through SendMessage, so any handling of the message is reached.
    return static_cast<HTreeItem>(
        SendMessage(hWnd, TVM_INSERTITEM, 0, reinterpret_cast<LParam>(&request)).value_or(0));
}

bool TTreeView::DeleteItem(HTreeItem hItem) {
    // The handle travels in lParam; TVI_ROOT deletes every item.
    return SendMessage(hWnd, TVM_DELETEITEM, 0, hItem).value_or(0) != 0;
}

bool TTreeView::Expand(HTreeItem hItem, unsigned nAction) {
    return SendMessage(hWnd, TVM_EXPAND, nAction, hItem).value_or(0) != 0;
}

bool TTreeView::SelectItem(HTreeItem hItem) {
    return SendMessage(hWnd, TVM_SELECTITEM, TVGN_CARET, hItem).value_or(0) != 0;
}

HTreeItem TTreeView::GetSelection() {
    // The item handle is ignored for TVGN_CARET, so 0 is passed.
    return GetNextItem(0, TVGN_CARET);
}

HTreeItem TTreeView::GetNextItem(HTreeItem hItem, unsigned nCode) {
    return static_cast<HTreeItem>(SendMessage(hWnd, TVM_GETNEXTITEM, nCode, hItem).value_or(0));
}

std::string TTreeView::GetItemText(HTreeItem hItem) {
    std::string text;
    TvItem item;
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = &text;
    // cchTextMax stays 0, so the text is not cut. An unknown handle leaves the text empty.
    SendMessage(hWnd, TVM_GETITEM, 0, reinterpret_cast<LParam>(&item));
    return text;
}

bool TTreeView::SetItemText(HTreeItem hItem, const std::string& cText) {
    std::string text = cText;
    TvItem item;
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = &text;
    return SendMessage(hWnd, TVM_SETITEM, 0, reinterpret_cast<LParam>(&item)).value_or(0) != 0;
}

GdiHandle TTreeView::SetImageList(const std::shared_ptr<TImageList>& oImageList) {
    return static_cast<GdiHandle>(
        SendMessage(hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, oImageList ? oImageList->hImageList : 0)
            .value_or(0));
}

HTreeItem TTreeView::HitTest(Point at, unsigned* pnFlags) {
    TvHitTestInfo info;
    info.pt = at;
    SendMessage(hWnd, TVM_HITTEST, 0, reinterpret_cast<LParam>(&info));
    // Callers that do not want the flags pass nullptr.
    if (pnFlags) *pnFlags = info.flags;
    return info.hItem;
}

int TTreeView::GetCount() {
    // The count covers every item, including those hidden under closed branches.
    return static_cast<int>(SendMessage(hWnd, TVM_GETCOUNT).value_or(0));
}

void TTreeView::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    // The image list is listed under the name oImageList with its class name.
    a.AddObject("oImageList", images_, "TIMAGELIST");
}

}  // namespace kx::kit

/*
 * Implements a combo box that the kit draws itself: the field, the button and the arrow are
 * painted here, and the drop-down is a separate TComboList pop-up that is made once and held in
 * list_. The selection (nCurSel_, 0-based, -1 for none) and the field text (cCaption) are taken
 * from the bound value by readBound. writeBound stores them back as a 1-based number or as text,
 * to match what the binding holds at that moment. A user's choice goes through choose, while the
 * open list only highlights until CloseUp commits it. Text typed into an editable combo sets
 * edited_ and is stored on LostFocus, and HandleEvent answers the Windows combo messages from
 * aItems.
 */
#include "platform/kit/controls/combo_box.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/combo_list.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/kit/popup.h"
#include "platform/kit/registered_messages.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// Items an open list shows at most when nothing says how high it is.
constexpr int kDefaultVisibleItems = 8;
// Reported in GetInfo's stateButton while the list is open.
constexpr std::uint32_t kStateSystemPressed = 0x8;

// Only trailing spaces are stripped, so padded items and padded bound strings still match
// findExact; leading spaces still count.
std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// The list is made here with a reference back to this combo and is kept until the combo goes,
// which is why ListHandle never changes.
TComboBox::TComboBox() : list_(std::make_shared<TComboList>(*this)) {}

TComboBox::~TComboBox() = default;

// The window is created with the full height (field plus open list), kept in nDropHeight, and then
// cut to the field height. For example, nNewHeight 120 with a 16-pixel font gives nDropHeight 120
// and a combo 24 pixels high. readBound runs last, after aItems is set, so the caption can be
// matched against the items.
TComboBox& TComboBox::New(int nRow, int nCol, rt::Value bNewSetGet, std::vector<std::string> aNewItems,
                          TWindow* oWnd, int nNewWidth, int nNewHeight, Action bNewChange,
                          std::uint32_t nComboStyle, std::shared_ptr<TFont> oNewFont,
                          const std::string& cNewMsg) {
    bSetGet = std::move(bNewSetGet);
    aItems = std::move(aNewItems);
    bChange = std::move(bNewChange);
    oFont = std::move(oNewFont);
    cMsg = cNewMsg;
    nClrPane = GetSysColor(COLOR_WINDOW);
    nDropHeight = nNewHeight;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | (nComboStyle & CBS_TYPEMASK));
    nBottom = nTop + fieldHeight();
    readBound();
    return *this;
}

TComboBox& TComboBox::ReDefine(int nCtlId, rt::Value bNewSetGet, std::vector<std::string> aNewItems,
                               TWindow* oWnd, Action bNewChange, std::shared_ptr<TFont> oNewFont,
                               const std::string& cNewMsg) {
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    aItems = std::move(aNewItems);
    bChange = std::move(bNewChange);
    oFont = std::move(oNewFont);
    cMsg = cNewMsg;
    nClrPane = GetSysColor(COLOR_WINDOW);
    nBottom = nTop + fieldHeight();
    readBound();
    return *this;
}

// nDropHeight must take the resource height before nBottom shrinks the control to its field.
void TComboBox::TakeResourceItem(const DialogItem& item) {
    // A resource gives the height of the field with its open list; the combo is as high as its field.
    nDropHeight = nHeight();
    nBottom = nTop + fieldHeight();
    // A resource item with no combo type bits is treated as a drop-down list.
    if ((item.nStyle & CBS_TYPEMASK) == 0) nStyle |= CBS_DROPDOWNLIST;
}

int TComboBox::fieldHeight() const {
    // Font height plus 8 pixels of border and padding: a 16-pixel font gives a 24-pixel field.
    return Font()->Metrics().tmHeight + 8;
}

Rect TComboBox::buttonRect() const {
    Rect r = GetCliRect();
    // The button is one scroll bar wide and inset 2 pixels from the top, right and bottom. With a
    // client area 100 wide and SM_CXVSCROLL 17, it spans x 81 to 98.
    return {r.top + 2, r.right - 2 - GetSystemMetrics(SM_CXVSCROLL), r.bottom - 2, r.right - 2};
}

// A number selects by 1-based position, and a number out of range leaves no selection and an empty
// field. A string selects the first item equal to it after trimming. Any other bound type clears
// the selection and keeps the caption.
void TComboBox::readBound() {
    rt::Value bound = ReadBound(bSetGet);
    nCurSel_ = -1;
    if (bound.isNumber()) {
        int n = static_cast<int>(bound.asDouble());
        if (n >= 1 && n <= static_cast<int>(aItems.size())) nCurSel_ = n - 1;
        cCaption = nCurSel_ >= 0 ? aItems[static_cast<std::size_t>(nCurSel_)] : "";
    } else if (bound.isString()) {
        nCurSel_ = findExact(trimmedRight(bound.string()));
        // An editable combo shows the bound text as it is, and a drop-down list shows the matched
        // item's own text. An unmatched string in a drop-down list ends up as an empty field on
        // the next line.
        cCaption = lEditable() || nCurSel_ < 0 ? bound.string() : aItems[static_cast<std::size_t>(nCurSel_)];
        if (!lEditable() && nCurSel_ < 0) cCaption.clear();
    }
    // The field now matches the bound value, so LostFocus has nothing to write.
    edited_ = false;
}

// Nothing is written without a block. The bound value is read first so the same type goes back: a
// number gets nCurSel_ + 1 (0 for none, 3 for index 2), anything else gets the field text.
void TComboBox::writeBound() {
    if (!bSetGet.isBlock()) return;
    if (ReadBound(bSetGet).isNumber())
        WriteBound(bSetGet, rt::Value::integer(nCurSel_ + 1));
    else
        WriteBound(bSetGet, rt::Value::string(cCaption));
}

// Case-sensitive, unlike CB_FINDSTRINGEXACT; callers pass text that is already trimmed. The first
// match wins when items repeat.
int TComboBox::findExact(const std::string& cText) const {
    for (std::size_t i = 0; i < aItems.size(); ++i)
        if (trimmedRight(aItems[i]) == cText) return static_cast<int>(i);
    return -1;
}

// Reading the binding first throws away any typed text that has not been stored.
void TComboBox::Refresh() {
    readBound();
    TControl::Refresh();
}

void TComboBox::notifyParent(unsigned nCode) {
    // The low word of wParam holds the control id and the high word the notification; the combo's
    // handle goes as lParam. Nothing is sent without a parent.
    if (oWnd)
        oWnd->SendMsg(WM_COMMAND, static_cast<WParam>(MakeLong(static_cast<unsigned>(nId), nCode)), hWnd);
}

void TComboBox::choose(int nIndex) {
    // Indexes past the end snap to the last item (index 7 among 3 items selects index 2); negative
    // indexes, and any index with no items, change nothing.
    nIndex = std::clamp(nIndex, -1, static_cast<int>(aItems.size()) - 1);
    if (nIndex < 0) return;
    // Picking the same item still counts as a change after typing, because the field text differed
    // from the item.
    bool changed = nIndex != nCurSel_ || edited_;
    nCurSel_ = nIndex;
    cCaption = aItems[static_cast<std::size_t>(nIndex)];
    edited_ = false;
    // The field repaints even when nothing changed, so it drops any pending highlight.
    TControl::Refresh();
    if (!changed) return;
    // The value is stored before bChange runs, so bChange sees it; the parent hears last.
    writeBound();
    if (bChange) bChange();
    notifyParent(CBN_SELCHANGE);
}

// nPos is 1-based and choose works 0-based.
void TComboBox::Select(int nPos) {
    choose(nPos - 1);
}

// Copies the items and the font to the list; called before it opens and after any change to the
// items while it is open.
void TComboBox::syncList() {
    list_->aItems = aItems;
    list_->oFont = Font();
}

void TComboBox::placeList() {
    int item = list_->ItemHeight();
    int visible = kDefaultVisibleItems;
    // A resource height sets the rows: (nDropHeight - field - 2) / item height, at least 1. With
    // 120, a 24-pixel field and 16-pixel rows this gives 94/16 = 5 rows; 3 items then give 3 rows,
    // 50 pixels high.
    if (nDropHeight > fieldHeight()) visible = std::max(1, (nDropHeight - fieldHeight() - 2) / item);
    int count = std::max(1, std::min(visible, static_cast<int>(aItems.size())));
    // The combo's own rectangle moved to its own origin; its bottom-left corner, turned into
    // screen coordinates, is where the list hangs.
    Rect field = GetRect().offset(-nLeft, -nTop);
    Point below = ClientToScreen(*this, {field.left, field.bottom});
    int height = count * item + 2;
    Size screen = CurrentBackend().ScreenSize();
    // Above the field when the screen has no room below it.
    int top = below.y + height > screen.cy ? ClientToScreen(*this, {0, 0}).y - height : below.y;
    list_->Move(top, below.x, nWidth(), height, false);
}

void TComboBox::ShowDropDown(bool lShow) {
    if (lShow == dropped_) return;
    if (!lShow) {
        CloseUp(false);
        return;
    }
    // Holds the combo alive while the handlers for FM_OPENUP and the parent's notification run.
    auto keep = shared_from_this();
    // Both handlers run before syncList, so they can still change aItems before the list copies
    // them.
    SendMsg(RegisterWindowMessage("FM_OPENUP"));
    notifyParent(CBN_DROPDOWN);
    syncList();
    placeList();
    // An editable combo highlights the item that matches the typed text, not the last stored
    // selection.
    list_->Highlight(lEditable() ? findExact(trimmedRight(cCaption)) : nCurSel_);
    dropped_ = true;
    ShowPopup(*list_);
    // With the capture on the list, a press anywhere reaches TComboList::LButtonDown, which closes
    // the list on a press outside it.
    SetCapture(list_.get());
    TControl::Refresh();
}

void TComboBox::CloseUp(bool lCommit) {
    if (!dropped_) return;
    auto keep = shared_from_this();
    // Cleared first, so a CloseUp called again from a handler or from choose returns at once.
    dropped_ = false;
    if (CapturedWindow() == list_.get()) SetCapture(nullptr);
    HidePopup(*list_);
    notifyParent(CBN_CLOSEUP);
    // A commit with no highlighted item is reported as a cancel.
    if (lCommit && list_->Current() >= 0) {
        notifyParent(CBN_SELENDOK);
        choose(list_->Current());
    } else {
        notifyParent(CBN_SELENDCANCEL);
    }
    TControl::Refresh();
}

Handle TComboBox::ListHandle() const {
    return list_->hWnd;
}

// The field's rectangle is the client area inset by 3 pixels, ending 1 pixel left of the button.
// The combo's own handle serves as both the combo and the item handle.
ComboBoxInfo TComboBox::GetInfo() const {
    Rect button = buttonRect();
    Rect r = GetCliRect();
    return {{r.top + 3, r.left + 3, r.bottom - 3, button.left - 1},
            button,
            dropped_ ? kStateSystemPressed : 0,
            hWnd,
            hWnd,
            list_->hWnd};
}

LResult TComboBox::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    auto count = static_cast<int>(aItems.size());
    // wParam is narrowed to a signed 32-bit value, so -1 and other negative indexes fail inRange.
    auto index = static_cast<int>(static_cast<std::int32_t>(nWParam));
    bool inRange = index >= 0 && index < count;
    switch (nMsg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            const auto* text = reinterpret_cast<const std::string*>(nLParam);
            if (!text) return CB_ERR;
            // CB_ADDSTRING, and any index outside 0..count, appends at the end. With 3 items,
            // index 5 goes to position 3. Items are never sorted.
            int at = nMsg == CB_ADDSTRING || index < 0 || index > count ? count : index;
            aItems.insert(aItems.begin() + at, *text);
            // A selection at or after the new position moves down one, so it still points at the
            // same item.
            if (nCurSel_ >= at) ++nCurSel_;
            if (dropped_) syncList();
            return at;
        }
        case CB_DELETESTRING:
            if (!inRange) return CB_ERR;
            aItems.erase(aItems.begin() + index);
            // Deleting the selected item leaves no selection; a drop-down list also empties its
            // field, while an editable combo keeps the text.
            if (nCurSel_ == index) {
                nCurSel_ = -1;
                if (!lEditable()) cCaption.clear();
            } else if (nCurSel_ > index) {
                --nCurSel_;
            }
            if (dropped_) syncList();
            TControl::Refresh();
            // Returns the number of items that remain.
            return count - 1;
        case CB_RESETCONTENT:
            aItems.clear();
            nCurSel_ = -1;
            if (!lEditable()) cCaption.clear();
            if (dropped_) syncList();
            TControl::Refresh();
            return 0;
        case CB_GETCOUNT:
            return count;
        case CB_GETCURSEL:
            return nCurSel_;
        // Sets the field directly: it does not store the bound value, run bChange or notify the
        // parent. An index out of range, -1 included, clears both and answers CB_ERR.
        case CB_SETCURSEL:
            nCurSel_ = inRange ? index : -1;
            cCaption = inRange ? aItems[static_cast<std::size_t>(index)] : "";
            TControl::Refresh();
            return inRange ? index : CB_ERR;
        // lParam must point to a std::string, which receives the item's text; the answer is its
        // length in bytes.
        case CB_GETLBTEXT:
            if (!inRange || !nLParam) return CB_ERR;
            *reinterpret_cast<std::string*>(nLParam) = aItems[static_cast<std::size_t>(index)];
            return static_cast<LParam>(aItems[static_cast<std::size_t>(index)].size());
        case CB_GETLBTEXTLEN:
            return inRange ? static_cast<LParam>(aItems[static_cast<std::size_t>(index)].size()) : CB_ERR;
        // Compares upper-cased whole texts over every item; wParam's start index is not used.
        case CB_FINDSTRINGEXACT: {
            const auto* text = reinterpret_cast<const std::string*>(nLParam);
            for (int i = 0; text && i < count; ++i)
                if (rt::upper(aItems[static_cast<std::size_t>(i)]) == rt::upper(*text)) return i;
            return CB_ERR;
        }
        case CB_SHOWDROPDOWN:
            ShowDropDown(nWParam != 0);
            return 1;
        case CB_GETDROPPEDSTATE:
            return dropped_ ? 1 : 0;
        case CB_GETDROPPEDCONTROLRECT:
            if (!nLParam) return 0;
            *reinterpret_cast<Rect*>(nLParam) = list_->GetRect();
            return 1;
        case CB_GETCOMBOBOXINFO:
            if (!nLParam) return 0;
            *reinterpret_cast<ComboBoxInfo*>(nLParam) = GetInfo();
            return 1;
        default:
            return TControl::HandleEvent(nMsg, nWParam, nLParam);
    }
}

// An editable combo opens only from its button but closes from any press; a drop-down list toggles
// from anywhere. The press still goes on to TControl afterwards.
LResult TComboBox::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // An editable combo drops from its button; its field takes the click for typing.
    if (!lDrag && IsEnabled() && (!lEditable() || buttonRect().contains({nCol, nRow}) || dropped_))
        ShowDropDown(!dropped_);
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TComboBox::KeyDown(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    bool alt = IsKeyDown(VK_MENU);
    if (nKey == VK_F4 || (alt && (nKey == VK_DOWN || nKey == VK_UP))) {
        if (dropped_)
            CloseUp(true);
        else
            ShowDropDown(true);
        return 0;
    }
    int last = static_cast<int>(aItems.size()) - 1;
    // While open, the arrows move from the list's highlight; while closed, they move from the
    // stored selection.
    int from = dropped_ ? list_->Current() : nCurSel_;
    // -2 means no target: Home and End in an editable combo, where those keys belong to the text.
    int to = -2;
    switch (nKey) {
        case VK_UP:
            // From no selection (-1), Up and Down both land on index 0.
            to = std::max(0, from - 1);
            break;
        case VK_DOWN:
            to = std::min(last, from + 1);
            break;
        case VK_HOME:
            if (!lEditable()) to = 0;
            break;
        case VK_END:
            if (!lEditable()) to = last;
            break;
        case VK_RETURN:
        case VK_TAB:
            if (dropped_) CloseUp(true);
            return dropped_ ? 0 : std::optional<std::int64_t>{};
        case VK_ESCAPE:
            // A closed combo leaves Escape unhandled, so the dialog can act on it.
            if (!dropped_) return std::nullopt;
            CloseUp(false);
            return 0;
        default:
            return std::nullopt;
    }
    // A list with no items, or no target, swallows the key without changing anything.
    if (to < 0 || last < 0) return 0;
    // While open the move is only a highlight that CloseUp commits later; while closed every arrow
    // commits at once.
    if (dropped_) {
        list_->Highlight(to);
        TControl::Refresh();
    } else {
        choose(to);
    }
    return 0;
}

LResult TComboBox::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;
    if (!lEditable()) {
        // A drop-down list goes to the next item that starts with the letter.
        if (nKey < 32 || nKey > 255 || aItems.empty()) return 0;
        // Letters are compared upper-cased, so "b" finds "Berlin".
        auto letter = rt::upperChar(static_cast<unsigned char>(nKey));
        auto count = static_cast<int>(aItems.size());
        int from = dropped_ ? list_->Current() : nCurSel_;
        for (int step = 1; step <= count; ++step) {
            // The search starts after the current item and wraps. With 4 items and the current
            // item at 3 it tries 0, 1, 2, 3; with no selection (-1) it starts at 0.
            int i = (from + step + count) % count;
            const std::string& item = aItems[static_cast<std::size_t>(i)];
            if (item.empty() || rt::upperChar(static_cast<unsigned char>(item[0])) != letter) continue;
            if (dropped_)
                list_->Highlight(i);
            else
                choose(i);
            break;
        }
        TControl::Refresh();
        return 0;
    }
    // Text is only added or removed at its end: Backspace drops the last byte, and bytes 32 to 255
    // except 127 are appended; other keys are swallowed.
    if (nKey == VK_BACK) {
        if (!cCaption.empty()) cCaption.pop_back();
    } else if (nKey >= 32 && nKey < 256 && nKey != 127) {
        cCaption += static_cast<char>(nKey);
    } else {
        return 0;
    }
    edited_ = true;
    // The selection follows an exact match of the typed text, or becomes -1 when nothing matches;
    // the bound value waits for LostFocus or a commit.
    nCurSel_ = findExact(trimmedRight(cCaption));
    if (dropped_) list_->Highlight(nCurSel_);
    notifyParent(CBN_EDITCHANGE);
    TControl::Refresh();
    return 0;
}

LResult TComboBox::MouseWheel(unsigned, int nDelta, int, int) {
    if (dropped_) {
        // The open list gets the wheel delta in the high word of wParam.
        list_->SendMsg(WM_MOUSEWHEEL, static_cast<WParam>(MakeLong(0, static_cast<unsigned>(nDelta))));
        return 0;
    }
    // A closed combo treats a wheel turn away from the user as Up and one toward the user as Down,
    // each a commit of the next item.
    return KeyDown(nDelta > 0 ? VK_UP : VK_DOWN, 0);
}

LResult TComboBox::LostFocus() {
    // Losing focus cancels the open list before the typed text is stored.
    if (dropped_) CloseUp(false);
    if (edited_) {
        // What was typed is the value now; it counts as one change.
        edited_ = false;
        writeBound();
        if (bChange) bChange();
    }
    TControl::Refresh();
    return TControl::LostFocus();
}

// The list is torn down with the combo, since it was made for the combo's whole life.
LResult TComboBox::Destroy() {
    if (dropped_) CloseUp(false);
    DestroyPopup(*list_);
    return TControl::Destroy();
}

// While the list is open every key, Enter, Tab and Escape included, comes to the combo.
unsigned TComboBox::GetDlgCode(unsigned) {
    return dropped_ ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// Goes through CB_ADDSTRING, so the selection update and the list refresh stay in one place; the
// pointer is only used during the call.
void TComboBox::Add(const std::string& cItem) {
    SendMsg(CB_ADDSTRING, 0, reinterpret_cast<LParam>(&cItem));
}

// nPos is 1-based; 0 or below fails inRange in CB_DELETESTRING.
void TComboBox::Del(int nPos) {
    SendMsg(CB_DELETESTRING, static_cast<WParam>(nPos - 1));
}

void TComboBox::SetItems(std::vector<std::string> aNewItems) {
    aItems = std::move(aNewItems);
    // The stored value is matched again against the new items, so the selection can move or
    // vanish.
    readBound();
    if (dropped_) syncList();
    TControl::Refresh();
}

// Two sunken edges frame the client area. The button is raised, or framed flat while the list is
// open.
void TComboBox::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    bool enabled = IsEnabled();
    canvas.FillRect(r, enabled ? nClrPane : GetSysColor(COLOR_BTNFACE));
    canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DDKSHADOW),
                GetSysColor(COLOR_3DLIGHT));
    Rect button = buttonRect();
    canvas.FillRect(button, GetSysColor(COLOR_BTNFACE));
    if (dropped_) {
        canvas.FrameRect(button, GetSysColor(COLOR_BTNSHADOW));
    } else {
        canvas.Edge(button, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        canvas.Edge({button.top + 1, button.left + 1, button.bottom - 1, button.right - 1},
                    GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    // While open, the arrow shifts 1 pixel right and down, as if pressed.
    int cx = button.left + button.width() / 2 + (dropped_ ? 1 : 0);
    int cy = button.top + button.height() / 2 - 1 + (dropped_ ? 1 : 0);
    // Four rows, each 2 pixels narrower: from cx-3+i to cx+4-i gives widths 7, 5, 3 and 1.
    for (int i = 0; i < 4; ++i)
        canvas.FillRect({cy - 1 + i, cx - 3 + i, cy + i, cx + 4 - i},
                        enabled ? 0 : GetSysColor(COLOR_GRAYTEXT));

    // The field shows the open list's selection while it is open.
    std::string shown = cCaption;
    if (dropped_ && list_->Current() >= 0) shown = aItems[static_cast<std::size_t>(list_->Current())];
    Rect field = GetInfo().rcItem;
    // Only a focused drop-down list with the list closed shows its field in the selection colours.
    bool lit = !lEditable() && HasFocus() && !dropped_;
    if (lit) canvas.FillRect(field, GetSysColor(COLOR_HIGHLIGHT));
    canvas.SetBkMode(TRANSPARENT);
    canvas.SetTextColor(!enabled ? GetSysColor(COLOR_GRAYTEXT)
                        : lit    ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : nClrText);
    Rect text{field.top, field.left + 1, field.bottom, field.right};
    canvas.DrawText(shown, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Text only grows or shrinks at its end, so the caret is always a 1-pixel bar just after the
    // text.
    if (lEditable() && HasFocus()) {
        int x = text.left + canvas.GetTextExtent(shown).cx;
        int height = canvas.Font()->Metrics().tmHeight;
        int y = field.top + (field.height() - height) / 2;
        canvas.FillRect({y, x, y + height, x + 1}, nClrText);
    }
}

// Adds the combo's own members after TControl's.
void TComboBox::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("aItems", aItems);
    a.Add("bChange", bChange);
    a.Add("nDropHeight", nDropHeight);
}

}  // namespace kx::kit

/*
 * Runs a list box drawn by its own code: the items live in aItems, the selection in nCurSel_
 * (0-based, -1 for none) and the first shown item in nTopIndex_. The public methods count from 1
 * and work through SendMessage with LB_ messages, which HandleEvent serves on the vector unless
 * another object has adopted the list (nOldProc). The bound value is read into the selection by
 * New and ReDefine and written back when the user, or Select, changes it. Mouse, keys and wheel
 * move the selection or scroll, and user changes notify the parent with WM_COMMAND.
 */
#include "platform/kit/controls/list_box.h"

#include <algorithm>

#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

constexpr int kWheelLines = 3;

// Only trailing blanks go, so a padded bound "Red   " matches the item "Red".
std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

TListBox& TListBox::New(int nRow, int nCol, rt::Value bNewSetGet, std::vector<std::string> aNewItems,
                        TWindow* oWnd, int nNewWidth, int nNewHeight, Action bNewChange,
                        MouseAction bNewLDblClick, std::shared_ptr<TFont> oNewFont,
                        const std::string& cNewMsg) {
    bSetGet = std::move(bNewSetGet);
    aItems = std::move(aNewItems);
    bChange = std::move(bNewChange);
    bLDblClick = std::move(bNewLDblClick);
    oFont = std::move(oNewFont);
    cMsg = cNewMsg;
    nClrPane = GetSysColor(COLOR_WINDOW);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
    // readBound runs after CreateIn because ensureVisible measures the client area.
    readBound();
    return *this;
}

TListBox& TListBox::ReDefine(int nCtlId, rt::Value bNewSetGet, std::vector<std::string> aNewItems,
                             TWindow* oWnd, Action bNewChange, MouseAction bNewLDblClick,
                             std::shared_ptr<TFont> oNewFont, const std::string& cNewMsg) {
    // The resource is bound first; no styles are set here, so the resource's own styles apply.
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    aItems = std::move(aNewItems);
    bChange = std::move(bNewChange);
    bLDblClick = std::move(bNewLDblClick);
    oFont = std::move(oNewFont);
    cMsg = cNewMsg;
    nClrPane = GetSysColor(COLOR_WINDOW);
    readBound();
    return *this;
}

// The selection follows the bound value: its number, or the item with its text.
void TListBox::readBound() {
    // A number selects that 1-based item when in range, truncated (2.9 gives item 2); 0 or a
    // number past the count selects nothing. A string selects the first item equal to it apart
    // from trailing blanks.
    rt::Value bound = ReadBound(bSetGet);
    nCurSel_ = -1;
    if (bound.isNumber()) {
        int n = static_cast<int>(bound.asDouble());
        if (n >= 1 && n <= static_cast<int>(aItems.size())) nCurSel_ = n - 1;
    } else if (bound.isString()) {
        std::string wanted = trimmedRight(bound.string());
        for (std::size_t i = 0; i < aItems.size() && nCurSel_ < 0; ++i)
            if (trimmedRight(aItems[i]) == wanted) nCurSel_ = static_cast<int>(i);
    }
    ensureVisible(nCurSel_);
}

// Only a block binding is written, and the bound value's type is kept: a number receives nCurSel_
// + 1 (0 when nothing is selected), and anything else receives the item's text, or "" when nothing
// is selected.
void TListBox::writeBound() {
    if (!bSetGet.isBlock()) return;
    rt::Value bound = ReadBound(bSetGet);
    if (bound.isNumber())
        WriteBound(bSetGet, rt::Value::integer(nCurSel_ + 1));
    else
        WriteBound(bSetGet,
                   rt::Value::string(nCurSel_ >= 0 ? aItems[static_cast<std::size_t>(nCurSel_)] : ""));
}

int TListBox::itemHeight() const {
    // At least 1 pixel, so the divisions by the item height below never divide by zero.
    return std::max(1, Font()->Metrics().tmHeight);
}

bool TListBox::hasBar() const {
    if (!(nStyle & WS_VSCROLL)) return false;
    // The bar appears only with WS_VSCROLL and when the items are taller than the inside of the
    // border. For example, 10 items of 16 pixels (160) in a 120-pixel inside get a bar.
    return static_cast<int>(aItems.size()) * itemHeight() > GetCliRect().height() - 2 * borderWidth();
}

Rect TListBox::barRect() const {
    Rect r = GetCliRect();
    int border = borderWidth();
    return {r.top + border, r.right - border - GetSystemMetrics(SM_CXVSCROLL), r.bottom - border,
            r.right - border};
}

Rect TListBox::itemsArea() const {
    Rect r = GetCliRect();
    int border = borderWidth();
    Rect area{r.top + border, r.left + border, r.bottom - border, r.right - border};
    // The items area ends where the bar starts, so text never runs under the bar.
    if (hasBar()) area.right = barRect().left;
    return area;
}

int TListBox::visibleCount() const {
    // Whole lines only, at least one: 120 / 16 gives 7.
    return std::max(1, itemsArea().height() / itemHeight());
}

ScrollState TListBox::scrollState() const {
    // The scroll range is 0..last, with the page being the visible count. For example, 10 items
    // with 7 visible give last 3.
    int last = std::max(0, static_cast<int>(aItems.size()) - visibleCount());
    return {0, last, nTopIndex_, visibleCount()};
}

int TListBox::itemAt(Point at) const {
    Rect area = itemsArea();
    if (!area.contains(at)) return -1;
    // Returns -1 outside the items area, or below the last item when the list is short.
    int index = nTopIndex_ + (at.y - area.top) / itemHeight();
    return index < static_cast<int>(aItems.size()) ? index : -1;
}

void TListBox::scrollTo(int nTop) {
    int last = std::max(0, static_cast<int>(aItems.size()) - visibleCount());
    // The top is clamped, so scrolling past either end stops at the first or the last full page.
    nTopIndex_ = std::clamp(nTop, 0, last);
    Refresh();
}

void TListBox::ensureVisible(int nIndex) {
    if (nIndex < 0) return;
    // Scrolls as little as needed. An item below the view becomes the bottom line: index 9 with 7
    // visible gives top 3.
    if (nIndex < nTopIndex_)
        scrollTo(nIndex);
    else if (nIndex >= nTopIndex_ + visibleCount())
        scrollTo(nIndex - visibleCount() + 1);
}

void TListBox::notifyParent(unsigned nCode) {
    // Only with LBS_NOTIFY and as a child window; the id goes in the low word and the code in the
    // high word.
    if ((nStyle & LBS_NOTIFY) && oWnd && IsChild())
        oWnd->SendMsg(WM_COMMAND, static_cast<WParam>(MakeLong(static_cast<unsigned>(nId), nCode)), hWnd);
}

void TListBox::setSelection(int nIndex, bool lByUser) {
    // The index is clamped to -1..last. A change by the program only repaints; a change by the
    // user that moves the selection writes the bound value before bChange runs, so bChange sees
    // the new value.
    nIndex = std::clamp(nIndex, -1, static_cast<int>(aItems.size()) - 1);
    bool changed = nIndex != nCurSel_;
    nCurSel_ = nIndex;
    ensureVisible(nIndex);
    Refresh();
    if (!lByUser || !changed) return;
    writeBound();
    if (bChange) bChange();
    notifyParent(LBN_SELCHANGE);
}

LResult TListBox::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // An object that adopted another list leaves the list's work to it.
    if (!nOldProc.expired()) return TControl::HandleEvent(nMsg, nWParam, nLParam);
    auto count = static_cast<int>(aItems.size());
    // wParam is read as a signed 32-bit number, so an index of -1 stays -1 instead of becoming a
    // huge count.
    auto index = static_cast<int>(static_cast<std::int32_t>(nWParam));
    bool inRange = index >= 0 && index < count;
    switch (nMsg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            // The item text is passed as a pointer to a std::string in lParam; without it the call
            // fails.
            const auto* text = reinterpret_cast<const std::string*>(nLParam);
            if (!text) return LB_ERR;
            // LB_INSERTSTRING with an out-of-range index, -1 included, appends just as
            // LB_ADDSTRING does.
            int at = nMsg == LB_ADDSTRING || index < 0 || index > count ? count : index;
            if (nMsg == LB_ADDSTRING && (nStyle & LBS_SORT))
                at = static_cast<int>(std::upper_bound(aItems.begin(), aItems.end(), *text) - aItems.begin());
            aItems.insert(aItems.begin() + at, *text);
            // The selection moves with the items, so the same item stays selected.
            if (nCurSel_ >= at) ++nCurSel_;
            Refresh();
            return at;
        }
        case LB_DELETESTRING:
            if (!inRange) return LB_ERR;
            aItems.erase(aItems.begin() + index);
            if (nCurSel_ == index)
                nCurSel_ = -1;
            else if (nCurSel_ > index)
                --nCurSel_;
            // Rescrolling to the same top clamps it after the list shrinks, and repaints.
            scrollTo(nTopIndex_);
            return count - 1;
        case LB_RESETCONTENT:
            aItems.clear();
            nCurSel_ = -1;
            nTopIndex_ = 0;
            Refresh();
            return 0;
        case LB_SETCURSEL:
            // A change by the program writes no bound value and sends no notice; an out-of-range
            // index clears the selection and reports LB_ERR.
            setSelection(inRange ? index : -1, false);
            return inRange ? index : LB_ERR;
        case LB_GETCURSEL:
            return nCurSel_;
        case LB_GETTEXT:
            if (!inRange || !nLParam) return LB_ERR;
            *reinterpret_cast<std::string*>(nLParam) = aItems[static_cast<std::size_t>(index)];
            return static_cast<LParam>(aItems[static_cast<std::size_t>(index)].size());
        case LB_GETTEXTLEN:
            return inRange ? static_cast<LParam>(aItems[static_cast<std::size_t>(index)].size()) : LB_ERR;
        case LB_GETCOUNT:
            return count;
        case LB_GETTOPINDEX:
            return nTopIndex_;
        case LB_SETTOPINDEX:
            scrollTo(index);
            return 0;
        case LB_GETITEMRECT: {
            if (!inRange || !nLParam) return LB_ERR;
            Rect area = itemsArea();
            // Items scrolled out of view get a rectangle above or below the items area.
            int top = area.top + (index - nTopIndex_) * itemHeight();
            *reinterpret_cast<Rect*>(nLParam) = {top, area.left, top + itemHeight(), area.right};
            return 1;
        }
        case LB_GETITEMHEIGHT:
            return itemHeight();
        case LB_FINDSTRINGEXACT: {
            const auto* text = reinterpret_cast<const std::string*>(nLParam);
            // The match is case-insensitive on the whole text and always starts at the first item;
            // wParam plays no part.
            for (int i = 0; text && i < count; ++i)
                if (rt::upper(aItems[static_cast<std::size_t>(i)]) == rt::upper(*text)) return i;
            return LB_ERR;
        }
        case LB_ITEMFROMPOINT: {
            int at = itemAt({XOf(nLParam), YOf(nLParam)});
            // A miss returns the count in the low word with 1 in the high word.
            return at < 0 ? MakeLong(static_cast<unsigned>(count), 1) : at;
        }
        default:
            return TControl::HandleEvent(nMsg, nWParam, nLParam);
    }
}

LResult TListBox::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (!lDrag) {
        Point at{nCol, nRow};
        ScrollState state = scrollState();
        // A click on the bar scrolls by a line or a page or jumps to the thumb position; a click
        // elsewhere selects the item under it as a user change.
        switch (hasBar() ? HitScrollTrack(barRect(), true, state, at) : ScrollPart::None) {
            case ScrollPart::LineUp:
                scrollTo(nTopIndex_ - 1);
                break;
            case ScrollPart::LineDown:
                scrollTo(nTopIndex_ + 1);
                break;
            case ScrollPart::PageUp:
                scrollTo(nTopIndex_ - visibleCount());
                break;
            case ScrollPart::PageDown:
                scrollTo(nTopIndex_ + visibleCount());
                break;
            case ScrollPart::Thumb:
                scrollTo(ScrollPosAt(barRect(), true, state, at));
                break;
            case ScrollPart::None:
                if (int item = itemAt(at); item >= 0) setSelection(item, true);
                break;
        }
    }
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TListBox::LDblClick(int nRow, int nCol, unsigned nKeyFlags) {
    // Only a double click on an item notifies the parent.
    if (itemAt({nCol, nRow}) >= 0) notifyParent(LBN_DBLCLK);
    return TControl::LDblClick(nRow, nCol, nKeyFlags);
}

LResult TListBox::KeyDown(unsigned nKey, unsigned nFlags) {
    // When the base handler takes the key, the list does nothing more.
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    int last = static_cast<int>(aItems.size()) - 1;
    switch (nKey) {
        case VK_UP:
            // From no selection (-1), both Up and Down land on the first item. In an empty list,
            // last is -1 and setSelection clamps every target to -1.
            setSelection(std::max(0, nCurSel_ - 1), true);
            return 0;
        case VK_DOWN:
            setSelection(std::min(last, nCurSel_ + 1), true);
            return 0;
        case VK_HOME:
            setSelection(0, true);
            return 0;
        case VK_END:
            setSelection(last, true);
            return 0;
        case VK_PRIOR:
            // A page moves by one less than the visible count, so one line stays in view:
            // selection 10 with 7 visible goes to 4.
            setSelection(std::max(0, nCurSel_ - visibleCount() + 1), true);
            return 0;
        case VK_NEXT:
            setSelection(std::min(last, std::max(0, nCurSel_) + visibleCount() - 1), true);
            return 0;
        default:
            // Other keys are left unhandled, so they go on to other handlers.
            return std::nullopt;
    }
}

LResult TListBox::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;
    if (nKey < 32 || nKey > 255 || aItems.empty()) return 0;
    // The next item after the selection that starts with the letter.
    auto letter = static_cast<unsigned char>(rt::upperChar(static_cast<unsigned char>(nKey)));
    auto count = static_cast<int>(aItems.size());
    for (int step = 1; step <= count; ++step) {
        // The search wraps, starting after the selection. With 5 items and item 3 selected it
        // checks 4, 0, 1, 2 and 3; with no selection it starts at 0. Adding count keeps the index
        // from going negative.
        int i = (nCurSel_ + step + count) % count;
        const std::string& item = aItems[static_cast<std::size_t>(i)];
        if (!item.empty() && rt::upperChar(static_cast<unsigned char>(item[0])) == letter) {
            setSelection(i, true);
            break;
        }
    }
    return 0;
}

LResult TListBox::MouseWheel(unsigned, int nDelta, int, int) {
    if (aItems.empty()) return std::nullopt;
    // One WHEEL_DELTA notch scrolls three lines, and a positive delta moves toward the top.
    // Integer division makes a part-notch scroll nothing.
    scrollTo(nTopIndex_ - nDelta / WHEEL_DELTA * kWheelLines);
    return 0;
}

unsigned TListBox::GetDlgCode(unsigned) {
    // The list asks the dialog for the arrows and characters, so they reach KeyDown and KeyChar
    // rather than serving dialog navigation.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TListBox::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // A disabled list is filled with the button face colour and its text is drawn grey.
    canvas.FillRect(r, IsEnabled() ? nClrPane : GetSysColor(COLOR_BTNFACE));
    drawBorder(canvas, r);
    Rect area = itemsArea();
    canvas.Save();
    canvas.IntersectClip(area);
    canvas.SetBkMode(TRANSPARENT);
    int height = itemHeight();
    for (int i = nTopIndex_; i < static_cast<int>(aItems.size()); ++i) {
        Rect line = Rect::fromSize(area.top + (i - nTopIndex_) * height, area.left, area.width(), height);
        // Lines start from the top index and stop at the first one past the bottom; the clip cuts
        // the last line if it is partly shown.
        if (line.top >= area.bottom) break;
        bool selected = i == nCurSel_;
        if (selected) canvas.FillRect(line, GetSysColor(COLOR_HIGHLIGHT));
        canvas.SetTextColor(!IsEnabled() ? GetSysColor(COLOR_GRAYTEXT)
                            : selected   ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : nClrText);
        Rect text{line.top, line.left + 2, line.bottom, line.right};
        canvas.DrawText(aItems[static_cast<std::size_t>(i)], text,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The dotted frame marks the selected line only while the list has the focus.
        if (selected && HasFocus()) {
            canvas.SetPen(PS_DOT, 1, GetSysColor(COLOR_HIGHLIGHTTEXT));
            canvas.SetBrush(std::nullopt);
            canvas.Rectangle(line);
        }
    }
    canvas.Restore();
    // The bar is drawn after Restore, outside the items clip.
    if (hasBar()) DrawScrollTrack(canvas, barRect(), true, scrollState());
}

void TListBox::drawBorder(Canvas& canvas, const Rect& r) {
    // Two nested edges are drawn only when the border is at least two pixels wide.
    if (borderWidth() < 2) return;
    canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DDKSHADOW),
                GetSysColor(COLOR_3DLIGHT));
}

void TListBox::Add(const std::string& cItem, int nPos) {
    // A positive nPos inserts at that 1-based place; otherwise the item is appended, in sorted
    // place under LBS_SORT.
    if (nPos > 0)
        Insert(cItem, nPos);
    else
        SendMessage(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LParam>(&cItem));
}

void TListBox::Insert(const std::string& cItem, int nPos) {
    // The 1-based place becomes a 0-based index, so 0 or less inserts at the front.
    SendMessage(hWnd, LB_INSERTSTRING, static_cast<WParam>(std::max(0, nPos - 1)),
                reinterpret_cast<LParam>(&cItem));
}

void TListBox::Del(int nPos) {
    // nPos of 0 or less deletes the selected item, and nothing when none is selected.
    if (nPos <= 0) nPos = GetPos();
    if (nPos > 0) SendMessage(hWnd, LB_DELETESTRING, static_cast<WParam>(nPos - 1));
}

void TListBox::Modify(const std::string& cItem, int nPos) {
    if (nPos < 1 || nPos > Len()) return;
    // Delete then insert; the selection is restored because deleting the selected item cleared it.
    // The SETCURSEL writes no bound value.
    bool wasSelected = GetPos() == nPos;
    Del(nPos);
    Insert(cItem, nPos);
    if (wasSelected) SendMessage(hWnd, LB_SETCURSEL, static_cast<WParam>(nPos - 1));
}

void TListBox::MoveItem(int nFrom, int nTo) {
    int count = Len();
    if (nFrom < 1 || nFrom > count || nTo < 1 || nTo > count || nFrom == nTo) return;
    bool wasSelected = GetPos() == nFrom;
    // The text is fetched before the delete, and nTo is counted in the shortened list, so moving
    // item 2 to 4 of 5 leaves it fourth.
    std::string item = GetItem(nFrom);
    Del(nFrom);
    Insert(item, nTo);
    if (wasSelected) SendMessage(hWnd, LB_SETCURSEL, static_cast<WParam>(nTo - 1));
}

void TListBox::Reset() {
    SendMessage(hWnd, LB_RESETCONTENT);
}

void TListBox::SetItems(std::vector<std::string> aNewItems) {
    Reset();
    // Each item goes through LB_ADDSTRING, so a sorted list sorts them.
    for (const std::string& item : aNewItems)
        SendMessage(hWnd, LB_ADDSTRING, 0, reinterpret_cast<LParam>(&item));
}

void TListBox::Select(int nPos) {
    // The bound value is written and bChange called even when the selection did not change, but no
    // LBN_SELCHANGE is sent. An out-of-range nPos clears the selection and writes 0 or "".
    SendMessage(hWnd, LB_SETCURSEL, static_cast<WParam>(nPos - 1));
    if (!nOldProc.expired()) return;  // the adopted list keeps its own value
    writeBound();
    if (bChange) bChange();
}

int TListBox::GetPos() {
    // LB_ERR (-1) or no answer gives 0, meaning nothing is selected.
    return static_cast<int>(SendMessage(hWnd, LB_GETCURSEL).value_or(LB_ERR)) + 1;
}

std::string TListBox::GetItem(int nPos) {
    std::string text;
    // Returns "" for 0 or less, and for an out-of-range position, where LB_GETTEXT leaves the
    // string untouched.
    if (nPos > 0)
        SendMessage(hWnd, LB_GETTEXT, static_cast<WParam>(nPos - 1), reinterpret_cast<LParam>(&text));
    return text;
}

// Asks by message, so an adopting object's count is used, and 0 when there is no answer.
int TListBox::Len() {
    return static_cast<int>(SendMessage(hWnd, LB_GETCOUNT).value_or(0));
}

Rect TListBox::GetItemRect(int nPos) {
    Rect rect;
    if (nPos > 0)
        SendMessage(hWnd, LB_GETITEMRECT, static_cast<WParam>(nPos - 1), reinterpret_cast<LParam>(&rect));
    return rect;
}

void TListBox::ListDataMembers(DataMembers& a) const {
    // The base members are listed first, then the binding, the items and the change action.
    TControl::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("aItems", aItems);
    a.Add("bChange", bChange);
}

}  // namespace kx::kit

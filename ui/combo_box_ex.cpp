/*
 * Adds item tooltips to a combo box's drop-down list. When TComboBoxEx receives the registered
 * FM_OPENUP message, it records the open position and caption; on the first opening it also wraps
 * the combo's own list window in a TLbxCombo, adds a vertical scroll bar and links it. TLbxCombo
 * then passes each mouse move to the list's previous handler and, when the item under the mouse
 * changes, shows a topmost pop-up with the item's text if the text is wider than its row. A
 * repeating timer hides the pop-up once the mouse leaves both the list and the tip, or the list is
 * hidden. The ListDataMembers methods expose each class's fields by name.
 */
#include "ui/combo_box_ex.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/kit/popup.h"
#include "platform/kit/registered_messages.h"
#include "platform/kit/text_layout.h"
#include "platform/kit/window_functions.h"
#include "ui/combo_functions.h"

namespace kx::ui {
namespace {

constexpr kit::Colour kToolTipBack = 0xE1FFFF;
constexpr unsigned kCheckInterval = 30;

// The tooltip's window: a pop-up with a thin border that is never activated and stays above the others.
class ToolTipWindow : public kit::TWindow {
  public:
    // WS_EX_NOACTIVATE keeps the tip from taking activation away from the open list when it
    // appears.
    ToolTipWindow() {
        nStyle = kit::WS_POPUP | kit::WS_BORDER;
        nExStyle = kit::WS_EX_TOPMOST | kit::WS_EX_NOACTIVATE;
        nClrPane = kToolTipBack;
    }
    std::string ClassName() const override { return "TWINDOW"; }
};

}  // namespace

// A shared counter that is increased before each use, so the first adopted list gets id 10001 and
// each later one the next number.
int TComboBoxEx::nLbxId = 10000;

std::string TComboBoxEx::GetToolTip() const {
    // While the list is dropped the combo gives no tooltip of its own, leaving the list's tips
    // alone.
    return IsDropped() ? "" : GetText();
}

kit::LResult TComboBoxEx::HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    if (nMsg == kit::RegisterWindowMessage("FM_OPENUP")) {
        nOpenItem = GetPos();
        lOpenList = true;
        NcMouseMove(0, 0, 0);
        cLastValue = cCaption;
        // The list object is made only on the first opening; later openings reuse it and only
        // update the values above.
        if (!oLbx) {
            // Clears the combo's own tooltip once its list gains tips.
            cToolTip.clear();
            ++nLbxId;
            oLbx = std::make_shared<TLbxCombo>();
            oLbx->nId = nLbxId;
            oLbx->aItems = aItems;
            oLbx->oWnd = oWnd;
            oLbx->hWnd = HWNDCOMBOLIST(hWnd);
            SUMARESTILO(oLbx->hWnd, kit::WS_VSCROLL);
            // SWP_FRAMECHANGED makes the window's frame be recomputed after the style change, so
            // the added scroll bar takes effect without moving or resizing the list.
            kit::SetWindowPos(oLbx->hWnd, 0, 0, 0, 0, 0,
                              kit::SWP_NOSIZE | kit::SWP_NOMOVE | kit::SWP_NOZORDER | kit::SWP_FRAMECHANGED);
            oLbx->Link();
            oLbx->SetFont(Font());
        }
    }
    return TComboBox::HandleEvent(nMsg, nWParam, nLParam);
}

TLbxCombo::~TLbxCombo() {
    if (oTimer) oTimer->End();
}

kit::LResult TLbxCombo::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // The list follows the mouse first, so the tooltip is the item's under it.
    kit::LResult answer;
    // When the previous handler is gone, no forwarding happens and the result is 0.
    if (auto list = nOldProc.lock())
        answer = list->mHandleEvent(kit::WM_MOUSEMOVE, nKeyFlags, kit::MakeLong(nCol, nRow));
    int item = GetPos();
    // Reshows only when the item changes and the cursor is over the list's own window, so moving
    // within one item does not redraw the tip.
    if (item != nLast && kit::WindowFromPoint(kit::GetCursorPos()) == hWnd) {
        ShowToolTip();
        nLast = item;
    }
    return answer.value_or(0);
}

int TLbxCombo::ShowToolTip() {
    int item = GetPos();
    // A position of 0 means no item, so any tip is hidden.
    if (item == 0) return HideToolTip();
    std::string text = GetItem(item);
    std::array<int, 4> at = GETLBXITEMRECT(hWnd, item);
    kit::Rect itemRect{at[0], at[1], at[2], at[3]};
    auto font = Font();
    // The 7 pixels add margin; an item whose row is wider than its text plus margin shows in full,
    // so it gets no tip.
    int textWidth = font->TextExtent(text).cx + 7;
    if (itemRect.width() > textWidth) return HideToolTip();
    // The pop-up and its label are built once and reused; the label is 3000 wide so a long text is
    // never cut off inside the pop-up.
    if (!oToolTip) {
        oToolTip = std::make_shared<ToolTipWindow>();
        oToolTip->oWnd = this;
        oToolTip->oFont = font;
        auto say = std::make_shared<kit::TSay>();
        say->New(0, 2, kit::Text(""), oToolTip.get(), "", font, false, false, false, true, 0, kToolTipBack,
                 3000, itemRect.height());
        say->lFondo = false;
        oSay = say;
        kit::SetWindowPos(oToolTip->hWnd, kit::HWND_TOPMOST, 0, 0, 0, 0,
                          kit::SWP_NOSIZE | kit::SWP_NOMOVE | kit::SWP_NOACTIVATE);
    }
    oSay->SetText(text);
    kit::Size screen = kit::CurrentBackend().ScreenSize();
    // The list's window is the one adopted: its place is on the screen, not this object's.
    kit::Point corner = kit::ClientToScreen(hWnd, {itemRect.left, itemRect.top}).value_or(kit::Point{});
    kit::Rect place;
    // For text wider than the screen, the width is what remains right of the mouse, less 10. With
    // a screen 1024 wide and the mouse at column 300, the width is 714, and the height is the
    // wrapped line count times the font height, plus 3.
    if (textWidth > screen.cx) {
        // Wider than the screen: the text wraps in what is left right of the mouse.
        int mouseCol = kit::ScreenToClient(hWnd, kit::GetCursorPos()).value_or(kit::Point{}).x;
        int width = screen.cx - mouseCol - 10;
        auto lines = kit::LayOutText(text, *font, width, kit::DT_WORDBREAK);
        int height = static_cast<int>(lines.size()) * font->Metrics().tmHeight;
        place = kit::Rect::fromSize(corner.y - 1, corner.x - 1, width, height + 3);
        oSay->Move(0, 2, width, height + 3);
    } else {
        // One pixel up and left of the item, so the tip's border lies over the item's edge. A tip
        // whose right edge passes the screen is moved left until that edge is 20 pixels inside: a
        // right edge of 1100 on a 1024 screen moves left by 96.
        place = kit::Rect::fromSize(corner.y - 1, corner.x - 1, textWidth + 2, itemRect.height() + 3);
        if (place.right > screen.cx) place = place.offset(screen.cx - 20 - place.right, 0);
    }
    oToolTip->Move(place.top, place.left, place.width(), place.height(), false);
    kit::ShowPopup(*oToolTip);
    // The timer is created on the first show and re-armed on every show; HideToolTip stops it.
    if (!oTimer) oTimer = kit::TTimer::New(kCheckInterval, [this] { CheckToolTip(); });
    oTimer->Activate();
    return 0;
}

int TLbxCombo::CheckToolTip() {
    kit::Point mouse = kit::GetCursorPos();
    bool overList = kit::GetWindowRect(hWnd).value_or(kit::Rect{}).contains(mouse);
    bool overTip = oToolTip && oToolTip->GetRect().contains(mouse);
    // Hides the tip when the mouse is over neither the list nor the tip, or when the list is no
    // longer visible.
    if ((!overList && !overTip) || !kit::IsWindowVisible(hWnd)) HideToolTip();
    return 0;
}

int TLbxCombo::HideToolTip() {
    if (oTimer) oTimer->End();
    if (oToolTip && oToolTip->IsVisible()) kit::HidePopup(*oToolTip);
    // Resetting nLast to -1 lets the next mouse move over any item show a tip again.
    nLast = -1;
    return 0;
}

kit::LResult TLbxCombo::Destroy() {
    kit::LResult answer = TListBox::Destroy();
    // Hides the tip and stops its timer after the list is destroyed, so no tip is left on screen.
    HideToolTip();
    return answer;
}

void TLbxCombo::ListDataMembers(kit::DataMembers& a) const {
    kit::TListBox::ListDataMembers(a);
    a.Add("oToolTip", oToolTip);
    a.Add("oSay", oSay);
    a.Add("nLast", nLast);
    a.AddObject("oTimer", oTimer, "TTIMER");
    a.Add("lOver", lOver);
}

void TComboBoxEx::ListDataMembers(kit::DataMembers& a) const {
    kit::TComboBox::ListDataMembers(a);
    a.Add("oLbx", oLbx);
    a.Add("lShowTooltip", lShowTooltip);
    a.Add("cLastValue", cLastValue);
    a.Add("lOpenList", lOpenList);
    a.Add("nOpenItem", nOpenItem);
    a.Add("nCloseItem", nCloseItem);
}

}  // namespace kx::ui

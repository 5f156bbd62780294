/*
 * Builds and runs an MDI frame. New sets its style and colours and creates the one MDI client it
 * owns; Activate creates the native window and stays in a modal loop until End sets ended_.
 * Arrangement requests are passed to the client, most of them as WM_MDI* messages. The client
 * calls ChildActivated whenever the active or maximised child changes, so the caption can read
 * "title - [child]" and the menu bar is redrawn. While a child is maximised, the frame paints its
 * minimise, restore and close boxes in the menu bar and turns clicks on them into calls on that
 * child.
 */
#include "platform/kit/mdi/mdi_frame.h"

#include <utility>

#include "platform/kit/backend.h"
#include "platform/kit/brush.h"
#include "platform/kit/focus.h"
#include "platform/kit/input.h"
#include "platform/kit/mdi/caption_boxes.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// Used when New is given no style.
constexpr std::uint32_t kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                      WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

// Lays out the three boxes on a rectangle of the bar's size at the bar's origin. Painting and hit
// testing both use it, so a press lands on the box that was drawn.
std::vector<PlacedBox> zoomedBoxes(Size bar) {
    return PlaceCaptionBoxes({0, 0, bar.cy, bar.cx},
                             {CaptionBox::Minimize, CaptionBox::Restore, CaptionBox::Close});
}

}  // namespace

TMdiFrame& TMdiFrame::New(int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
                          std::shared_ptr<TMenu> oNewMenu, std::shared_ptr<TBrush> oNewBrush,
                          std::shared_ptr<TIcon> oNewIcon, std::optional<Colour> nClrFore,
                          std::optional<Colour> nClrBack, std::optional<std::uint32_t> nNewStyle,
                          int nNewHelpId) {
    // WS_VISIBLE and WS_CHILD are stripped from any style given: the frame is top-level and
    // becomes visible only in Activate.
    nStyle = (nNewStyle.value_or(kFrameStyle)) & ~WS_VISIBLE & ~WS_CHILD;
    title_ = cTitle;
    cCaption = cTitle;
    oIcon = std::move(oNewIcon);
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    // The background is the explicit colour, else the brush's colour, else the application
    // workspace colour.
    nClrPane = nClrBack.value_or(oNewBrush ? oNewBrush->nRGBColor : GetSysColor(COLOR_APPWORKSPACE));
    oBrush = std::move(oNewBrush);
    nHelpId = nNewHelpId;
    // Move takes top, left, width and height, so FROM 10,20 TO 410,620 gives a window 600 wide and
    // 400 high.
    Move(nTop, nLeft, nRight - nLeft, nBottom - nTop);
    client_ = std::make_shared<TMdiClient>();
    client_->oFrame = this;
    AddControl(client_);
    oClient = client_;
    if (oNewMenu) SetMenu(std::move(oNewMenu));
    Resize();
    Link(false);
    return *this;
}

void TMdiFrame::Activate(const std::string& cShow, const WindowActions& actions) {
    {
        // The guard spans creating and showing the window and running bInit; Refresh and the modal
        // loop run after it is released.
        ActivatingGuard activating;
        aActions = actions;
        TakeWindowActions(*this, actions);
        std::string show = rt::upper(cShow);
        // MAXIMIZED fills the screen; ICONIZED or MINIMIZED only sets the style bit.
        if (show == "MAXIMIZED") {
            Size screen = CurrentBackend().ScreenSize();
            nStyle |= WS_MAXIMIZE;
            Move(0, 0, screen.cx, screen.cy);
        } else if (show == "ICONIZED" || show == "MINIMIZED") {
            nStyle |= WS_MINIMIZE;
        }
        // Cleared so that a frame ended earlier can run again; the loop below lasts until End sets
        // it.
        ended_ = false;
        nStyle |= WS_VISIBLE;
        lCreated = true;
        CurrentBackend().CreateWindow(*this);
        CurrentBackend().ShowWindow(*this, true);
        Resize();
        if (aActions.bInit) aActions.bInit(*this);
    }
    Refresh();
    RunModalLoop(*this, [this] { return ended_; });
}

bool TMdiFrame::End() {
    // A second End returns true and does nothing else; the valid action may refuse the first one.
    if (ended_) return true;
    if (bValid && !bValid()) return false;
    ended_ = true;
    // keep holds the frame alive while the children and then the frame receive WM_DESTROY. The
    // children are walked over a copy of aWnd, so changes to aWnd during the loop do not disturb
    // it.
    auto keep = shared_from_this();
    ClearFocusWithin(*this);
    for (const auto& child : std::vector(client_->aWnd))
        child->SendMsg(WM_DESTROY);
    SendMsg(WM_DESTROY);
    if (lCreated) {
        CurrentBackend().DestroyWindow(*this);
        lCreated = false;
    }
    nStyle &= ~WS_VISIBLE;
    return true;
}

void TMdiFrame::FullScreen() {
    // Going full screen saves the rectangle and whichever caption and thick-frame bits were set,
    // then removes them. Coming back ORs back only those saved bits and moves to the saved
    // rectangle; NonClientChanged follows either way.
    if (!lFullScreen) {
        windowed_ = GetRect();
        windowedStyle_ = nStyle & (WS_CAPTION | WS_THICKFRAME);
        nStyle &= ~(WS_CAPTION | WS_THICKFRAME);
        lFullScreen = true;
        Size screen = CurrentBackend().ScreenSize();
        Move(0, 0, screen.cx, screen.cy);
    } else {
        nStyle |= windowedStyle_;
        lFullScreen = false;
        Move(windowed_.top, windowed_.left, windowed_.width(), windowed_.height());
    }
    NonClientChanged();
}

void TMdiFrame::Tile(bool lHorizontal) {
    client_->SendMsg(WM_MDITILE, lHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
}

void TMdiFrame::Cascade() {
    client_->SendMsg(WM_MDICASCADE);
}

void TMdiFrame::NextWindow() {
    client_->SendMsg(WM_MDINEXT);
}

void TMdiFrame::ArrangeIcons() {
    client_->SendMsg(WM_MDIICONARRANGE);
}

// These two call the client directly instead of sending it a message.
void TMdiFrame::IconizeAll() {
    client_->IconizeAll();
}

bool TMdiFrame::CloseAll() {
    return client_->CloseAll();
}

void TMdiFrame::SetText(const std::string& cText) {
    // Stores the plain title and lets ChildActivated build the caption, so a maximised child's
    // part stays in it.
    title_ = cText;
    ChildActivated();
}

void TMdiFrame::ChildActivated() {
    TMdiChild* zoomed = client_ ? client_->Zoomed() : nullptr;
    // E.g. title "Editor" with the maximised child "a.txt" gives "Editor - [a.txt]". The text is
    // set only when it differs; the bar is redrawn every time, because the boxes come and go with
    // the maximised child.
    std::string caption = zoomed ? title_ + " - [" + zoomed->cCaption + "]" : title_;
    if (caption != cCaption) TWindow::SetText(caption);
    if (oMenu) oMenu->DrawMenuBar();
}

LResult TMdiFrame::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    if (nMsg == WM_CLOSE) {
        // WM_CLOSE goes through End, so the valid action can refuse it.
        End();
        return 0;
    }
    return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

bool TMdiFrame::TranslateKey(unsigned nMsg, unsigned nKey) {
    // Only a key-down with Control held is handled. Ctrl+F4 is consumed even when there is no
    // active child; any other key returns false and is passed on.
    if (nMsg != WM_KEYDOWN || !IsKeyDown(VK_CONTROL)) return false;
    if (nKey == VK_F4) {
        if (TMdiChild* active = client_->GetActive()) active->End();
        return true;
    }
    if (nKey == VK_F6) {
        NextWindow();
        return true;
    }
    return false;
}

void TMdiFrame::PaintMenuBarExtras(Canvas& canvas, Size bar) {
    if (!client_ || !client_->Zoomed()) return;
    auto boxes = zoomedBoxes(bar);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        DrawCaptionBox(canvas, boxes[i], static_cast<int>(i) == pressedBox_);
}

bool TMdiFrame::MenuBarMouse(unsigned nMsg, Point at) {
    TMdiChild* zoomed = client_ ? client_->Zoomed() : nullptr;
    // Acts only with a maximised child and a menu. A press on a box records it and repaints.
    if (!zoomed || !oMenu) return false;
    auto boxes = zoomedBoxes({GetCliRect().width(), oMenu->BarHeight()});
    int hit = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].rect.contains(at)) hit = static_cast<int>(i);
    if (nMsg == WM_LBUTTONDOWN && hit >= 0) {
        pressedBox_ = hit;
        oMenu->DrawMenuBar();
        return true;
    }
    // Other messages, or a release with nothing pressed, are consumed only when they fall over a
    // box.
    if (nMsg != WM_LBUTTONUP || pressedBox_ < 0) return hit >= 0;
    int pressed = std::exchange(pressedBox_, -1);
    oMenu->DrawMenuBar();
    // The pressed box is cleared on any release, and the action runs only when the release lands
    // on the same box, so dragging off cancels.
    if (pressed != hit) return true;
    // keep holds the child, because Minimize, Restore or End can remove it from the client.
    auto keep = zoomed->shared_from_this();
    if (boxes[static_cast<std::size_t>(hit)].eBox == CaptionBox::Minimize) zoomed->Minimize();
    if (boxes[static_cast<std::size_t>(hit)].eBox == CaptionBox::Restore) zoomed->Restore();
    if (boxes[static_cast<std::size_t>(hit)].eBox == CaptionBox::Close) zoomed->End();
    return true;
}

void TMdiFrame::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    a.AddObject("oIcon", oIcon, "TICON");
    a.Add("lFullScreen", lFullScreen);
}

}  // namespace kx::kit

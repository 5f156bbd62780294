/*
 * Implements TWindow's behaviour. A process-wide slot table maps handles to live objects. Every
 * message goes through HandleEvent, then the dispatch in mHandleEvent, then virtual handlers that
 * call the program's actions. State changes (Show, Move, SetText, SetMenu) tell the back end only
 * about created top-level windows, and repaint by invalidating rectangles mapped into the
 * top-level window. Link lets one object stand in front of another object's handle.
 */
#include "platform/kit/window.h"

#include <stdexcept>

#include "platform/kit/backend.h"
#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/design_mode.h"
#include "platform/kit/docking.h"
#include "platform/kit/event_hooks.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/help_request.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_keys.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/notify.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/timer.h"
#include "platform/kit/tooltip.h"
#include "platform/kit/window_publication.h"
#include "platform/os/ipc_handles.h"

namespace kx::kit {
namespace {

// Slot i holds the window whose handle is WindowHandleBase() + 4*i. A freed slot is set to null
// and later reused, never erased, so a slot's index and handle stay fixed.
std::vector<TWindow*>& liveWindows() {
    static std::vector<TWindow*> slots;
    return slots;
}

}  // namespace

// Takes the first null slot, or appends one. With slots {A, null, B} the new window gets slot 1
// and handle base+4. ownHandle_ keeps that slot even after Link points hWnd at another window.
TWindow::TWindow() : nClrText(GetSysColor(COLOR_WINDOWTEXT)), nClrPane(GetSysColor(COLOR_BTNFACE)) {
    auto& slots = liveWindows();
    std::size_t slot = 0;
    while (slot < slots.size() && slots[slot])
        ++slot;
    if (slot == os::kHandleSlotsPerBlock)
        throw std::runtime_error("more windows than one block of handles holds");
    if (slot == slots.size()) slots.push_back(nullptr);
    slots[slot] = this;
    hWnd = WindowHandleBase() + static_cast<Handle>(slot) * 4;
    ownHandle_ = hWnd;
}

// Clears the slot only if it still points at this object: after adopt the slot was already freed
// and may now belong to another window.
TWindow::~TWindow() {
    ForgetWindow(*this);
    WindowGone(ownHandle_);
    auto& slots = liveWindows();
    std::size_t slot = (ownHandle_ - WindowHandleBase()) / 4;
    if (slot < slots.size() && slots[slot] == this) slots[slot] = nullptr;
}

// Only this process's block: a handle of another process is never taken for a window here.
TWindow* WindowFromHandle(Handle hWnd) {
    auto& slots = liveWindows();
    // Handles below the base, or not on a multiple of 4 from it, give null; base+6, for example,
    // is refused.
    if (slots.empty() || hWnd < WindowHandleBase() || (hWnd - WindowHandleBase()) % 4) return nullptr;
    std::size_t slot = (hWnd - WindowHandleBase()) / 4;
    return slot < slots.size() ? slots[slot] : nullptr;
}

std::vector<TWindow*> TopLevelWindows() {
    std::vector<TWindow*> out;
    // Visible top-level windows, whether or not the back end has created them.
    for (TWindow* w : liveWindows())
        if (w && !w->IsChild() && w->IsVisible()) out.push_back(w);
    return out;
}

std::vector<TWindow*> CreatedTopLevelWindows() {
    std::vector<TWindow*> out;
    for (TWindow* w : liveWindows())
        if (w && !w->IsChild() && w->lCreated) out.push_back(w);
    return out;
}

// Child windows have no frame. A thick or dialog frame is 3 thick and a plain border 1. The
// 18-pixel caption counts only when both WS_CAPTION bits are set. Thick frame plus caption gives
// top 21 and 3 on the other sides.
Rect FrameInsets(std::uint32_t nStyle, std::uint32_t nExStyle) {
    if (nStyle & WS_CHILD) return {};
    int frame = 0;
    if ((nStyle & WS_THICKFRAME) || (nStyle & WS_DLGFRAME) || (nStyle & DS_MODALFRAME) ||
        (nExStyle & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (nStyle & WS_BORDER)
        frame = 1;
    int caption = (nStyle & WS_CAPTION) == WS_CAPTION ? 18 : 0;
    return {frame + caption, frame, frame, frame};
}

LResult TWindow::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // An installed hook replaces the kit's dispatch entirely; mHandleEvent runs only if the hook
    // calls it.
    if (const EventHook& hook = WindowHook()) return hook(*this, nMsg, nWParam, nLParam);
    return mHandleEvent(nMsg, nWParam, nLParam);
}

LResult TWindow::mHandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // The row comes from y and the column from x of the point in lParam. In design mode the design
    // handler sees mouse messages first and takes them with answer 0.
    int row = YOf(nLParam);
    int col = XOf(nLParam);
    auto flags = static_cast<unsigned>(nWParam);
    if (lDrag && DesignModeMouse(*this, nMsg, row, col)) return 0;
    switch (nMsg) {
        case WM_PAINT:
            // Painting happens only while hDC is set: the window's own Paint first, then the
            // program's bPainted on the same canvas.
            if (hDC) {
                Paint();
                if (bPainted) bPainted(*hDC);
            }
            return Unhandled();
        case WM_ERASEBKGND:
            return EraseBkGnd(static_cast<std::uint32_t>(nWParam));
        case WM_LBUTTONDOWN:
            return LButtonDown(row, col, flags);
        case WM_LBUTTONUP:
            return LButtonUp(row, col, flags);
        case WM_LBUTTONDBLCLK:
            return LDblClick(row, col, flags);
        case WM_RBUTTONDOWN:
            return RButtonDown(row, col, flags);
        case WM_RBUTTONUP:
            return RButtonUp(row, col, flags);
        case WM_MOUSEMOVE:
            return MouseMove(row, col, flags);
        case WM_MBUTTONDOWN:
            return MButtonDown(row, col, flags);
        case WM_NCMOUSEMOVE:
            return NcMouseMove(static_cast<int>(nWParam), row, col);
        case WM_HSCROLL:
            return HScroll(nWParam, nLParam);
        case WM_VSCROLL:
            return VScroll(nWParam, nLParam);
        case WM_NOTIFY:
            return Notify(nWParam, nLParam);
        case WM_MOUSEWHEEL:
            // Keys come from the low word and the signed delta from the high word. x and y are
            // passed in that order, as nXPos and nYPos.
            return MouseWheel(LoWord(nWParam), static_cast<std::int16_t>(HiWord(nWParam)), col, row);
        case WM_CHAR:
            return KeyChar(static_cast<unsigned>(nWParam), static_cast<unsigned>(nLParam));
        case WM_KEYDOWN:
            // F1 opens help when RequestHelp takes the window's help id. Otherwise it falls
            // through, so the key reaches KeyDown just as a WM_SYSKEYDOWN does.
            if (nWParam == VK_F1 && RequestHelp(HelpIdOf(*this))) return 0;
            [[fallthrough]];
        case WM_SYSKEYDOWN:  // with Alt held (IsKeyDown(VK_MENU) says so): a combo box's Alt+Down
            return KeyDown(static_cast<unsigned>(nWParam), static_cast<unsigned>(nLParam));
        case WM_SETFOCUS:
            return GotFocus();
        case WM_KILLFOCUS:
            return LostFocus();
        case WM_COMMAND:
            return Command(nWParam, nLParam);
        case WM_SYSCOMMAND:
            // The low four bits of a system command's wParam are masked off before SC_* values are
            // compared.
            return SysCommand(static_cast<unsigned>(nWParam & 0xFFF0),
                              LoWord(static_cast<std::uint64_t>(nLParam)));
        case WM_TIMER:
            return Timer(static_cast<int>(nWParam));
        case WM_SIZE:
            return ReSize(static_cast<int>(nWParam), LoWord(static_cast<std::uint64_t>(nLParam)),
                          HiWord(static_cast<std::uint64_t>(nLParam)));
        case WM_DESTROY:
            return Destroy();
        case WM_GETDLGCODE:
            return GetDlgCode(static_cast<unsigned>(nWParam));
        default:
            return std::nullopt;
    }
}

// The mouse handlers run the program's action and still answer Unhandled, so an adopted window
// also gets the message.
LResult TWindow::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (bLClicked) bLClicked(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    if (bLButtonUp) bLButtonUp(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::LDblClick(int nRow, int nCol, unsigned nKeyFlags) {
    if (bLDblClick) bLDblClick(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::RButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (bRClicked) bRClicked(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::RButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    if (bRButtonUp) bRButtonUp(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // Sets the cursor on every move, so each window shows its own oCursor. It then shows cMsg and
    // checks the tooltip before the program's action.
    CurrentBackend().SetCursor(oCursor.get());
    if (!cMsg.empty()) SetMsg(cMsg);
    CheckToolTip(*this);
    if (bMMoved) bMMoved(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::MButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (bMButtonDown) bMButtonDown(nRow, nCol, nKeyFlags);
    return Unhandled();
}
LResult TWindow::NcMouseMove(int, int, int) {
    if (!cMsg.empty()) SetMsg(cMsg);
    return Unhandled();
}
LResult TWindow::HScroll(WParam, LParam) {
    return Unhandled();
}
LResult TWindow::VScroll(WParam, LParam) {
    return Unhandled();
}
LResult TWindow::Notify(WParam nIdCtrl, LParam pNmHdr) {
    const auto* header = reinterpret_cast<const NmHdr*>(pNmHdr);
    TWindow* from = header ? WindowFromHandle(header->hwndFrom) : nullptr;
    // Passes the notification on only when the sender is a direct child of this window. The
    // child's own Notify then finds itself as the sender and stops. keep holds the child alive if
    // its handler drops the last other reference.
    if (from && from != this && from->oWnd == this) {
        auto keep = from->shared_from_this();
        return from->Notify(nIdCtrl, pNmHdr);
    }
    return std::nullopt;
}
LResult TWindow::EraseBkGnd(std::uint32_t) {
    if (!hDC) return Unhandled();
    EraseBackground(*hDC);
    // 1 tells the caller the background is already painted.
    return 1;
}
LResult TWindow::MouseWheel(unsigned, int, int, int) {
    return std::nullopt;
}
LResult TWindow::KeyChar(unsigned nKey, unsigned nFlags) {
    // An action that answers false swallows the key (0). With no action, or an action that answers
    // true, the answer is nothing rather than Unhandled().
    if (bKeyChar && !bKeyChar(nKey, nFlags)) return 0;
    return std::nullopt;
}
LResult TWindow::KeyDown(unsigned nKey, unsigned nFlags) {
    if (bKeyDown && !bKeyDown(nKey, nFlags)) return 0;
    return std::nullopt;
}
LResult TWindow::GotFocus() {
    if (!cMsg.empty()) SetMsg(cMsg);
    if (bGotFocus) bGotFocus();
    return Unhandled();
}
LResult TWindow::LostFocus() {
    if (bLostFocus) bLostFocus();
    return Unhandled();
}
LResult TWindow::Command(WParam nWParam, LParam nLParam) {
    // A menu item or its accelerator (lParam 0; high word 0 or 1): the item's action.
    if (nLParam == 0 && HiWord(nWParam) <= 1)
        if (TMenuItem* item = MenuCommandItem(*this, static_cast<int>(LoWord(nWParam)))) {
            item->Run();
            return 0;
        }
    return std::nullopt;
}

LResult TWindow::SysCommand(unsigned nType, unsigned nLoWord) {
    if (nType != SC_KEYMENU) return std::nullopt;
    // Iterates over a copy, because a control's handler may change aControls. Only visible
    // controls are asked, and the first to answer 0 ends the search.
    for (const auto& control : std::vector(aControls))
        if (control->IsVisible() && control->SysCommand(nType, nLoWord) == 0) return 0;
    // Alt and a letter open a menu only on a top-level window that has a menu bar.
    if (oMenu && !IsChild() && OpenMenuByLetter(*this, nLoWord)) return 0;
    return std::nullopt;
}
LResult TWindow::Timer(int nTimerId) {
    // Always answers 0, whether or not a timer runs.
    RunTimer(nTimerId);
    return 0;
}
LResult TWindow::ReSize(int, int, int) {
    // Every WM_SIZE lays out the docked bars and oClient again.
    LayOutDocked(*this);
    return Unhandled();
}
LResult TWindow::Destroy() {
    return Unhandled();
}
unsigned TWindow::GetDlgCode(unsigned) {
    return 0;
}

bool TWindow::TranslateKey(unsigned, unsigned) {
    return false;
}
void TWindow::Paint() {}

void TWindow::EraseBackground(Canvas& canvas) {
    // A transparent window paints nothing. A brush with an image tiles it over the client area.
    // Otherwise the brush colour is used, or nClrPane without a brush.
    if (lTransparent) return;
    if (oBrush && oBrush->oImage) {
        canvas.TileImage(*oBrush->oImage, GetCliRect());
        return;
    }
    canvas.FillRect(GetCliRect(), oBrush ? oBrush->nRGBColor : nClrPane);
}

Rect TWindow::NonClientInsets() const {
    Rect insets = FrameInsets(nStyle, nExStyle);
    // Only top-level windows carry a menu bar above the client area.
    insets.top += IsChild() ? 0 : MenuBarHeight(*this);
    return insets;
}

void TWindow::PaintNonClient(Canvas&) {}

int TWindow::NcHitTest(Point) {
    return HTNOWHERE;
}

void TWindow::PaintMenuBarExtras(Canvas&, Size) {}

bool TWindow::MenuBarMouse(unsigned, Point) {
    return false;
}

void TWindow::SetMenu(std::shared_ptr<TMenu> menu) {
    if (oMenu == menu) return;
    // Detaches the old menu only if it still points here, then lets NonClientChanged recompute the
    // client area.
    if (oMenu && oMenu->oWnd == this) oMenu->oWnd = nullptr;
    oMenu = std::move(menu);
    if (oMenu) oMenu->oWnd = this;
    NonClientChanged();
}

void TWindow::NonClientChanged() {
    if (!IsChild() && lCreated) CurrentBackend().WindowChanged(*this);
    Rect client = GetCliRect();
    // The new client size goes into lParam, width in the low word and height in the high word, so
    // ReSize lays out again.
    SendMsg(WM_SIZE, 0,
            MakeLong(static_cast<unsigned>(client.width()), static_cast<unsigned>(client.height())));
    Refresh();
}

void TWindow::Resize() {
    Rect client = GetCliRect();
    ReSize(0, client.width(), client.height());
}

void TWindow::Refresh(bool) {
    // lErase is ignored; the whole client area is invalidated.
    RefreshRect(GetCliRect());
}

void TWindow::RefreshRect(const Rect& rect) {
    TWindow* top = TopLevel();
    // Nothing is invalidated until the top-level window is created. For a child at left 10, top 20
    // in a frameless top-level window, rect {0,0,5,5} is invalidated at offset (10, 20).
    if (!top || !top->lCreated) return;
    Point origin = top == this ? Point{} : Point{RectInTopLevel().left, RectInTopLevel().top};
    CurrentBackend().Invalidate(*top, rect.offset(origin.x, origin.y));
}

void TWindow::Show() {
    if (IsVisible()) return;
    nStyle |= WS_VISIBLE;
    // Only a created top-level window is shown through the back end. A child instead repaints its
    // area in its parent.
    if (!IsChild() && lCreated) CurrentBackend().ShowWindow(*this, true);
    if (IsChild() && oWnd) oWnd->RefreshRect(GetRect());
}

void TWindow::Hide() {
    if (!IsVisible()) return;
    nStyle &= ~WS_VISIBLE;
    // Focus leaves a window before it becomes hidden, so a hidden window never keeps it.
    if (HasFocus()) ClearFocus();
    if (!IsChild() && lCreated) CurrentBackend().ShowWindow(*this, false);
    if (IsChild() && oWnd) oWnd->RefreshRect(GetRect());
}

void TWindow::Enable() {
    if (IsEnabled()) return;
    nStyle &= ~WS_DISABLED;
    if (!IsChild() && lCreated) CurrentBackend().WindowChanged(*this);
    Refresh();
}

void TWindow::Disable() {
    if (!IsEnabled()) return;
    nStyle |= WS_DISABLED;
    if (HasFocus()) ClearFocus();
    if (!IsChild() && lCreated) CurrentBackend().WindowChanged(*this);
    Refresh();
}

void TWindow::SetText(const std::string& cText) {
    cCaption = cText;
    if (!IsChild() && lCreated) CurrentBackend().WindowChanged(*this);
    Refresh();
}

void TWindow::SetMsg(const std::string& cText) {
    if (oMsgBar) {
        oMsgBar->SetMsg(cText);
        return;
    }
    // A control's message goes to its frame's bar; a window without a bar of its own passes it to its owner.
    TWindow* next = IsChild() ? TopLevel() : oWnd;
    if (next && next != this) next->SetMsg(cText);
}

void TWindow::SetColor(Colour nClrFore, Colour nClrBack) {
    nClrText = nClrFore;
    nClrPane = nClrBack;
    Refresh();
}

void TWindow::SetFont(std::shared_ptr<TFont> font) {
    oFont = std::move(font);
    Refresh();
}

std::shared_ptr<TFont> TWindow::Font() const {
    // Only the parent chain of child windows is searched; a top-level window does not take its
    // owner's font.
    for (const TWindow* w = this; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (w->oFont) return w->oFont;
    return DefaultGuiFont();
}

void TWindow::SetFocus() {
    MoveFocus(this);
}

bool TWindow::HasFocus() const {
    return FocusedWindow() == this;
}

void TWindow::Move(int nNewTop, int nNewLeft, int nNewWidth, int nNewHeight, bool lRepaint) {
    Rect old = GetRect();
    // A negative width or height keeps the current one. Move(5, 5) on a 100x40 window only moves
    // it and sends no WM_SIZE.
    if (nNewWidth < 0) nNewWidth = nWidth();
    if (nNewHeight < 0) nNewHeight = nHeight();
    nTop = nNewTop;
    nLeft = nNewLeft;
    nBottom = nNewTop + nNewHeight;
    nRight = nNewLeft + nNewWidth;
    if (!IsChild()) {
        if (lCreated) CurrentBackend().WindowChanged(*this);
    } else if (lRepaint && oWnd) {
        oWnd->RefreshRect(old.unite(GetRect()));
    }
    if (old.width() != nNewWidth || old.height() != nNewHeight)
        SendMsg(WM_SIZE, 0,
                MakeLong(static_cast<unsigned>(GetCliRect().width()),
                         static_cast<unsigned>(GetCliRect().height())));
}

Rect TWindow::GetCliRect() const {
    Rect insets = NonClientInsets();
    // Clamped at 0: a 30-high window with insets of 21 on top and 3 below keeps 6 rows, and a
    // 20-high one keeps 0.
    return {0, 0, std::max(0, nHeight() - insets.top - insets.bottom),
            std::max(0, nWidth() - insets.left - insets.right)};
}

Point TWindow::ClientOrigin() const {
    Rect insets = NonClientInsets();
    return {insets.left, insets.top};
}

TWindow* TWindow::TopLevel() {
    TWindow* w = this;
    // Stops at the first window without WS_CHILD. A child with no parent gives null.
    while (w && w->IsChild())
        w = w->oWnd;
    return w;
}

Rect TWindow::RectInTopLevel() {
    Rect r = GetCliRect();
    for (TWindow* w = this; w && w->IsChild(); w = w->oWnd) {
        Point origin = w->ClientOrigin();
        r = r.offset(w->nLeft + origin.x, w->nTop + origin.y);
    }
    return r;
}

TWindow* TWindow::ControlById(int nCtlId) {
    // Searches children_ depth-first, then only the direct entries of aControls, which catches
    // controls added with lWindowOrderLater that are not yet in children_.
    for (auto& child : children_) {
        if (child->nId == nCtlId) return child.get();
        if (TWindow* deeper = child->ControlById(nCtlId)) return deeper;
    }
    for (auto& control : aControls)
        if (control->nId == nCtlId) return control.get();
    return nullptr;
}

void TWindow::AddControl(std::shared_ptr<TWindow> control, bool lWindowOrderLater) {
    control->oWnd = this;
    if (!lWindowOrderLater) children_.push_back(control);
    aControls.push_back(std::move(control));
}

bool TWindow::Link(bool lSubclass) {
    bool adopted = lSubclass && adopt();
    // The link hook runs whether or not adoption succeeded.
    RunLinkHook(*this);
    return adopted;
}

bool TWindow::adopt() {
    // hWnd must already name another live object owned by a shared_ptr; this object or an unowned
    // one is refused. linked_ makes Unhandled answer nothing, and adoptedBy_ makes the target's
    // SendMsg come here first.
    TWindow* target = WindowFromHandle(hWnd);
    std::shared_ptr<TWindow> adopted = target ? target->weak_from_this().lock() : nullptr;
    if (!adopted || target == this) return false;
    nOldProc = adopted;
    linked_ = true;
    target->adoptedBy_ = weak_from_this();
    // The object now stands for the adopted handle; its own slot is free for other windows.
    auto& slots = liveWindows();
    std::size_t slot = (ownHandle_ - WindowHandleBase()) / 4;
    if (slot < slots.size() && slots[slot] == this) slots[slot] = nullptr;
    return true;
}

LResult TWindow::SendMsg(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // The adopting object answers first. Only if it answers nothing does the window's own handling
    // run.
    auto keep = weak_from_this().lock();  // a handler may drop the last reference
    // The adopting object sees the message first; the window paints itself (the adopter has no hDC).
    if (auto front = adoptedBy_.lock())
        if (LResult answer = front->HandleEvent(nMsg, nWParam, nLParam)) return answer;
    return HandleEvent(nMsg, nWParam, nLParam);
}

void TWindow::PostMsg(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // After Link, hWnd is the adopted window's handle, so posted messages go to that window.
    PostMessage(hWnd, nMsg, nWParam, nLParam);
}

}  // namespace kx::kit

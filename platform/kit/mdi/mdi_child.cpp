/*
 * Implements an MDI child that draws its own frame and caption, hit-tests them and moves, sizes,
 * minimises, maximises and restores itself inside its TMdiClient parent. New sets up style,
 * colours and position and hands the child to the client; Activate makes it visible in the asked
 * state and active. A press on a caption box, the caption or a sizing edge starts a drag under
 * mouse capture: mouse moves go to dragTo and the button release finishes the drag, pressing the
 * box if the mouse is still over it. restored_ holds the rectangle to return to from minimised or
 * maximised, and each state change tells the client through ZoomChanged and ArrangeIcons.
 */
#include "platform/kit/mdi/mdi_child.h"

#include <algorithm>
#include <utility>

#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/focus.h"
#include "platform/kit/font.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_arrange.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/window_frame.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

constexpr int kCaption = 18;
constexpr int kMinTrack = 2 * kCaption;
constexpr int kCorner = 16;

// The restore box stands where the minimise box is when minimised, so both share HTMINBUTTON; the
// release handler then picks restore or minimise from the state.
int hitOf(CaptionBox box) {
    switch (box) {
        case CaptionBox::Close:
            return HTCLOSE;
        case CaptionBox::Minimize:
        case CaptionBox::Restore:
            return HTMINBUTTON;
        default:
            return HTMAXBUTTON;
    }
}

bool isSizing(int hit) {
    // Relies on the standard hit-test codes from HTLEFT to HTBOTTOMRIGHT being consecutive,
    // covering the four edges and four corners.
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// The parent may be the frame, whose client window is used, or the client itself; any other parent
// gives null and the child is not adopted.
TMdiClient* clientOf(TWindow* oWnd) {
    if (auto* frame = dynamic_cast<TMdiFrame*>(oWnd)) return frame->oWndClient().get();
    return dynamic_cast<TMdiClient*>(oWnd);
}

}  // namespace

// The child must already be owned by a shared_ptr, since adoption takes shared_from_this.
TMdiChild& TMdiChild::New(int nNewTop, int nNewLeft, int nNewBottom, int nNewRight, const std::string& cTitle,
                          std::optional<std::uint32_t> nNewStyle, std::shared_ptr<TMenu> oNewMenu,
                          TWindow* oParent, std::shared_ptr<TIcon> oNewIcon, bool lVScroll,
                          std::optional<Colour> nClrFore, std::optional<Colour> nClrBack,
                          std::shared_ptr<TCursor> oNewCursor, std::shared_ptr<TBrush> oNewBrush, bool lPixel,
                          bool lHScroll, int nNewHelpId, const std::string& cBorder, bool lSysMenu,
                          bool lCaption, bool lMin, bool lMax) {
    cCaption = cTitle;
    std::uint32_t style = 0;
    if (nNewStyle) {
        style = *nNewStyle;
    } else {
        std::string border = rt::upper(cBorder);
        // Any border name other than NONE or SINGLE, including an empty one, gives a sizable
        // frame.
        style = border == "NONE" ? 0 : border == "SINGLE" ? WS_BORDER : WS_THICKFRAME;
        if (lCaption) style |= WS_CAPTION;
        if (lSysMenu) style |= WS_SYSMENU;
        if (lMin) style |= WS_MINIMIZEBOX;
        if (lMax) style |= WS_MAXIMIZEBOX;
        if (lVScroll) style |= WS_VSCROLL;
        if (lHScroll) style |= WS_HSCROLL;
    }
    // Visibility and the minimised or maximised state are cleared whatever style was asked for;
    // only Activate sets them.
    nStyle = (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE & ~WS_MINIMIZE & ~WS_MAXIMIZE;
    oMenu = std::move(oNewMenu);
    oIcon = std::move(oNewIcon);
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    // The pane colour is the explicit background, else the brush's colour, else the system window
    // colour.
    nClrPane = nClrBack.value_or(oNewBrush ? oNewBrush->nRGBColor : GetSysColor(COLOR_WINDOW));
    oBrush = std::move(oNewBrush);
    oCursor = std::move(oNewCursor);
    nHelpId = nNewHelpId;
    int row = 1;
    int column = 1;
    if (!lPixel) {
        // Text rows and columns of the default font.
        auto font = DefaultGuiFont();
        row = font->Metrics().tmHeight;
        column = font->AverageLetterWidth();
    }
    // In text units, with a font 16 high and 7 wide on average, top 2, left 3, bottom 10, right 40
    // become 32, 21, 160 and 280.
    nTop = nNewTop * row;
    nLeft = nNewLeft * column;
    // Bottom and right are kept at or past top and left, so reversed input gives an empty
    // rectangle rather than a negative size.
    nBottom = std::max(nTop, nNewBottom * row);
    nRight = std::max(nLeft, nNewRight * column);
    restored_ = GetRect();
    if (TMdiClient* client = clientOf(oParent))
        client->Adopt(std::static_pointer_cast<TMdiChild>(shared_from_this()));
    Link(false);
    return *this;
}

void TMdiChild::Activate(const std::string& cShow, MouseAction bLClicked, MouseAction bRClicked,
                         std::function<void(int, int)> bMoved, std::function<void(int, int, int)> bResized,
                         PaintAction bPainted, KeyAction bKeyDown, std::function<void(TWindow&)> bInit,
                         Action bUp, Action bDown, Action bPgUp, Action bPgDn, Action bLeft, Action bRight,
                         Action bPgLeft, Action bPgRight, Predicate bValid,
                         std::function<void(int, int, const std::vector<std::string>&)> bDropFiles,
                         MouseAction bLButtonUp) {
    // Packs the separate callbacks into a WindowActions in its member order and forwards it.
    Activate(cShow,
             WindowActions{std::move(bLClicked), std::move(bRClicked), std::move(bMoved), std::move(bResized),
                           std::move(bPainted), std::move(bKeyDown), std::move(bInit), std::move(bUp),
                           std::move(bDown), std::move(bPgUp), std::move(bPgDn), std::move(bLeft),
                           std::move(bRight), std::move(bPgLeft), std::move(bPgRight), std::move(bValid),
                           std::move(bDropFiles), std::move(bLButtonUp)});
}

void TMdiChild::Activate(const std::string& cShow, const WindowActions& actions) {
    // The guard object lasts for the whole activation, ending when this method returns.
    ActivatingGuard activating;
    aActions = actions;
    TakeWindowActions(*this, actions);
    // Taken again here so any move made between New and Activate becomes the rectangle to restore
    // to.
    restored_ = GetRect();
    nStyle |= WS_VISIBLE;
    // The show word is compared in upper case; any word other than the minimised and maximised
    // ones leaves the child in its normal state.
    std::string show = rt::upper(cShow);
    if (show == "ICONIZED" || show == "MINIMIZED")
        Minimize();
    else if (show == "MAXIMIZED")
        Maximize();
    Resize();
    SetActive();
    // bInit runs only after the child is visible, sized and active.
    if (aActions.bInit) aActions.bInit(*this);
    if (oWnd) oWnd->RefreshRect(GetRect());
}

// Null when the parent is not an MDI client; every client-side step below is then skipped.
TMdiClient* TMdiChild::Client() const {
    return dynamic_cast<TMdiClient*>(oWnd);
}

TMdiFrame* TMdiChild::Frame() const {
    TMdiClient* client = Client();
    return client ? client->oFrame : nullptr;
}

bool TMdiChild::lActive() const {
    TMdiClient* client = Client();
    return client && client->GetActive() == this;
}

void TMdiChild::SetActive() {
    if (TMdiClient* client = Client()) client->ActivateChild(this);
}

void TMdiChild::Place(const Rect& rect) {
    // The old rectangle is kept so the parent repaints the union of old and new, clearing what the
    // child left behind.
    Rect old = GetRect();
    Move(rect.top, rect.left, rect.width(), rect.height(), false);
    // The client area changes with the state even when the outer rectangle stays.
    Resize();
    if (oWnd) oWnd->RefreshRect(old.unite(GetRect()));
}

void TMdiChild::Minimize() {
    if (lIconic()) return;
    // A maximised child keeps its earlier restored_, so restoring after minimise goes back to the
    // pre-maximise rectangle.
    if (!lZoomed()) restored_ = GetRect();
    bool wasZoomed = lZoomed();
    nStyle = (nStyle | WS_MINIMIZE) & ~WS_MAXIMIZE;
    // The focus is cleared when this child holds it, or when another window of the same top-level
    // window holds it while this child is the active one, so keys do not reach a minimised child.
    if (HasFocus() || (FocusedWindow() && FocusedWindow()->TopLevel() == TopLevel() && lActive()))
        ClearFocus();
    if (TMdiClient* client = Client()) {
        if (wasZoomed) client->ZoomChanged();
        client->ArrangeIcons();
    }
}

void TMdiChild::Maximize() {
    if (lZoomed()) return;
    // Same rule as Minimize: a rectangle taken while minimised is not saved as the one to restore
    // to.
    if (!lIconic()) restored_ = GetRect();
    nStyle = (nStyle | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (TMdiClient* client = Client()) {
        // Fills the client's whole client rectangle; with no client only the style bits change.
        Place(client->GetCliRect());
        client->ArrangeIcons();
        SetActive();
        client->ZoomChanged();
    }
}

void TMdiChild::Restore() {
    if (!lIconic() && !lZoomed()) return;
    bool wasZoomed = lZoomed();
    nStyle &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    // Returns to the rectangle saved before minimising or maximising, or the one last dragged to.
    Place(restored_);
    if (TMdiClient* client = Client()) {
        if (wasZoomed) client->ZoomChanged();
        client->ArrangeIcons();
    }
}

bool TMdiChild::End() {
    // A second call after a successful end returns true at once, so the closing steps run only
    // once.
    if (ended_) return true;
    // bValid can refuse the close; the child then stays open and false is returned.
    if (bValid && !bValid()) return false;
    ended_ = true;
    // Holds a reference so the child stays alive while the client forgets it, which may release
    // the last other owner.
    auto keep = shared_from_this();
    ClearFocusWithin(*this);
    SendMsg(WM_DESTROY);
    if (TMdiClient* client = Client()) client->Forget(this);
    return true;
}

LResult TMdiChild::SysCommand(unsigned nType, unsigned nLoWord) {
    switch (nType) {
        case SC_CLOSE:
            End();
            return 0;
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_MAXIMIZE:
            Maximize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        default:
            return TWindow::SysCommand(nType, nLoWord);
    }
}

// The base handling runs first, then the user's resize callback with the same size type and new
// size.
LResult TMdiChild::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
    TWindow::ReSize(nSizeType, nNewWidth, nNewHeight);
    if (aActions.bResized) aActions.bResized(nSizeType, nNewWidth, nNewHeight);
    return 0;
}

Rect TMdiChild::NonClientInsets() const {
    // A maximised child has no frame or caption; its whole rectangle is client area.
    if (lZoomed()) return {};
    Rect insets = FrameInsets(nStyle & ~WS_CHILD, nExStyle);
    // When the insets leave no caption band (top equal to the side width), a minimised child gets
    // a caption of kCaption pixels so its title and boxes still show.
    if (lIconic() && insets.top == insets.left) insets.top += kCaption;
    return insets;
}

std::vector<PlacedBox> TMdiChild::boxes() const {
    Rect insets = NonClientInsets();
    // No boxes without a system menu or without a caption band below the frame.
    if (!(nStyle & WS_SYSMENU) || insets.top <= insets.left) return {};
    // Rect's fields run top, left, bottom, right: the band starts below and right of the frame
    // width and ends at the top inset.
    Rect caption{insets.left, insets.left, insets.top, nWidth() - insets.right};
    std::vector<CaptionBox> kinds;
    // Either box style adds both boxes, so minimise and maximise always come as a pair.
    if (nStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        // Minimised, the first box restores (it stands where the minimise box was).
        kinds.push_back(lIconic() ? CaptionBox::Restore : CaptionBox::Minimize);
        kinds.push_back(CaptionBox::Maximize);
    }
    kinds.push_back(CaptionBox::Close);
    return PlaceCaptionBoxes(caption, kinds);
}

void TMdiChild::PaintNonClient(Canvas& canvas) {
    Rect insets = NonClientInsets();
    // Zero insets, as when maximised, mean nothing to paint outside the client area.
    if (insets == Rect{}) return;
    Rect whole{0, 0, nHeight(), nWidth()};
    canvas.FillRect(whole, GetSysColor(COLOR_BTNFACE));
    DrawFrameEdges(canvas, whole, insets.left);
    if (insets.top <= insets.left) return;
    Rect caption{insets.left, insets.left, insets.top, whole.right - insets.right};
    auto placed = boxes();
    int textLeft = caption.left + 3;
    // The title stops 2 pixels left of the first box, or 2 pixels inside the caption when there
    // are no boxes; an icon moves its start 17 pixels right.
    int textRight = placed.empty() ? caption.right - 2 : placed.front().rect.left - 2;
    bool active = lActive();
    DrawCaptionBand(canvas, caption, cCaption, active,
                    {caption.top, textLeft + (oIcon ? 17 : 0), caption.bottom, textRight});
    if (oIcon && oIcon->oImage)
        canvas.DrawImage(*oIcon->oImage, Rect::fromSize(caption.top + 1, caption.left + 1, 16, 16));
    for (const PlacedBox& box : placed)
        DrawCaptionBox(canvas, box, boxPressed_ && drag_ == hitOf(box.eBox));
}

// `at` is in client coordinates; adding the client origin turns it into coordinates of the child's
// whole rectangle.
int TMdiChild::NcHitTest(Point at) {
    Point origin = ClientOrigin();
    Point p{at.x + origin.x, at.y + origin.y};
    Rect insets = NonClientInsets();
    int width = nWidth();
    int height = nHeight();
    if (!Rect{0, 0, height, width}.contains(p)) return HTNOWHERE;
    // Boxes win over everything else, then the sizing edges, then the caption, then client versus
    // border.
    for (const PlacedBox& box : boxes())
        if (box.rect.contains(p)) return hitOf(box.eBox);
    if ((nStyle & WS_THICKFRAME) && !lIconic() && !lZoomed()) {
        bool left = p.x < insets.left, right = p.x >= width - insets.right;
        // The top edge is as thick as the side frame (insets.left), because the caption starts
        // below it.
        bool top = p.y < insets.left, bottom = p.y >= height - insets.bottom;
        if (left || right || top || bottom) {
            // A point on an edge within 16 pixels of a corner counts as that corner: on a 300-wide
            // child, x 295 and y 10 give HTTOPRIGHT.
            bool nearTop = p.y < kCorner, nearBottom = p.y >= height - kCorner;
            bool nearLeft = p.x < kCorner, nearRight = p.x >= width - kCorner;
            if ((left && nearTop) || (top && nearLeft)) return HTTOPLEFT;
            if ((right && nearTop) || (top && nearRight)) return HTTOPRIGHT;
            if ((left && nearBottom) || (bottom && nearLeft)) return HTBOTTOMLEFT;
            if ((right && nearBottom) || (bottom && nearRight)) return HTBOTTOMRIGHT;
            return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
        }
    }
    if (p.y >= insets.left && p.y < insets.top)
        return oIcon && p.x < insets.left + 17 ? HTSYSMENU : HTCAPTION;
    return GetCliRect().contains(at) ? HTCLIENT : HTBORDER;
}

LResult TMdiChild::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // For the non-client messages wParam holds the hit-test code and lParam the point on the
    // screen; for the others lParam holds a client point.
    Point at{XOf(nLParam), YOf(nLParam)};
    switch (nMsg) {
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            nonClientMouse(nMsg, static_cast<int>(nWParam), at);
            return 0;
        case WM_MOUSEACTIVATE:
            SetActive();
            // The child is activated and no result is given for the mouse-activate message.
            return std::nullopt;
        case WM_MOUSEMOVE:
            // Moves and releases are handled here only while a drag is running; otherwise they go
            // to the base class.
            if (drag_ == HTNOWHERE) break;
            dragTo(at);
            return 0;
        case WM_LBUTTONUP:
            if (drag_ == HTNOWHERE) break;
            {
                // The drag state is reset and the capture released before the box action runs, so
                // End or a state change starts from a child that is no longer dragging.
                int hit = std::exchange(drag_, HTNOWHERE);
                bool pressed = std::exchange(boxPressed_, false);
                SetCapture(nullptr);
                if (oWnd) oWnd->RefreshRect(GetRect());
                // A box acts only if the button is released while the mouse is still over it.
                if (!pressed) return 0;
                if (hit == HTCLOSE) End();
                if (hit == HTMINBUTTON) lIconic() ? Restore() : Minimize();
                if (hit == HTMAXBUTTON) lZoomed() ? Restore() : Maximize();
            }
            return 0;
        case WM_CLOSE:
            End();
            return 0;
        default:
            break;
    }
    return TWindow::HandleEvent(nMsg, nWParam, nLParam);
}

void TMdiChild::nonClientMouse(unsigned nMsg, int nHit, Point screen) {
    SetActive();
    if (nMsg == WM_NCLBUTTONDBLCLK) {
        // A caption double click restores a minimised or maximised child and maximises a normal
        // one only if it has a maximise box.
        if (nHit == HTCAPTION && (lIconic() || lZoomed()))
            Restore();
        else if (nHit == HTCAPTION && (nStyle & WS_MAXIMIZEBOX))
            Maximize();
        return;
    }
    bool box = nHit == HTCLOSE || nHit == HTMINBUTTON || nHit == HTMAXBUTTON;
    if (!box && nHit != HTCAPTION && !isSizing(nHit)) return;
    // A maximised child cannot be moved or resized, but its boxes still work.
    if (lZoomed() && !box) return;
    drag_ = nHit;
    boxPressed_ = box;
    // The start point and rectangle are kept so dragTo computes each move from the start, not step
    // by step.
    dragFrom_ = screen;
    dragStart_ = GetRect();
    // Capture sends the following moves and the release to this child even when the mouse leaves
    // it.
    SetCapture(this);
    if (box && oWnd) oWnd->RefreshRect(GetRect());
}

void TMdiChild::dragTo(Point at) {
    // The captured point arrives in client coordinates and becomes a screen point to compare with
    // the screen point kept at the press.
    Point p = ClientToScreen(*this, at);
    if (drag_ == HTCLOSE || drag_ == HTMINBUTTON || drag_ == HTMAXBUTTON) {
        // Dragging a box only tracks whether the mouse is still over it, repainting when that
        // changes.
        bool over = NcHitTest(at) == drag_;
        if (over != boxPressed_) {
            boxPressed_ = over;
            if (oWnd) oWnd->RefreshRect(GetRect());
        }
        return;
    }
    int dx = p.x - dragFrom_.x;
    int dy = p.y - dragFrom_.y;
    Rect r = dragStart_;
    if (drag_ == HTCAPTION) {
        r = r.offset(dx, dy);
    } else {
        if (drag_ == HTLEFT || drag_ == HTTOPLEFT || drag_ == HTBOTTOMLEFT)
            r.left = std::min(r.left + dx, r.right - kMinTrack);
        if (drag_ == HTRIGHT || drag_ == HTTOPRIGHT || drag_ == HTBOTTOMRIGHT)
            r.right = std::max(r.right + dx, r.left + kMinTrack);
        if (drag_ == HTTOP || drag_ == HTTOPLEFT || drag_ == HTTOPRIGHT)
            r.top = std::min(r.top + dy, r.bottom - kMinTrack);
        if (drag_ == HTBOTTOM || drag_ == HTBOTTOMLEFT || drag_ == HTBOTTOMRIGHT)
            r.bottom = std::max(r.bottom + dy, r.top + kMinTrack);
    }
    // A drag that leaves the rectangle unchanged does no placing, saving or callback.
    if (r == GetRect()) return;
    Place(r);
    // Dragging a minimised child does not change where it restores to.
    if (!lIconic()) restored_ = r;
    // bMoved fires only for caption moves, with the new top and left.
    if (aActions.bMoved && drag_ == HTCAPTION) aActions.bMoved(r.top, r.left);
}

void TMdiChild::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    // Adds the icon, with class name TICON, after the base class's members.
    a.AddObject("oIcon", oIcon, "TICON");
}

}  // namespace kx::kit

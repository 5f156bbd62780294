#pragma once
// TWindow: the base of every window and control of the kit. It carries what the Windows class library's
// window carries (handle, Windows class name, id, style bits, rectangle, text, colours, font, child controls,
// parent or owner, the event actions) and routes every message through HandleEvent with Windows numbers.
// Objects are shared: a parent holds its controls in aControls, callers keep their own references.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/actions.h"
#include "platform/kit/colour.h"
#include "platform/kit/data_members.h"
#include "platform/kit/geometry.h"
#include "platform/kit/messages.h"

namespace kx::kit {

class TFont;
class TBrush;
class TCursor;
class TMenu;
class TBar;
class TMsgBar;
class Canvas;

using Handle = std::uint32_t;
// What a handler answers: a number, or nothing when the message was not handled.
using LResult = std::optional<std::int64_t>;

class TWindow : public std::enable_shared_from_this<TWindow> {
  public:
    TWindow();
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Identity and tree.
    Handle hWnd = 0;
    int nId = 0;
    std::uint32_t nStyle = 0;
    std::uint32_t nExStyle = 0;
    TWindow* oWnd = nullptr;  // the parent of a child window, the owner of a top-level one
    std::vector<std::shared_ptr<TWindow>> aControls;  // in creation order

    // Geometry: a child's outer rectangle in its parent's client coordinates, a top-level window's on the
    // screen.
    int nTop = 0;
    int nLeft = 0;
    int nBottom = 0;
    int nRight = 0;

    std::string cCaption;  // the window text, CP1252
    Colour nClrText = 0;
    Colour nClrPane = 0;
    bool lTransparent = false;  // the parent's background shows through
    std::shared_ptr<TFont> oFont;
    std::shared_ptr<TBrush> oBrush;
    std::shared_ptr<TCursor> oCursor;
    std::string cMsg;
    std::string cToolTip;
    int nHelpId = 0;

    Predicate bWhen;
    Predicate bValid;
    Action bGotFocus;
    Action bLostFocus;
    MouseAction bLClicked;
    MouseAction bLButtonUp;
    MouseAction bLDblClick;
    MouseAction bRClicked;
    MouseAction bRButtonUp;
    MouseAction bMMoved;
    MouseAction bMButtonDown;  // the middle button, with MK_CONTROL when Ctrl is held
    KeyAction bKeyChar;
    KeyAction bKeyDown;
    PaintAction bPainted;

    // What a window arranges around its client area: its menu bar (top-level windows), the bars along each
    // side (oBar at the top), the message bar at the bottom, and the control that fills the rest (Resize).
    std::shared_ptr<TMenu> oMenu;
    std::shared_ptr<TBar> oBar;
    std::shared_ptr<TWindow> oLeft;
    std::shared_ptr<TWindow> oRight;
    std::shared_ptr<TWindow> oBottom;
    std::shared_ptr<TMsgBar> oMsgBar;
    std::shared_ptr<TWindow> oClient;

    bool lDrag = false;  // design mode
    // The number of the test tool's registered message, set by Link and the dialog constructors through
    // the link hook; nothing on a window that went through neither.
    std::optional<unsigned> nMsgScript;
    // The window whose messages this object adopted (Link); what this object leaves unhandled goes there.
    std::weak_ptr<TWindow> nOldProc;
    bool lCreated = false;  // a top-level window that the back end shows
    Canvas* hDC = nullptr;  // the device context while the window paints
    rt::Value Cargo;        // the program's own value, which the kit never reads

    // The kit class name in upper case ("TSAY") and the Windows class name ("STATIC").
    virtual std::string ClassName() const { return "TWINDOW"; }
    virtual std::string WinClassName() const { return "TWINDOW"; }

    // Every message passes here: the window hook when one is installed (event_hooks.h), else the kit's
    // dispatch.
    virtual LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam);
    // The kit's dispatch, which calls the methods below.
    LResult mHandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam);

    virtual LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult LDblClick(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult RButtonDown(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult RButtonUp(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags);
    virtual LResult MButtonDown(int nRow, int nCol, unsigned nKeyFlags);
    // WM_NCMOUSEMOVE: the mouse over the frame; the point is on the screen.
    virtual LResult NcMouseMove(int nHitTest, int nRow, int nCol);
    // WM_HSCROLL and WM_VSCROLL: the scroll code in the low word, the thumb position in the high word.
    virtual LResult HScroll(WParam nWParam, LParam nLParam);
    virtual LResult VScroll(WParam nWParam, LParam nLParam);
    // WM_NOTIFY: a parent passes a child's notification (an NmHdr, common_controls.h) on to the child's own
    // Notify, as the class library does, so that a control answers its own notifications.
    virtual LResult Notify(WParam nIdCtrl, LParam pNmHdr);
    // WM_ERASEBKGND with the device context's handle (gdi_objects.h): nonzero when the background is done.
    virtual LResult EraseBkGnd(std::uint32_t hDCHandle);
    // WM_MOUSEWHEEL: nDelta in multiples of WHEEL_DELTA (positive away from the user), the point on the
    // screen. Unhandled (nothing) passes it on to the parent, as Windows does.
    virtual LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos);
    virtual LResult KeyChar(unsigned nKey, unsigned nFlags);
    virtual LResult KeyDown(unsigned nKey, unsigned nFlags);
    virtual LResult GotFocus();
    virtual LResult LostFocus();
    virtual LResult Command(WParam nWParam, LParam nLParam);
    // WM_SYSCOMMAND: SC_KEYMENU (Alt and a letter in nLoWord) is offered to the controls until one answers
    // 0, then to the menu bar.
    virtual LResult SysCommand(unsigned nType, unsigned nLoWord);
    virtual LResult Timer(int nTimerId);
    virtual LResult ReSize(int nSizeType, int nWidth, int nHeight);
    virtual LResult Destroy();
    // The keys a control wants for itself in a dialog (DLGC_* bits).
    virtual unsigned GetDlgCode(unsigned nKey);
    // The tooltip shown while the mouse rests over the window; subclasses may compute it.
    virtual std::string GetToolTip() const { return cToolTip; }
    // Shows a text in the message bar of the window's frame (nothing when it has none); empty restores the
    // bar's default text.
    virtual void SetMsg(const std::string& cText);
    // A key before it reaches the control with the focus (accelerators, the MDI keys): true when the window
    // took it.
    virtual bool TranslateKey(unsigned nMsg, unsigned nKey);
    // Draws the window's own look onto hDC; the background is already filled.
    virtual void Paint();
    virtual void EraseBackground(Canvas& hDC);
    // The data members in class order, base class first (data_members.h); each class appends its own
    // after its parent's.
    std::vector<DataMember> DataMemberList() const;
    virtual void ListDataMembers(DataMembers& a) const;
    // What the object inspector (object_viewer.h) lists (the class data aProperties), the text of one of
    // them, and the editor of one: an action, or nothing when it has none.
    static const std::vector<std::string> aProperties;
    virtual std::vector<std::string> PropertyNames() const { return aProperties; }
    virtual std::string PropertyText(const std::string& cName) const;
    virtual Action Inspect(const std::string& cData);
    // What lies between the outer rectangle and the client area: frame, caption and menu bar of a top-level
    // window; a child window that draws its own frame (an MDI child) says so here and paints it in
    // PaintNonClient (origin at its outer top left).
    virtual Rect NonClientInsets() const;
    virtual void PaintNonClient(Canvas& hDC);
    // The hit-test code (HT*) of a point of the non-client area, in client coordinates.
    virtual int NcHitTest(Point at);
    // What a window shows at the right of its menu bar besides the entries (a maximised MDI child's boxes),
    // and the mouse there (`at` in the bar): true when it took it.
    virtual void PaintMenuBarExtras(Canvas& hDC, Size bar);
    virtual bool MenuBarMouse(unsigned nMsg, Point at);

    // Operations.
    void Refresh(bool lErase = true);
    void RefreshRect(const Rect& rect);
    void Show();
    void Hide();
    bool IsVisible() const { return (nStyle & WS_VISIBLE) != 0; }
    void Enable();
    void Disable();
    bool IsEnabled() const { return (nStyle & WS_DISABLED) == 0; }
    virtual void SetText(const std::string& cText);
    std::string GetText() const { return cCaption; }
    void SetColor(Colour nClrFore, Colour nClrBack);
    void SetFont(std::shared_ptr<TFont> font);
    // The font in force: the window's own, else its parent's, else the default GUI font.
    std::shared_ptr<TFont> Font() const;
    void SetFocus();
    bool HasFocus() const;
    void Move(int nNewTop, int nNewLeft, int nNewWidth = -1, int nNewHeight = -1, bool lRepaint = true);
    int nWidth() const { return nRight - nLeft; }
    int nHeight() const { return nBottom - nTop; }
    Rect GetRect() const { return {nTop, nLeft, nBottom, nRight}; }
    // The client rectangle, (0, 0) at its top left.
    Rect GetCliRect() const;
    // Where the client area starts inside the outer rectangle (frame and caption of a top-level window).
    Point ClientOrigin() const;
    bool IsChild() const { return (nStyle & WS_CHILD) != 0; }
    TWindow* TopLevel();
    // The client rectangle mapped to the top-level window's client coordinates.
    Rect RectInTopLevel();
    // The child with this id, searched through the whole tree below this window.
    TWindow* ControlById(int nCtlId);
    // Adds a kit object to aControls and, unless `lWindowOrderLater`, to the child windows as well (a dialog
    // from a resource places its children in the template's order when it starts).
    void AddControl(std::shared_ptr<TWindow> control, bool lWindowOrderLater = false);
    // Child windows in window order, kit objects and bare controls of a resource alike.
    const std::vector<std::shared_ptr<TWindow>>& Children() const { return children_; }
    void SetChildren(std::vector<std::shared_ptr<TWindow>> children) { children_ = std::move(children); }
    // Adopts the window that has the handle now in hWnd ("subclassing") when lSubclass: its messages reach
    // this object first, and what this object leaves unhandled goes on to the window (nOldProc); then, in
    // every case, runs the link hook. False when nothing was adopted.
    bool Link(bool lSubclass = true);
    // Replaces the menu bar (nullptr: none); the client area changes with it.
    void SetMenu(std::shared_ptr<TMenu> menu);
    // The non-client area changed (menu bar, frame): the back end and the layout follow the new client area.
    void NonClientChanged();
    // Lays out the bars, the message bar and oClient in the client area.
    void Resize();
    // Messages to this window.
    LResult SendMsg(unsigned nMsg, WParam nWParam = 0, LParam nLParam = 0);
    void PostMsg(unsigned nMsg, WParam nWParam = 0, LParam nLParam = 0);

  protected:
    // What the kit's default handling of a message answers: handled (0), or, in an object that adopted a
    // window, nothing, so that the adopted window handles it.
    LResult Unhandled() const { return linked_ ? LResult() : LResult(0); }

  private:
    bool adopt();
    std::vector<std::shared_ptr<TWindow>> children_;
    Handle ownHandle_ = 0;              // the slot this object took when it was made
    bool linked_ = false;               // this object adopted another window (Link)
    std::weak_ptr<TWindow> adoptedBy_;  // the object that adopted this window, which sees its messages first
};

// The live-window list: handle -> object.
TWindow* WindowFromHandle(Handle hWnd);
std::vector<TWindow*> TopLevelWindows();
// The top-level windows that exist on the screen, shown or hidden.
std::vector<TWindow*> CreatedTopLevelWindows();

// Thickness of the frame and caption that a top-level style draws around the client area.
Rect FrameInsets(std::uint32_t nStyle, std::uint32_t nExStyle);

}  // namespace kx::kit

#pragma once
// TMdiChild: a document window inside an MDI frame's client area. The kit draws its frame: a sizing border,
// the caption (active or inactive colours) with its icon, title and the minimise, maximise or restore and
// close boxes. Dragging the caption moves it, dragging the border sizes it, a double click on the caption
// maximises or restores it. Minimised it is a small caption at the bottom of the client area; maximised it
// fills the client area, its title joins the frame's caption and its boxes sit at the right of the frame's
// menu bar. Its bars and client control are laid out as in any window.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/mdi/caption_boxes.h"
#include "platform/kit/window.h"
#include "platform/kit/window_actions.h"

namespace kx::kit {

class TIcon;
class TMdiClient;
class TMdiFrame;

class TMdiChild : public TWindow {
  public:
    // DEFINE WINDOW ... MDICHILD with every clause, by position (the ninth is the icon), on an object made
    // with make_shared (a subclass's too). oWnd is the MDI frame (or its client). Without lPixel the
    // coordinates are text rows and columns of the default font. An empty style is built from the border
    // ("NONE", "SINGLE", else sizing), the caption, system menu and minimise and maximise boxes.
    TMdiChild& New(int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
                   std::optional<std::uint32_t> nStyle = std::nullopt, std::shared_ptr<TMenu> oMenu = nullptr,
                   TWindow* oWnd = nullptr, std::shared_ptr<TIcon> oIcon = nullptr, bool lVScroll = false,
                   std::optional<Colour> nClrFore = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt, std::shared_ptr<TCursor> oCursor = nullptr,
                   std::shared_ptr<TBrush> oBrush = nullptr, bool lPixel = true, bool lHScroll = false,
                   int nHelpId = 0, const std::string& cBorder = "", bool lSysMenu = true,
                   bool lCaption = true, bool lMin = true, bool lMax = true);

    std::shared_ptr<TIcon> oIcon;
    WindowActions aActions;

    // ACTIVATE WINDOW with every clause, by position: the show state ("NORMAL", "ICONIZED", "MAXIMIZED")
    // and the 18 actions of WindowActions in their order.
    void Activate(const std::string& cShow = "NORMAL", MouseAction bLClicked = nullptr,
                  MouseAction bRClicked = nullptr, std::function<void(int, int)> bMoved = nullptr,
                  std::function<void(int, int, int)> bResized = nullptr, PaintAction bPainted = nullptr,
                  KeyAction bKeyDown = nullptr, std::function<void(TWindow&)> bInit = nullptr,
                  Action bUp = nullptr, Action bDown = nullptr, Action bPgUp = nullptr,
                  Action bPgDn = nullptr, Action bLeft = nullptr, Action bRight = nullptr,
                  Action bPgLeft = nullptr, Action bPgRight = nullptr, Predicate bValid = nullptr,
                  std::function<void(int, int, const std::vector<std::string>&)> bDropFiles = nullptr,
                  MouseAction bLButtonUp = nullptr);
    void Activate(const std::string& cShow, const WindowActions& actions);

    std::string ClassName() const override { return "TMDICHILD"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TMdiChild"; }
    bool lIconic() const { return (nStyle & WS_MINIMIZE) != 0; }
    bool lZoomed() const { return (nStyle & WS_MAXIMIZE) != 0; }
    bool lActive() const;
    void Minimize();
    void Maximize();
    void Restore();
    // Makes it the active child.
    void SetActive();
    // A close request: refused while the valid action says no; else the child is destroyed.
    bool End();
    bool lEnded() const { return ended_; }
    TMdiClient* Client() const;
    TMdiFrame* Frame() const;
    // The rectangle it has when neither minimised nor maximised.
    Rect RestoredRect() const { return restored_; }

    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    LResult SysCommand(unsigned nType, unsigned nLoWord) override;
    LResult ReSize(int nSizeType, int nWidth, int nHeight) override;
    Rect NonClientInsets() const override;
    void PaintNonClient(Canvas& hDC) override;
    int NcHitTest(Point at) override;
    // Where it was when minimised, maximised or arranged (the client's moves go through here).
    void Place(const Rect& rect);

  private:
    friend class TMdiClient;
    std::vector<PlacedBox> boxes() const;
    void nonClientMouse(unsigned nMsg, int nHit, Point screen);
    void dragTo(Point at);
    Rect restored_;
    Rect iconRect_;
    int drag_ = HTNOWHERE;  // the hit code being dragged (caption, a border, a box)
    Point dragFrom_;
    Rect dragStart_;
    bool boxPressed_ = false;
    bool ended_ = false;
    Handle lastFocus_ = 0;
};

}  // namespace kx::kit

#pragma once
// TMdiFrame ("TMDIFRAME"): the main window of a program with MDI children: a top-level window with its menu
// bar, bars and message bar around the MDI client area (oWndClient(), also its oClient). Activate shows it
// and runs its loop until it ends. Ctrl+F4 closes the active child and Ctrl+F6 brings the next one forward;
// a maximised child's title joins the caption ("Frame - [Child]") and its boxes sit at the right of the menu
// bar. FullScreen() switches between the window as it was and the whole screen without caption and frame.

#include <memory>
#include <optional>
#include <string>

#include "platform/kit/window.h"
#include "platform/kit/window_actions.h"

namespace kx::kit {

class TIcon;
class TMdiClient;
class TMdiChild;

class TMdiFrame : public TWindow {
  public:
    // DEFINE WINDOW ... MDI FROM nTop, nLeft TO nBottom, nRight (pixels, on the screen) TITLE MENU BRUSH ICON
    // COLOR STYLE HELPID, on an object made with make_shared (a subclass's too).
    TMdiFrame& New(int nTop, int nLeft, int nBottom, int nRight, const std::string& cTitle,
                   std::shared_ptr<TMenu> oMenu = nullptr, std::shared_ptr<TBrush> oBrush = nullptr,
                   std::shared_ptr<TIcon> oIcon = nullptr, std::optional<Colour> nClrFore = std::nullopt,
                   std::optional<Colour> nClrBack = std::nullopt,
                   std::optional<std::uint32_t> nStyle = std::nullopt, int nHelpId = 0);

    std::shared_ptr<TIcon> oIcon;
    bool lFullScreen = false;
    WindowActions aActions;

    std::string ClassName() const override { return "TMDIFRAME"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TMdiFrame"; }
    std::shared_ptr<TMdiClient> oWndClient() const { return client_; }

    // ACTIVATE WINDOW: shows it ("NORMAL", "MAXIMIZED", "ICONIZED") and runs until it ends.
    void Activate(const std::string& cShow = "NORMAL", const WindowActions& actions = {});
    // A close request: refused while the valid action says no; else the children and the window go.
    bool End();
    bool lEnded() const { return ended_; }
    void FullScreen();
    void Tile(bool lHorizontal = false);
    void Cascade();
    void NextWindow();
    void ArrangeIcons();
    void IconizeAll();
    bool CloseAll();
    // The title without a maximised child's.
    const std::string& cTitle() const { return title_; }
    void SetText(const std::string& cText) override;

    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override;
    bool TranslateKey(unsigned nMsg, unsigned nKey) override;
    void PaintMenuBarExtras(Canvas& hDC, Size bar) override;
    bool MenuBarMouse(unsigned nMsg, Point at) override;
    // The active child changed, or was maximised or restored.
    void ChildActivated();

  private:
    std::shared_ptr<TMdiClient> client_;
    std::string title_;
    bool ended_ = false;
    Rect windowed_;
    std::uint32_t windowedStyle_ = 0;
    int pressedBox_ = -1;
};

}  // namespace kx::kit

#pragma once
// Tracking a menu while the user is in it, as Windows' menu loop does: a modal loop on the owner window in
// which every key and mouse event of the process goes to the menu (the pop-ups never take the focus). A bar
// session starts with Alt, F10, Alt and a hot letter or a click on the bar; a pop-up session with
// TrackPopupMenu. Arrows move between items and bar entries, Enter or a click chooses, a hot letter picks
// its item, Escape closes one level, a click outside leaves. Opening a pop-up asks its items' `when`
// conditions; lighting an item shows its message in the owner's message bar. The chosen item's command
// (WM_COMMAND with its id) goes to the owner after the menu has closed; the item's action runs when no
// handler answers it.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;
class TMenu;
class TMenuItem;
class TMenuPopup;

class MenuTracker {
  public:
    // The session running now, nullptr when none.
    static MenuTracker* Active();

    // Bar session on `owner`'s menu bar with item nItem lit, its pop-up open or not.
    static void TrackBar(TWindow& owner, int nItem, bool lOpen);
    // Pop-up session: `menu` at `screen`, commands to `target`.
    static void TrackPopup(const std::shared_ptr<TMenu>& menu, TWindow& target, Point screen);

    TWindow& Owner() const { return *owner_; }
    // The bar of a bar session (nullptr in a pop-up session) and its lit entry (-1 none).
    TMenu* Bar() const { return bar_.get(); }
    int BarItem() const { return barItem_; }
    // The open pop-ups, outermost first.
    std::vector<TMenuPopup*> Popups() const;

    // Input while tracking. Keys: WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP, WM_CHAR; mouse: the
    // message with the point on the screen.
    void Key(unsigned nMsg, unsigned nKey);
    void Mouse(unsigned nMsg, Point screen);
    // Opens a sub-menu or chooses a command item of the innermost pop-up (or, with no pop-up, of the bar).
    void Pick(int nItem);
    // Leaves the menu without a choice.
    void Cancel();
    // An item was chosen or the menu left; the session closes when its loop next looks.
    bool lEnded() const { return ended_; }

  private:
    struct Level;
    MenuTracker(TWindow& owner, TWindow& target);
    ~MenuTracker();
    void run();
    void openBarItem(int nItem, bool lOpen, bool lLightFirst);
    void openSubMenu(int nItem, bool lLightFirst);
    void closeLevelsFrom(std::size_t nLevel);
    void light(std::size_t nLevel, int nItem);
    void moveInLevel(int nStep);
    void choose(TMenuItem& item);
    void hotLetter(unsigned char letter);
    int barItemAt(Point screen) const;
    Point barToScreen(Point inBar) const;
    TMenu& innermost() const;
    // The help id F1 asks for: the lit item's, else the owner's.
    int litHelpId() const;

    std::shared_ptr<TWindow> owner_;
    std::shared_ptr<TWindow> target_;
    std::shared_ptr<TMenu> bar_;
    std::shared_ptr<TMenu> popupRoot_;
    Point popupAt_;
    int barItem_ = -1;
    std::vector<Level> levels_;
    int chosenId_ = 0;
    std::shared_ptr<TMenuItem> chosen_;
    bool ended_ = false;
    MenuTracker* outer_ = nullptr;
};

// TrackPopupMenu: shows `menu` at a point of `window`'s client area.
void TrackPopupMenu(const std::shared_ptr<TMenu>& menu, TWindow& window, Point atClient);
// The item behind a menu command of `window`: of its menu bar, or of the pop-up it tracked last.
TMenuItem* MenuCommandItem(TWindow& window, int nId);

}  // namespace kx::kit

#pragma once
// The window of an open pop-up menu ("#32768"): top-level, topmost and never activated, so the focus stays
// where it was; it shows one menu with its lit item. The tracker (menu_tracker.h) opens, drives and closes
// it.

#include <memory>

#include "platform/kit/window.h"

namespace kx::kit {

class TMenuPopup : public TWindow {
  public:
    // Opens the pop-up with its top left at `at` on the screen, kept on the screen; `owner` is the window the
    // menu belongs to.
    static std::shared_ptr<TMenuPopup> Open(std::shared_ptr<TMenu> menu, TWindow& owner, Point at);
    ~TMenuPopup() override;

    std::shared_ptr<TMenu> oPopupMenu;
    int nLit = -1;

    std::string ClassName() const override { return "TMENUPOPUP"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "#32768"; }
    void EraseBackground(Canvas& hDC) override;
    void Paint() override;
    void SetLit(int nItem);
    // The rectangle of an item on the screen.
    Rect ItemOnScreen(int nItem) const;
    // The item at a point of the screen, -1 for none.
    int ItemAtScreen(Point at) const;
    bool ContainsScreen(Point at) const { return GetRect().contains(at); }
    void Close();
};

}  // namespace kx::kit

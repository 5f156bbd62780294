#pragma once
// TMenu: a menu bar or a pop-up menu, drawn by the kit. A bar belongs to a top-level window (oWnd, which
// SetMenu sets) and sits in its non-client area above the client rectangle; a pop-up is shown at (row, col)
// of a window by Activate and tracked until an item is chosen or the user leaves it (menu_tracker.h). Items
// are TMenuItem, a sub-menu hangs from its item. hMenu is the handle programs pass to the menu functions
// called by name (menu_functions.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/gdi_handles.h"
#include "platform/kit/menu/menu_item.h"

namespace kx::kit {

class TWindow;
class TBrush;

class TMenu : public std::enable_shared_from_this<TMenu> {
  public:
    // A menu bar, or a pop-up menu (also the sub-menus).
    static std::shared_ptr<TMenu> New(bool lPopup = false);
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    GdiHandle hMenu = 0;
    TWindow* oWnd = nullptr;  // the window whose bar it is, or that shows the pop-up
    bool lPopup = false;
    std::vector<std::shared_ptr<TMenuItem>> aItems;
    TMenuItem* oParentItem = nullptr;  // the item a sub-menu hangs from
    Colour nClrPane;
    Colour nClrText;
    // The background (solid or pattern) set through SetMenuInfo; nothing: nClrPane.
    std::shared_ptr<TBrush> oBrush;
    GdiHandle hBrushBack = 0;  // the handle it was set with, given back by GetMenuInfo
    int nMenuBarHeight = 0;    // 0: the system's height

    // Appends an item (its id is given one when it has none) and returns it.
    TMenuItem& Add(std::shared_ptr<TMenuItem> item);
    TMenuItem& AddSeparator();
    // Removes the item with this id, searching the sub-menus too; false when there is none.
    bool DelMenuItem(int nId);
    // The item with this id, searching the sub-menus; nullptr when there is none.
    TMenuItem* GetMenuItem(int nId);
    // The bar's height in pixels (SetMenuInfo's metrics and the window's client area follow).
    void SetHeightMenuBar(int nHeight);
    int BarHeight() const;
    // Repaints the bar in its window.
    void DrawMenuBar();
    // The items changed: the bar is painted again.
    void Changed();
    // Shows a pop-up menu at (nRow, nCol) of `window`'s client area and tracks it; the chosen item's action
    // runs after it closes.
    void Activate(int nRow, int nCol, TWindow* window);
    // Runs the `when` conditions of the items, as a pop-up does when it opens.
    void EvalWhen();
    // DestroyMenu: the handle and those of the sub-menus stop answering; the bar leaves its window.
    void End();
    // The root of a sub-menu tree (the bar or the outermost pop-up).
    TMenu& Root();
    // The effective background: the brush's colour or picture, or nClrPane.
    Colour PaneColour() const;

  private:
    TMenu();
    friend class MenuBuilder;
};

// A window's menu bar height, 0 when it has no bar.
int MenuBarHeight(const TWindow& window);

}  // namespace kx::kit

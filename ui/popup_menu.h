#pragma once
// The right-click menu of a list window: one item per control of its bar (or of an array of controls), with
// the control's hot letter marked in the caption, its message, action and when-condition.

#include <string>

#include "platform/kit/menu/menu.h"
#include "platform/kit/window.h"
#include "ui/hot_keys.h"

namespace kx::ui {

// Shows the menu at (nRow, nCol) of oWnd (nullptr: the host's main window). From a bar (lFromBar): combo
// boxes get no item but keep their letter, a control starting a group gets a separator before it and a
// picture button lends its picture; from an array: a push button's caption is its text without "&".
void POPUPMENU(int nRow, int nCol, kit::TWindow* oWnd, const Controls& aControls, const std::string& cKeys,
               bool lFromBar);
// The menu POPUPMENU shows.
std::shared_ptr<kit::TMenu> PopupMenuOf(const Controls& aControls, const std::string& cKeys, bool lFromBar);

// A caption with "&" before the first place its letter occurs in it (in capitals); unchanged without it.
std::string MarkHotLetter(const std::string& cCaption, char cLetter);

}  // namespace kx::ui

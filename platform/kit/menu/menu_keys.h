#pragma once
// The keys that belong to menus, looked at before a key reaches the control with the focus: every key while
// a menu is tracked; Alt pressed and let go alone, or F10, lights the first entry of the menu bar; Alt with a
// letter or digit becomes WM_SYSCOMMAND SC_KEYMENU with the character, which the window offers to its
// controls and then to its bar; an item's accelerator sends WM_COMMAND with the item's id and 1 in the high
// word, unless the item is disabled once its pop-up's `when` conditions have been asked.

namespace kx::kit {

class TWindow;

// True when the key was taken.
bool TranslateMenuKey(TWindow& topLevel, unsigned nMsg, unsigned nKey);
// Opens the bar entry whose hot letter is `nChar`; false when the window's bar has none.
bool OpenMenuByLetter(TWindow& window, unsigned nChar);

}  // namespace kx::kit

/*
 * Looks at key messages of a top-level window before they go on. An active tracker takes every
 * key. Otherwise the state in altAlone notices Alt pressed and let go alone. Each other key down
 * is tried as an accelerator through the whole menu tree, then as F10, then as Alt with a letter
 * or digit. OpenMenuByLetter is the last step of SC_KEYMENU: it opens the bar entry with that hot
 * letter.
 */
#include "platform/kit/menu/menu_keys.h"

#include <cctype>
#include <utility>

#include "platform/kit/hot_letter.h"
#include "platform/kit/input.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// Alt went down and nothing else since: letting it go enters the menu bar.
bool altAlone = false;

bool hasBar(const TWindow& window) {
    return window.oMenu && !window.oMenu->lPopup && !window.oMenu->aItems.empty();
}

bool isLetterOrDigit(unsigned nKey) {
    return (nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9');
}

// Depth first in item order, so the first match wins: an item, then everything in its sub-menu,
// then the next item.
TMenuItem* findAccelerator(TMenu& menu, unsigned nKey, bool lShift, bool lControl, bool lAlt) {
    for (auto& item : menu.aItems) {
        if (item->MatchesAccelerator(nKey, lShift, lControl, lAlt)) return item.get();
        if (item->oSubMenu)
            if (TMenuItem* deeper = findAccelerator(*item->oSubMenu, nKey, lShift, lControl, lAlt))
                return deeper;
    }
    return nullptr;
}

bool translateAccelerator(TWindow& topLevel, unsigned nKey, bool lAlt) {
    if (!topLevel.oMenu) return false;
    auto menu = topLevel.oMenu;
    TMenuItem* item = findAccelerator(*menu, nKey, IsKeyDown(VK_SHIFT), IsKeyDown(VK_CONTROL), lAlt);
    if (!item) return false;
    // The holding pop-up's when-conditions are asked first so lActive is current; a disabled item
    // still takes the key.
    if (item->oMenu) item->oMenu->EvalWhen();
    if (!item->lActive) return true;
    int nId = item->nId;
    // A high word of 1 marks an accelerator. If the window does not answer, the item is looked up
    // again by id, since the send may have changed the menu, and its action runs.
    if (!topLevel.SendMsg(WM_COMMAND, MakeLong(static_cast<unsigned>(nId), 1), 0))
        if (TMenuItem* still = menu->GetMenuItem(nId)) still->Run();
    return true;
}

}  // namespace

bool TranslateMenuKey(TWindow& topLevel, unsigned nMsg, unsigned nKey) {
    if (MenuTracker* tracker = MenuTracker::Active()) {
        tracker->Key(nMsg, nKey);
        return true;
    }
    bool down = nMsg == WM_KEYDOWN || nMsg == WM_SYSKEYDOWN;
    bool up = nMsg == WM_KEYUP || nMsg == WM_SYSKEYUP;
    if (nKey == VK_MENU) {
        if (down) altAlone = true;
        // exchange clears the flag in either case; the bar opens only on a release with no other
        // key pressed since Alt went down.
        if (up && std::exchange(altAlone, false) && hasBar(topLevel)) {
            MenuTracker::TrackBar(topLevel, 0, false);
            return true;
        }
        return false;
    }
    if (!down) return false;
    // Any other key down spoils a pending lone Alt.
    altAlone = false;
    // A key pressed with Alt held arrives as WM_SYSKEYDOWN.
    bool alt = nMsg == WM_SYSKEYDOWN;
    if (translateAccelerator(topLevel, nKey, alt)) return true;
    if (nKey == VK_F10 && !alt && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && hasBar(topLevel)) {
        MenuTracker::TrackBar(topLevel, 0, false);
        return true;
    }
    if (alt && isLetterOrDigit(nKey)) {
        topLevel.SendMsg(WM_SYSCOMMAND, SC_KEYMENU,
                         static_cast<LParam>(std::tolower(static_cast<int>(nKey))));
        return true;
    }
    return false;
}

bool OpenMenuByLetter(TWindow& window, unsigned nChar) {
    if (!hasBar(window)) return false;
    auto bar = window.oMenu;
    // Compared in upper case, as HotLetter gives it. The first entry that matches opens with its
    // pop-up.
    unsigned char letter = UpperCharacter(static_cast<unsigned char>(nChar & 0xFF));
    for (std::size_t i = 0; i < bar->aItems.size(); ++i)
        if (!bar->aItems[i]->lSeparator && bar->aItems[i]->HotLetter() == letter) {
            MenuTracker::TrackBar(window, static_cast<int>(i), true);
            return true;
        }
    return false;
}

}  // namespace kx::kit

/*
 * Runs the modal loop of an open menu. TrackBar and TrackPopup build a tracker on the stack, and
 * run makes it the active one and captures the mouse for the owner. RunModalLoop then spins until
 * ended_ is set. Key and Mouse move the lit item across the bar and a stack of pop-up levels, each
 * level a menu with its window, the innermost last. choose or Cancel end the loop. Everything is
 * closed before any command is sent, and an unanswered WM_COMMAND runs the chosen item's action.
 */
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/coordinates.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/help_request.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// The tracker whose loop is running; TranslateMenuKey hands it every key.
MenuTracker* active = nullptr;

// The pop-up tracked last and the window its commands went to, for MenuCommandItem.
struct LastPopup {
    // Held weakly, so remembering the pop-up does not keep its menu alive.
    std::weak_ptr<TMenu> menu;
    Handle target = 0;
};
LastPopup lastPopup;

bool isKeyDown(unsigned nMsg) {
    return nMsg == WM_KEYDOWN || nMsg == WM_SYSKEYDOWN;
}

bool isButtonDown(unsigned nMsg) {
    // Any of these outside the menus ends tracking.
    return nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN ||
           nMsg == WM_LBUTTONDBLCLK || nMsg == WM_NCLBUTTONDOWN || nMsg == WM_NCRBUTTONDOWN;
}

bool selectable(const TMenu& menu, int nItem) {
    return nItem >= 0 && nItem < static_cast<int>(menu.aItems.size()) &&
           !menu.aItems[static_cast<std::size_t>(nItem)]->lSeparator;
}

}  // namespace

struct MenuTracker::Level {
    std::shared_ptr<TMenu> menu;
    std::shared_ptr<TMenuPopup> window;
};

MenuTracker* MenuTracker::Active() {
    return active;
}

MenuTracker::MenuTracker(TWindow& owner, TWindow& target)
    : owner_(owner.shared_from_this()), target_(target.shared_from_this()) {}

MenuTracker::~MenuTracker() = default;

void MenuTracker::TrackBar(TWindow& owner, int nItem, bool lOpen) {
    TWindow* top = owner.TopLevel();
    // Only one tracker runs at a time, and the window needs a non-empty bar that is not a pop-up.
    if (active || !top || !top->oMenu || top->oMenu->lPopup || top->oMenu->aItems.empty()) return;
    MenuTracker tracker(*top, *top);
    tracker.bar_ = top->oMenu;
    tracker.bar_->EvalWhen();
    int count = static_cast<int>(tracker.bar_->aItems.size());
    // The entry is clamped into range and its pop-up opens only when lOpen is set.
    tracker.openBarItem(std::clamp(nItem, 0, count - 1), lOpen, true);
    tracker.run();
}

void MenuTracker::TrackPopup(const std::shared_ptr<TMenu>& menu, TWindow& target, Point screen) {
    TWindow* top = target.TopLevel();
    // The owner, the target's top-level, holds the capture and the loop; the target gets the
    // command.
    if (active || !top || !menu) return;
    MenuTracker tracker(*top, target);
    tracker.popupRoot_ = menu;
    menu->EvalWhen();
    tracker.levels_.push_back({menu, TMenuPopup::Open(menu, *top, screen)});
    tracker.run();
}

void MenuTracker::run() {
    {
        outer_ = active;
        active = this;
        // Leave's destructor runs however the block is left, even by an exception from the loop.
        // It closes every pop-up, unlights the bar, releases the capture and clears the message
        // before any command is sent.
        struct Leave {
            MenuTracker& t;
            ~Leave() {
                t.closeLevelsFrom(0);
                bool hadBar = t.barItem_ >= 0;
                t.barItem_ = -1;
                if (hadBar && t.bar_) t.bar_->DrawMenuBar();
                CurrentBackend().CaptureMouse(nullptr);
                active = t.outer_;
                t.owner_->SetMsg("");
            }
        } leave{*this};
        CurrentBackend().CaptureMouse(owner_.get());
        // Stops once choose or Cancel sets ended_.
        RunModalLoop(*owner_, [this] { return ended_; });
    }
    if (!chosen_) return;
    // Only pop-up menus are remembered for MenuCommandItem; bar items are found through the
    // window's own menu.
    if (popupRoot_) lastPopup = {popupRoot_, target_->hWnd};
    // Unanswered, the command still does what the item says.
    if (!target_->SendMsg(WM_COMMAND, MakeLong(static_cast<unsigned>(chosen_->nId), 0), 0)) chosen_->Run();
}

std::vector<TMenuPopup*> MenuTracker::Popups() const {
    std::vector<TMenuPopup*> out;
    for (const Level& level : levels_)
        out.push_back(level.window.get());
    return out;
}

TMenu& MenuTracker::innermost() const {
    return levels_.empty() ? *bar_ : *levels_.back().menu;
}

int MenuTracker::litHelpId() const {
    // The lit item's help id; with none lit, or an id of 0, the owner's help id is used.
    int lit = levels_.empty() ? barItem_ : levels_.back().window->nLit;
    const TMenu& menu = innermost();
    if (lit >= 0 && lit < static_cast<int>(menu.aItems.size()))
        if (int nHelpId = menu.aItems[static_cast<std::size_t>(lit)]->nHelpId) return nHelpId;
    return HelpIdOf(*owner_);
}

Point MenuTracker::barToScreen(Point inBar) const {
    // The bar lies above the client area, so bar y 0 is client y -BarHeight.
    return ClientToScreen(*owner_, {inBar.x, inBar.y - bar_->BarHeight()});
}

int MenuTracker::barItemAt(Point screen) const {
    if (!bar_) return -1;
    Point origin = barToScreen({0, 0});
    return ItemAt(BarItemRects(*bar_, owner_->GetCliRect().width()), *bar_,
                  {screen.x - origin.x, screen.y - origin.y});
}

void MenuTracker::openBarItem(int nItem, bool lOpen, bool lLightFirst) {
    // Pop-ups close first; a separator or an index out of range leaves barItem_ as it was.
    closeLevelsFrom(0);
    if (!selectable(*bar_, nItem)) return;
    barItem_ = nItem;
    bar_->DrawMenuBar();
    TMenuItem& item = *bar_->aItems[static_cast<std::size_t>(nItem)];
    owner_->SetMsg(item.cMsg);
    // lOpen false only lights the entry, and a disabled entry is lit but never opens.
    if (!lOpen || !item.lActive) return;
    if (!item.oSubMenu) {
        // A bar entry without a sub-menu is chosen at once.
        choose(item);
        return;
    }
    // Conditions are asked just before layout so enabled states are current when shown.
    item.oSubMenu->EvalWhen();
    Rect r = BarItemRects(*bar_, owner_->GetCliRect().width())[static_cast<std::size_t>(nItem)];
    levels_.push_back(
        {item.oSubMenu, TMenuPopup::Open(item.oSubMenu, *owner_, barToScreen({r.left, r.bottom}))});
    if (lLightFirst) moveInLevel(1);
}

void MenuTracker::openSubMenu(int nItem, bool lLightFirst) {
    Level& parent = levels_.back();
    if (!selectable(*parent.menu, nItem)) return;
    TMenuItem& item = *parent.menu->aItems[static_cast<std::size_t>(nItem)];
    if (!item.oSubMenu || !item.lActive) return;
    item.oSubMenu->EvalWhen();
    Rect at = parent.window->ItemOnScreen(nItem);
    // The sub-menu overlaps its parent's border, and its first row lines up with the parent's
    // item.
    Point corner{parent.window->nRight - kPopupBorder, at.top - kPopupBorder};
    Size size = LayOutPopup(*item.oSubMenu).size;
    // No room on the right: the sub-menu opens to the left of its parent.
    if (corner.x + size.cx > CurrentBackend().ScreenSize().cx)
        corner.x = parent.window->nLeft - size.cx + kPopupBorder;
    levels_.push_back({item.oSubMenu, TMenuPopup::Open(item.oSubMenu, *owner_, corner)});
    if (lLightFirst) moveInLevel(1);
}

void MenuTracker::closeLevelsFrom(std::size_t nLevel) {
    while (levels_.size() > nLevel) {
        // Each window is closed before its level is dropped, innermost first.
        levels_.back().window->Close();
        levels_.pop_back();
    }
}

void MenuTracker::light(std::size_t nLevel, int nItem) {
    Level& level = levels_[nLevel];
    level.window->SetLit(nItem);
    // The message bar shows the lit item's text, or is cleared when nothing selectable is lit.
    owner_->SetMsg(selectable(*level.menu, nItem) ? level.menu->aItems[static_cast<std::size_t>(nItem)]->cMsg
                                                  : "");
}

void MenuTracker::moveInLevel(int nStep) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    int count = static_cast<int>(level.menu->aItems.size());
    // With nothing lit, the start lies just outside the ends, so step 1 reaches 0 and step -1
    // reaches count - 1.
    int from = level.window->nLit >= 0 ? level.window->nLit : (nStep > 0 ? -1 : count);
    for (int i = 1; i <= count; ++i) {
        // Wraps both ways, skipping separators: from 0 with step -1 and 5 items, ((-1) % 5 + 5) %
        // 5 = 4. With no items the loop never runs.
        int candidate = ((from + nStep * i) % count + count) % count;
        if (selectable(*level.menu, candidate)) {
            light(levels_.size() - 1, candidate);
            return;
        }
    }
}

void MenuTracker::choose(TMenuItem& item) {
    // The item is found by address in its holding menu so chosen_ owns it through the command. An
    // item with no holding menu ends the loop with nothing chosen.
    for (const auto& held : item.oMenu ? item.oMenu->aItems : std::vector<std::shared_ptr<TMenuItem>>{})
        if (held.get() == &item) chosen_ = held;
    ended_ = true;
}

void MenuTracker::Pick(int nItem) {
    if (levels_.empty()) {
        // On the bar with nothing open, picking opens the entry and lights its first item.
        if (bar_) openBarItem(nItem, true, true);
        return;
    }
    TMenu& menu = innermost();
    if (!selectable(menu, nItem)) return;
    light(levels_.size() - 1, nItem);
    TMenuItem& item = *menu.aItems[static_cast<std::size_t>(nItem)];
    // A disabled item is lit but does nothing.
    if (!item.lActive) return;
    if (item.oSubMenu)
        openSubMenu(nItem, true);
    else
        choose(item);
}

void MenuTracker::hotLetter(unsigned char letter) {
    TMenu& menu = innermost();
    std::vector<int> matches;
    for (std::size_t i = 0; i < menu.aItems.size(); ++i)
        if (!menu.aItems[i]->lSeparator && menu.aItems[i]->HotLetter() == letter)
            matches.push_back(static_cast<int>(i));
    if (matches.empty()) return;
    if (matches.size() == 1) {
        Pick(matches.front());
        return;
    }
    // Several items share the letter: each press lights the next of them.
    int lit = levels_.empty() ? barItem_ : levels_.back().window->nLit;
    // The first match after the lit item, wrapping: with matches 1, 4 and 6, lit 4 gives 6 and lit
    // 6 gives 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), lit);
    int item = next == matches.end() ? matches.front() : *next;
    if (levels_.empty()) {
        // On the bar, a shared letter only lights the entry without opening it.
        openBarItem(item, false, false);
    } else {
        light(levels_.size() - 1, item);
    }
}

void MenuTracker::Cancel() {
    ended_ = true;
}

void MenuTracker::Key(unsigned nMsg, unsigned nKey) {
    if (!isKeyDown(nMsg) || ended_) return;
    int barCount = bar_ ? static_cast<int>(bar_->aItems.size()) : 0;
    // Wraps both ways; it is only called when bar_ is set, and TrackBar needs a non-empty bar.
    auto barStep = [&](int step) { return ((barItem_ + step) % barCount + barCount) % barCount; };
    switch (nKey) {
        case VK_MENU:
        case VK_F10:
            Cancel();
            return;
        case VK_ESCAPE:
            if (levels_.empty()) {
                Cancel();
                return;
            }
            // Escape closes only the innermost pop-up. In a pop-up-only track, closing the last
            // level ends tracking.
            closeLevelsFrom(levels_.size() - 1);
            if (levels_.empty() && !bar_) Cancel();
            return;
        case VK_UP:
        case VK_DOWN:
            if (levels_.empty()) {
                if (bar_) openBarItem(barItem_, true, true);
            } else {
                moveInLevel(nKey == VK_DOWN ? 1 : -1);
            }
            return;
        case VK_LEFT:
            if (levels_.size() > 1) {
                closeLevelsFrom(levels_.size() - 1);
            } else if (bar_) {
                // Moving along the bar keeps the mode: a pop-up opens only if one was open.
                openBarItem(barStep(-1), !levels_.empty(), true);
            }
            return;
        case VK_RIGHT: {
            if (!levels_.empty()) {
                TMenu& menu = innermost();
                int lit = levels_.back().window->nLit;
                // Right opens the lit item's sub-menu; otherwise it moves to the next bar entry.
                if (selectable(menu, lit) && menu.aItems[static_cast<std::size_t>(lit)]->oSubMenu) {
                    openSubMenu(lit, true);
                    return;
                }
            }
            if (bar_) openBarItem(barStep(1), !levels_.empty(), true);
            return;
        }
        case VK_RETURN:
            Pick(levels_.empty() ? barItem_ : levels_.back().window->nLit);
            return;
        case VK_F1:
            RequestHelp(litHelpId());
            return;
        default:
            break;
    }
    // Letter keys arrive as upper-case virtual keys, the case HotLetter gives.
    if ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9'))
        hotLetter(static_cast<unsigned char>(nKey));
}

void MenuTracker::Mouse(unsigned nMsg, Point screen) {
    if (ended_) return;
    // Searched innermost first, since later pop-ups lie on top.
    for (std::size_t n = levels_.size(); n-- > 0;) {
        TMenuPopup& window = *levels_[n].window;
        if (!window.ContainsScreen(screen)) continue;
        int item = window.ItemAtScreen(screen);
        TMenu& menu = *levels_[n].menu;
        TMenuItem* hit = selectable(menu, item) ? menu.aItems[static_cast<std::size_t>(item)].get() : nullptr;
        if (nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN) {
            // Moving onto another item closes the deeper levels first.
            if (item != window.nLit) {
                closeLevelsFrom(n + 1);
                light(n, item);
            }
            // Hovering opens a sub-menu without lighting its first item, and only if no deeper
            // level is already open.
            if (hit && hit->oSubMenu && levels_.size() == n + 1) openSubMenu(item, false);
        } else if ((nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONUP) && hit && hit->lActive && !hit->oSubMenu) {
            choose(*hit);
        }
        return;
    }
    if (int entry = barItemAt(screen); entry >= 0) {
        if (nMsg == WM_LBUTTONDOWN) {
            // Pressing the bar entry whose pop-up is open closes the menus.
            if (entry == barItem_ && !levels_.empty())
                Cancel();
            else
                openBarItem(entry, true, false);
        } else if (nMsg == WM_MOUSEMOVE && entry != barItem_ && !levels_.empty()) {
            openBarItem(entry, true, false);
        }
        return;
    }
    // A button press outside every pop-up and the bar ends tracking; moves there are ignored.
    if (isButtonDown(nMsg)) Cancel();
}

void TrackPopupMenu(const std::shared_ptr<TMenu>& menu, TWindow& window, Point atClient) {
    MenuTracker::TrackPopup(menu, window, ClientToScreen(window, atClient));
}

TMenuItem* MenuCommandItem(TWindow& window, int nId) {
    if (window.oMenu)
        if (TMenuItem* item = window.oMenu->GetMenuItem(nId)) return item;
    // Pop-up ids are searched only for the window that got the last pop-up's command, and only
    // while that menu still lives.
    if (lastPopup.target != window.hWnd) return nullptr;
    auto popup = lastPopup.menu.lock();
    return popup ? popup->GetMenuItem(nId) : nullptr;
}

}  // namespace kx::kit

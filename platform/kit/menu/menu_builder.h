#pragma once
// Builds a menu the way the class library's MENU ... ENDMENU commands do: the first Begin starts the bar (or
// a pop-up), Item adds an item to the menu being built, a Begin right after an item opens that item's
// sub-menu, Separator adds a line, End closes the menu being built; End of the outermost menu gives it.

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/menu/menu.h"

namespace kx::kit {

// The clauses of MENUITEM besides its prompt.
struct MenuItemSpec {
    std::string cMsg{};
    bool lChecked = false;
    bool lActive = true;
    Action bAction{};
    Predicate bWhen{};
    std::string cResName{};
    std::string cBmpFile{};
    unsigned nAccFlags = 0;
    unsigned nAccKey = 0;
    int nHelpId = 0;
    int nId = 0;  // 0: the kit numbers it
};

class MenuBuilder {
  public:
    explicit MenuBuilder(bool lPopup = false) : lPopup_(lPopup) {}
    TMenu& Begin();
    TMenuItem& Item(const std::string& cPrompt, MenuItemSpec desc = {});
    void Separator();
    // Closes the menu being built; the outermost one is returned when it closes (nullptr before).
    std::shared_ptr<TMenu> End();
    // The menu built so far (the outermost), also before it is closed.
    std::shared_ptr<TMenu> Root() const { return root_; }
    bool Building() const { return !open_.empty(); }

  private:
    TMenu& current();
    bool lPopup_;
    std::shared_ptr<TMenu> root_;
    std::vector<std::shared_ptr<TMenu>> open_;
};

}  // namespace kx::kit

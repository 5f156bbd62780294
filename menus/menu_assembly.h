#pragma once
// A menu bar being put together from the rows of a menu table and the built-in submenus, with the option
// registry it fills: items go into the menu open now (nothing is added once the bar is closed), each slot is
// recorded, and stored actions are compiled into the items' actions (an action that does not compile, or
// that calls a function not registered, leaves its item disabled).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "menus/option_registry.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/rt/value.h"

namespace kx::menus {

class MenuAssembly {
  public:
    // Starts the bar; built-in items take the slots after nLastRecord.
    explicit MenuAssembly(std::uint32_t nLastRecord = 0);

    bool Open() const { return builder_.Building(); }
    // An item of the menu open now (nothing once the bar is closed).
    std::shared_ptr<kit::TMenuItem> Item(const std::string& cPrompt, kit::MenuItemSpec desc);
    // An item that opens a submenu receiving what follows.
    void Submenu(const std::string& cPrompt, const std::string& cMsg, const std::string& cPicture = {});
    void Separator();
    // Closes the menu open now (the bar itself when it is the only one).
    void EndMenu();
    // Closes every open level, the bar last.
    void CloseBar();
    // The bar, closed.
    std::shared_ptr<kit::TMenu> Finish();
    // The bar being built (its owner window is known once it is attached).
    kit::TMenu* Bar() const { return builder_.Root().get(); }

    // The next slot of a built-in item.
    std::size_t NextBuiltinSlot() { return ++nBuiltin_; }
    OptionTables& Tables() { return tables_; }

    // The action of a stored expression: "{ ||" + text + "}" compiled; nothing when it does not compile
    // (said on standard error with `cWhere`, unless that is empty).
    static std::optional<rt::Value> CompileAction(const std::string& cAction, const std::string& cWhere);
    // The kit action that runs a compiled block.
    static kit::Action Runs(rt::Value block);

  private:
    kit::MenuBuilder builder_;
    OptionTables tables_;
    std::size_t nBuiltin_;
};

// The picture clauses of an item: a bitmap file when a file of that name exists, else a resource name.
void SetPicture(kit::MenuItemSpec& desc, const std::string& cPicture);

}  // namespace kx::menus

/*
 * Wraps a menu builder so items are only added while some level is open, and compiles stored
 * action text into blocks. The constructor opens the bar's top level. Submenu opens a nested level
 * only after its item was added; EndMenu closes one level, and CloseBar or Finish close them all.
 * Built-in item slots count up from the last table record given to the constructor.
 */
#include "menus/menu_assembly.h"

#include <iostream>

#include "platform/expr/expression.h"
#include "platform/kit/menu/menu.h"
#include "platform/os/file_functions.h"
#include "platform/rt/block.h"

namespace kx::menus {

MenuAssembly::MenuAssembly(std::uint32_t nLastRecord) : nBuiltin_(nLastRecord) {
    // The top level is opened at once, so Open() is true from construction until the bar is
    // closed.
    builder_.Begin();
}

std::shared_ptr<kit::TMenuItem> MenuAssembly::Item(const std::string& cPrompt, kit::MenuItemSpec desc) {
    if (!Open()) return nullptr;
    kit::TMenuItem& item = builder_.Item(cPrompt, std::move(desc));
    // Returns the shared pointer the item's menu holds for it, the last one added.
    return item.oMenu->aItems.back();
}

void MenuAssembly::Submenu(const std::string& cPrompt, const std::string& cMsg, const std::string& cPicture) {
    kit::MenuItemSpec desc{.cMsg = cMsg};
    SetPicture(desc, cPicture);
    // When the bar is already closed, no item is made and no level opened, which keeps Begin and
    // End paired.
    if (!Item(cPrompt, std::move(desc))) return;
    builder_.Begin();
}

void MenuAssembly::Separator() {
    if (Open()) builder_.Separator();
}

void MenuAssembly::EndMenu() {
    if (Open()) builder_.End();
}

void MenuAssembly::CloseBar() {
    while (Open())
        builder_.End();
}

std::shared_ptr<kit::TMenu> MenuAssembly::Finish() {
    CloseBar();
    return builder_.Root();
}

std::optional<rt::Value> MenuAssembly::CompileAction(const std::string& cAction, const std::string& cWhere) {
    // The text is wrapped as a block literal: "Foo()" becomes "{ ||Foo()}". Evaluating the
    // compiled expression yields the block itself without running it.
    const expr::Compiled compiled = expr::compile("{ ||" + cAction + "}");
    if (!compiled.ok()) {
        if (!cWhere.empty()) std::cerr << cWhere << ": " << compiled.error().message() << "\n";
        return std::nullopt;
    }
    return compiled.expression().evaluate();
}

kit::Action MenuAssembly::Runs(rt::Value block) {
    // The block is moved into the action and run with no arguments each time the action fires.
    return [block = std::move(block)] { rt::eval(block, {}); };
}

void SetPicture(kit::MenuItemSpec& desc, const std::string& cPicture) {
    if (cPicture.empty()) return;
    // An existing file of that name wins over a resource of the same name.
    if (os::fileExists(cPicture)) {
        desc.cBmpFile = cPicture;
    } else {
        desc.cResName = cPicture;
    }
}

}  // namespace kx::menus

/*
 * Builds a menu tree with a stack of the menus still open. Begin pushes either a new root or a
 * sub-menu hung on the last item of the menu on top. Item and Separator add to the menu on top,
 * and End pops it. The root is handed back only when the stack empties, so each Begin needs a
 * matching End.
 */
#include "platform/kit/menu/menu_builder.h"

#include <stdexcept>

namespace kx::kit {

TMenu& MenuBuilder::current() {
    if (open_.empty()) throw std::logic_error("a menu item is added while no menu is being built");
    return *open_.back();
}

TMenu& MenuBuilder::Begin() {
    if (open_.empty()) {
        root_ = TMenu::New(lPopup_);
        open_.push_back(root_);
        return *root_;
    }
    TMenu& parent = current();
    // A sub-menu hangs from the last item added. An empty menu has no such item, and a separator
    // or an item that already owns a sub-menu cannot take one.
    if (parent.aItems.empty() || parent.aItems.back()->lSeparator || parent.aItems.back()->oSubMenu)
        throw std::logic_error("a sub-menu begins without an item to hang from");
    auto sub = TMenu::New(true);
    TMenuItem& item = *parent.aItems.back();
    item.oSubMenu = sub;
    sub->oParentItem = &item;
    open_.push_back(sub);
    return *sub;
}

TMenuItem& MenuBuilder::Item(const std::string& cPrompt, MenuItemSpec desc) {
    auto item = std::make_shared<TMenuItem>();
    item->cPrompt = cPrompt;
    item->cMsg = std::move(desc.cMsg);
    item->lChecked = desc.lChecked;
    item->lActive = desc.lActive;
    item->bAction = std::move(desc.bAction);
    item->bWhen = std::move(desc.bWhen);
    item->cResName = std::move(desc.cResName);
    item->cBmpFile = std::move(desc.cBmpFile);
    item->nAccFlags = desc.nAccFlags;
    item->nAccKey = desc.nAccKey;
    item->nHelpId = desc.nHelpId;
    item->nId = desc.nId;
    // The picture is loaded here, from the file and resource names just copied.
    item->LoadBitmap();
    return current().Add(std::move(item));
}

void MenuBuilder::Separator() {
    current().AddSeparator();
}

std::shared_ptr<TMenu> MenuBuilder::End() {
    // An End with nothing open changes nothing and gives nullptr.
    if (open_.empty()) return nullptr;
    open_.pop_back();
    // Only the End that empties the stack returns the root: Begin, Item, Begin, End gives nullptr,
    // and the next End gives the root.
    return open_.empty() ? root_ : nullptr;
}

}  // namespace kx::kit

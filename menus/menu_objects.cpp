/*
 * Exposes kit menus and menu items to the script runtime as objects of classes TMENU and
 * TMENUITEM. Each class is a function-local static whose methods are added on first use by an
 * immediately invoked lambda. MenuObject and MenuItemObject wrap a native pointer, and MenuOf and
 * MenuItemOf get it back through the same class objects; a null pointer becomes an empty value.
 */
#include "menus/menu_objects.h"

#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"

namespace kx::menus {
namespace {

using rt::Value;

void addItemMethod(rt::Class& cls, std::string_view name,
                   std::function<Value(kit::TMenuItem&, rt::Args)> body) {
    // The native item is fetched from self on every call; when there is none, the method returns
    // an empty value without running the body.
    cls.addMethod(name, [body = std::move(body)](Value& self, rt::Args args) {
        auto item = std::static_pointer_cast<kit::TMenuItem>(self.object().native());
        return item ? body(*item, args) : Value();
    });
}

const rt::Class& itemClass() {
    static rt::Class cls("TMENUITEM");
    // The lambda runs once, the first time the class is asked for, so the methods are not added
    // again on later calls.
    static const bool made = [] {
        addItemMethod(cls, "SETCHECK", [](kit::TMenuItem& item, rt::Args a) {
            // Only a logical true first argument checks the item; no argument, or one that is not
            // logical, unchecks it.
            item.SetCheck(!a.empty() && a[0].isLogical() && a[0].asLogical());
            return Value();
        });
        addItemMethod(cls, "LCHECKED",
                      [](kit::TMenuItem& item, rt::Args) { return Value::logical(item.lChecked); });
        addItemMethod(cls, "LACTIVE",
                      [](kit::TMenuItem& item, rt::Args) { return Value::logical(item.lActive); });
        // The comma operator runs Enable or Disable and then yields the empty value.
        addItemMethod(cls, "ENABLE", [](kit::TMenuItem& item, rt::Args) { return item.Enable(), Value(); });
        addItemMethod(cls, "DISABLE", [](kit::TMenuItem& item, rt::Args) { return item.Disable(), Value(); });
        addItemMethod(cls, "CPROMPT",
                      [](kit::TMenuItem& item, rt::Args) { return Value::string(item.cPrompt); });
        return true;
    }();
    (void)made;
    return cls;
}

const rt::Class& menuClass() {
    static rt::Class cls("TMENU");
    static const bool made = [] {
        cls.addMethod("END", [](Value& self, rt::Args) {
            // As with items, a self without a native menu does nothing and returns an empty value.
            if (auto menu = std::static_pointer_cast<kit::TMenu>(self.object().native())) menu->End();
            return Value();
        });
        return true;
    }();
    (void)made;
    return cls;
}

}  // namespace

rt::Value MenuObject(std::shared_ptr<kit::TMenu> menu) {
    return menu ? rt::nativeObject<kit::TMenu>(menuClass(), std::move(menu)) : Value();
}

std::shared_ptr<kit::TMenu> MenuOf(const rt::Value& value) {
    return rt::nativeOf<kit::TMenu>(value, menuClass());
}

rt::Value MenuItemObject(std::shared_ptr<kit::TMenuItem> item) {
    return item ? rt::nativeObject<kit::TMenuItem>(itemClass(), std::move(item)) : Value();
}

std::shared_ptr<kit::TMenuItem> MenuItemOf(const rt::Value& value) {
    return rt::nativeOf<kit::TMenuItem>(value, itemClass());
}

}  // namespace kx::menus

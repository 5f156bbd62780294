#pragma once
// Menus and menu items as the run time sees them, so that the option registry can hand them to stored
// expressions and to option functions of other libraries (an item answers SETCHECK, LCHECKED, LACTIVE,
// ENABLE, DISABLE, CPROMPT; a menu answers END).

#include <memory>

#include "platform/rt/value.h"

namespace kx::kit {
class TMenu;
class TMenuItem;
}  // namespace kx::kit

namespace kx::menus {

rt::Value MenuObject(std::shared_ptr<kit::TMenu> menu);
std::shared_ptr<kit::TMenu> MenuOf(const rt::Value& value);
rt::Value MenuItemObject(std::shared_ptr<kit::TMenuItem> item);
std::shared_ptr<kit::TMenuItem> MenuItemOf(const rt::Value& value);

}  // namespace kx::menus

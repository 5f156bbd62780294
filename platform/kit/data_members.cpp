/*
 * Wraps kit objects as run-time object values and unwraps windows back, and formats member values
 * as inspector text. Run-time classes are cached for the process by name and window flag, so one
 * name always yields the same class object; window classes derive from TWINDOW, which is what
 * WindowOfValue checks.
 */
#include "platform/kit/data_members.h"

#include <map>

#include "platform/kit/window.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/object.h"

namespace kx::kit {
namespace {

// One run-time class per kit class name, made when first needed and kept for the process: the windows'
// classes descend from TWINDOW, so an object value tells whether it stands for a window.
const rt::Class& windowClass() {
    static const rt::Class root("TWINDOW");
    return root;
}

// The key includes the window flag, so a non-window class of the same name gets its own class
// object. The name TWINDOW gives the root itself rather than a child of it.
const rt::Class& classNamed(const std::string& cName, bool lWindow) {
    static std::map<std::pair<std::string, bool>, std::unique_ptr<rt::Class>> classes;
    if (lWindow && cName == windowClass().name()) return windowClass();
    auto& cls = classes[{cName, lWindow}];
    if (!cls) cls = std::make_unique<rt::Class>(cName, lWindow ? &windowClass() : nullptr);
    return *cls;
}

}  // namespace

rt::Value KitObjectValue(const std::string& cClassName, std::shared_ptr<void> object) {
    // No object gives a nil value, not an object value.
    if (!object) return rt::Value();
    return rt::nativeObject<void>(classNamed(cClassName, false), std::move(object));
}

rt::Value KitObjectValue(const std::shared_ptr<TWindow>& window) {
    if (!window) return rt::Value();
    return rt::nativeObject<TWindow>(classNamed(window->ClassName(), true), window);
}

std::shared_ptr<TWindow> WindowOfValue(const rt::Value& value) {
    return rt::nativeOf<TWindow>(value, windowClass());
}

std::shared_ptr<TWindow> DataMembers::windowShared(TWindow* window) {
    // shared_from_this needs the window to already be owned by a shared_ptr.
    return window->shared_from_this();
}

std::string MemberText(const rt::Value& value) {
    switch (value.type()) {
        case rt::Type::String:
            return std::string(value.text());
        case rt::Type::Number:
            return rt::numberText(value);
        case rt::Type::Logical:
            return value.asLogical() ? ".T." : ".F.";
        case rt::Type::Date:
            return rt::dtoc(value.dayNumber());
        case rt::Type::Array:
            return "{ ... }";
        case rt::Type::Block:
            return "{|| ... }";
        case rt::Type::Object:
            return "Object";
        case rt::Type::Nil:
            break;
    }
    // Nil falls through to an empty text.
    return "";
}

}  // namespace kx::kit

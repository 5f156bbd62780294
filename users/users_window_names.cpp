// The users window's functions by name. Windows and controls cross by their handles; the window's tables
// are the open users window's. BRWUSERS is not among them: it takes the view USUARIOS opened, a C++ object.

#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "users/current_user.h"
#include "users/user_dialog.h"
#include "users/user_flags.h"
#include "users/user_locate.h"
#include "users/user_maps.h"
#include "users/user_records.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

kit::TWindow* windowOf(const Value& hWnd) {
    return hWnd.isNumber() ? kit::WindowFromHandle(kit::Handle(hWnd.asInteger())) : nullptr;
}

template <typename T>
T* controlOf(const Value& hWnd) {
    return dynamic_cast<T*>(windowOf(hWnd));
}

// Runs an action on the open users window; false while it is closed.
Value onWindow(const std::function<void(UsersWindow&)>& bAction) {
    UsersWindow* w = OpenUsersWindow();
    if (!w) return Value::logical(false);
    bAction(*w);
    return Value::logical(true);
}

PolicyControls policyOf(const Value& aControls) {
    PolicyControls c;
    kit::TWindow** slots[] = {&c.aState[0], &c.aState[1], &c.oChange, &c.oExpires, &c.oValidity, &c.oWarning};
    if (!aControls.isArray()) return c;
    for (std::size_t i = 0; i < std::size(slots) && i < aControls.array().size(); ++i)
        *slots[i] = windowOf(aControls.array().at(i + 1));
    return c;
}

LocateState locateOf(Arguments& a) {
    return {.cAlias = std::string(a.text(0, "")),
            .oList = controlOf<kit::TWBrowse>(a[1]),
            .oGet = controlOf<kit::TGet>(a[2]),
            .oLabel = windowOf(a[3]),
            .nOrder = int(a.integer(4, 1))};
}

void addWindow() {
    define("USUARIOS", [](Arguments& a) { return USUARIOS(a.optionalText(0)); });
    define("LCLSWNDUSER", [](Arguments&) { return onWindow([](UsersWindow& w) { LCLSWNDUSER(w); }); });
    define("LINSMODUSER", [](Arguments& a) {
        UsersWindow* w = OpenUsersWindow();
        return w && LINSMODUSER(*w, int(a.integer(1, 1)));
    });
    define("SAVUSER", [](Arguments& a) {
        const UserValues values = UserValues::FromArray(a[1]);
        const int nMode = int(a.integer(3, 1));
        return onWindow([&](UsersWindow& w) { SAVUSER(w, values, nMode); });
    });
    define("DELUSER", [](Arguments&) { return onWindow([](UsersWindow& w) { DELUSER(w); }); });
    define("GETFREE", [](Arguments&) { return onWindow([](UsersWindow& w) { GETFREE(w); }); });
    define("CONFIGUSER", [](Arguments& a) {
        const int nMode = int(a.integer(2, 0));
        return onWindow([nMode](UsersWindow& w) { CONFIGUSER(w, nMode); });
    });
}

void addRows() {
    define("CNEWCODIGO", [](Arguments& a) {
        const std::optional<std::string> cCode = CNEWCODIGO(a.text(0, ""));
        return cCode ? Value::string(*cCode) : Value();
    });
    define("LISADMIN", [](Arguments& a) { return LISADMIN(a.optionalText(0)); });
    define("SAVECONFIG", [](Arguments& a) {
        UsersWindow* w = OpenUsersWindow();
        SAVECONFIG(a.text(0), w ? w->tables.cConfig : LoginConfigAlias());
    });
    define("DELCONFIG", [](Arguments& a) { DELCONFIG(a.text(0), a.text(1)); });
    define("DELMAPAS", [](Arguments& a) { DELMAPAS(a.text(0)); });
    define("NTXMAPAS", [](Arguments&) { NTXMAPAS(); });
}

void addDialogs() {
    define("LHEREDA", [](Arguments& a) {
        UsersWindow* w = OpenUsersWindow();
        if (!w) return Value::logical(false);
        UserValues values = UserValues::FromArray(a[0]);
        std::string cPrevGroup(a.text(4, ""));
        LHEREDA(values, policyOf(a[2]), w->tables.cGroups, a.logical(3, false), cPrevGroup);
        a.giveBack(0, values.ToArray());
        a.giveBack(4, Value::string(cPrevGroup));
        return Value::logical(true);
    });
    define("HIDECTRLUSERS", [](Arguments& a) { HIDECTRLUSERS(policyOf(a[1])); });
    define("UDBLUSER",
           [](Arguments& a) { UDBLUSER(std::string(a.text(0, "")), controlOf<kit::TWBrowse>(a[1])); });
    define("CHGGET", [](Arguments& a) {
        LocateState state = locateOf(a);
        CHGGET(state);
    });
    define("LKEYPUSHUSER", [](Arguments& a) {
        LocateState state = locateOf(a);
        return LKEYPUSHUSER(state, unsigned(a.integer(5, 0)));
    });
}

void addFlags() {
    define("LPUEDEVERESCRITORIOORVAN",
           [](Arguments& a) { return LPUEDEVERESCRITORIOORVAN(a.optionalText(0)); });
    define("LPUEDEPERSONALIZARESCRITORIOORVAN",
           [](Arguments& a) { return LPUEDEPERSONALIZARESCRITORIOORVAN(a.optionalText(0)); });
    define("LPUEDEEXCLUSIVOCLIENTES",
           [](Arguments& a) { return LPUEDEEXCLUSIVOCLIENTES(a.optionalText(0)); });
    define("LPUEDEORVANRESPONDE", [](Arguments& a) { return LPUEDEORVANRESPONDE(a.optionalText(0)); });
}

}  // namespace

void registerUsersWindowFunctions() {
    addWindow();
    addRows();
    addDialogs();
    addFlags();
}

}  // namespace kx::users

#include "menus/registration.h"

#include "menus/builtin_menus.h"
#include "menus/dictionary_rights.h"
#include "menus/help_items.h"
#include "menus/menu_objects.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "menus/printer_warning.h"
#include "menus/report_rights.h"
#include "menus/report_tree.h"
#include "platform/kit/messages.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"

namespace kx::menus {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

MenuRequest requestOf(Arguments& a) {
    return {.lWindowMenu = a.logical(0, false),
            .lHelpMenu = a.logical(1, false),
            .aExtra = a[2],
            .cMenuDbf = a.optionalText(3),
            .nAccessSet = int(a.integer(4, 1))};
}

// A window passed by name: its handle, or an object that answers END.
std::function<void()> endingOf(const Value& oWnd) {
    if (oWnd.isNumber())
        return [handle = kit::Handle(oWnd.asInteger())] {
            if (kit::TWindow* window = kit::WindowFromHandle(handle)) window->SendMsg(kit::WM_CLOSE);
        };
    if (oWnd.isObject()) return [window = oWnd]() mutable { rt::send(window, "END"); };
    return {};
}

void addMenus() {
    define("OMENUINIT", [](Arguments& a) { return MenuObject(OMENUINIT(requestOf(a))); });
    define("RELOADMENU", [](Arguments& a) { return MenuObject(RELOADMENU(requestOf(a))); });
    define("OMAKEMENU", [](Arguments& a) { return MenuObject(OMAKEMENU(requestOf(a))); });
    define("OGETMENU", [](Arguments&) { return MenuObject(OGETMENU()); });
    define("AGETMENU", [](Arguments&) { return AGETMENU(); });
    define("AMNUNAMES", [](Arguments&) { return AMNUNAMES(); });
    define("AMNUREADO", [](Arguments&) { return AMNUREADO(); });
    define("KX_NACCESO", [](Arguments& a) {
        return KX_NACCESO(a[0].isNumber() ? std::optional<int>(int(a[0].asInteger())) : std::nullopt);
    });
    define("LCHKMENU", [](Arguments& a) {
        int nPos = 0;
        const bool allowed = LCHKMENU(a.text(0, ""), nPos, endingOf(a[2]));
        a.giveBack(1, Value::integer(nPos));
        return allowed;
    });
    define("CACCESOMENU", [](Arguments& a) { return CACCESOMENU(a.text(0, "")); });
    define("LFREEMENU", [](Arguments&) { return LFREEMENU(); });
    define("DOCADICNAME", [](Arguments& a) { return DOCADICNAME(a.optionalText(0)); });
    define("DOCADICIONAL", [](Arguments&) { DOCADICIONAL(); });
    define("CENTRODESOLUCIONES", [](Arguments&) { CENTRODESOLUCIONES(); });
    define("WLCLOSEALLLISTINGWINDOWS", [](Arguments& a) { WLCLOSEALLLISTINGWINDOWS(MenuOf(a[0]).get()); });
}

void addRights() {
    define("ARBOLDELISTADOS", [](Arguments& a) {
        return ARBOLDELISTADOS(a.logical(0, false), std::string(a.text(1, "Listados")),
                               std::string(a.text(2, "ArbolDeListados")), std::string(a.text(3, "Listados")),
                               a.logical(4, false), a.logical(5, false));
    });
    define("LHAYLISTADOSENPANTALLA", [](Arguments&) { return LHAYLISTADOSENPANTALLA(); });
    define("CACCESOLISTADO", [](Arguments& a) {
        return CACCESOLISTADO(a.text(0), {.cCode = a.optionalText(1),
                                          .lOtherUser = a.logical(2, false),
                                          .lSeek = a.logical(3, false),
                                          .cUserCode = std::string(a.text(4, ""))});
    });
    define("CACCESOINFORME", [](Arguments& a) {
        return CACCESOINFORME(
            a.text(0),
            {.cCode = a.optionalText(1), .lEditedUser = a.logical(2, false), .lSeek = a.logical(3, false)});
    });
}

}  // namespace

void registerFunctions() {
    addMenus();
    addRights();
    define("INITPRNMSG", [](Arguments&) { return INITPRNMSG(); });
}

}  // namespace kx::menus

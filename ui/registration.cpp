/*
 * Exposes the window-kit extensions to the script runtime by name. Each rt::define lambda turns
 * script Values (windows as numeric handles, blocks, arrays) into native windows, callbacks and
 * ints, calls the extension and turns the result back into a Value. Windows are resolved through
 * windowOf, and blocks are wrapped in std::function adapters that evaluate them when called.
 * registerFunctions installs the window hooks and makes the picture strips the kit's picture store
 * before any name is defined.
 */
#include "ui/registration.h"

#include "platform/kit/button_pictures.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/menu/menu.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "ui/calendar.h"
#include "ui/combo_functions.h"
#include "ui/dark_look.h"
#include "ui/date_text.h"
#include "ui/edit_line.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/look_switch.h"
#include "ui/menu_bar_colour.h"
#include "ui/msg_get.h"
#include "ui/picture_strips.h"
#include "ui/popup_menu.h"
#include "ui/tree_view.h"
#include "ui/window_hooks.h"

namespace kx::ui {
namespace {

using rt::Arguments;
using rt::Value;

// Windows cross by their handles.
kit::TWindow* windowOf(const Value& uHandle) {
    // Any value that is not a number gives nullptr, so an omitted argument reads as no window.
    return uHandle.isNumber() ? kit::WindowFromHandle(static_cast<kit::Handle>(uHandle.asInteger()))
                              : nullptr;
}

template <class T>
T* windowAs(const Value& uHandle) {
    // dynamic_cast also gives nullptr when the window exists but is of another class, so callers
    // test one result for both cases.
    return dynamic_cast<T*>(windowOf(uHandle));
}

// A bar by its handle, or an array of controls' handles.
Controls controlsOf(const Value& uBar) {
    // A value that resolves to a window is taken as a bar and its own controls are used; only
    // otherwise is it read as an array.
    if (kit::TWindow* bar = windowOf(uBar)) return bar->aControls;
    Controls controls;
    // Script arrays are indexed from 1; handles that name no window are dropped, so the result can
    // be shorter than the array.
    if (uBar.isArray())
        for (std::size_t i = 1; i <= uBar.array().size(); ++i)
            if (kit::TWindow* control = windowOf(uBar.array().at(i)))
                controls.push_back(control->shared_from_this());
    return controls;
}

DateAction dateBlock(const Value& bBlock) {
    if (!bBlock.isBlock()) return nullptr;
    // The block is captured by value, so it stays alive as long as the action is kept; the date
    // reaches it as a script date value.
    return [bBlock](std::int32_t dDate) { rt::eval(bBlock, {Value::date(dDate)}); };
}

kit::Predicate predicateBlock(const Value& bBlock) {
    if (!bBlock.isBlock()) return nullptr;
    // The block's result is read as a logical each time the predicate is asked.
    return [bBlock] { return rt::eval(bBlock).asLogical(); };
}

// A block that builds a row editor's fields: called with the dialog's handle, an array of slots to fill
// with the fields' handles and the font's handle.
FieldMaker fieldBlock(const Value& bBlock) {
    if (!bBlock.isBlock()) return nullptr;
    return [bBlock](kit::TDialog& oDlg, std::vector<std::shared_ptr<kit::TGet>>& aGets,
                    std::shared_ptr<kit::TFont> oFont) {
        // Slots start empty, one per field. After the block runs, each slot (1-based, hence i + 1)
        // holding a TGet handle replaces the matching field; any other slot leaves that field as
        // it was.
        Value slots = Value::newArray(aGets.size());
        rt::eval(bBlock, {Value::integer(oDlg.hWnd), slots, Value::integer(kit::FontHandle(oFont))});
        for (std::size_t i = 0; i < aGets.size(); ++i)
            if (auto* get = windowAs<kit::TGet>(slots.array().at(i + 1)))
                aGets[i] = std::static_pointer_cast<kit::TGet>(get->shared_from_this());
    };
}

std::string text(Arguments& a, std::size_t i, const char* cFallback) {
    return std::string(a.text(i, cFallback));
}

// A missing argument reads as 0.
std::int64_t number(Arguments& a, std::size_t i) {
    return a.integer(i, 0);
}

void registerLookAndHooks() {
    rt::define("LBLACKLOOK", [](Arguments&) { return LBLACKLOOK(); });
    rt::define("LDIRECTMODE", [](Arguments& a) {
        // Presence is kept apart from value: with no argument LDIRECTMODE gets nullopt rather than
        // a nil Value.
        return LDIRECTMODE(a.size() > 0 ? std::optional<Value>(a[0]) : std::nullopt);
    });
    rt::define("_SETLOOK", [](Arguments& a) { return _SETLOOK(number(a, 0)); });
    rt::define("SETCOLORMENUBAR", [](Arguments& a) {
        SETCOLORMENUBAR(static_cast<kit::Handle>(number(a, 0)), static_cast<kit::HGdi>(number(a, 1)),
                        static_cast<kit::Colour>(number(a, 2)), a.logical(3, false), text(a, 4, ""));
    });
    rt::define("RESETMENUMETRICS",
               [](Arguments& a) { RESETMENUMETRICS(static_cast<kit::HGdi>(number(a, 0))); });
}

void registerListHelpers() {
    rt::define("ACTKEYS", [](Arguments& a) {
        // The hot-letter text defaults to empty and the fourth argument to "M".
        ACTKEYS(static_cast<unsigned>(number(a, 0)), controlsOf(a[1]), text(a, 2, ""), text(a, 3, "M"));
    });
    rt::define("POPUPMENU", [](Arguments& a) {
        POPUPMENU(static_cast<int>(number(a, 0)), static_cast<int>(number(a, 1)), windowOf(a[2]),
                  controlsOf(a[3]), text(a, 4, ""), windowOf(a[3]) != nullptr);
    });
    rt::define("SETBROWSE", [](Arguments& a) {
        kit::TWindow* oWnd = windowOf(a[0]);
        kit::TWindow* oBrw = windowOf(a[1]);
        // Both the window and the browse must exist, or nothing happens; the bar may be absent and
        // is then passed as nullptr.
        if (oWnd && oBrw)
            SETBROWSE(*oWnd, *oBrw, windowAs<kit::TBar>(a[2]), static_cast<int>(number(a, 3)),
                      static_cast<int>(number(a, 4)), static_cast<int>(number(a, 5)),
                      static_cast<int>(number(a, 6)));
    });
    rt::define("LEDITLINE", [](Arguments& a) {
        auto* oBrw = windowAs<kit::TWBrowse>(a[0]);
        if (!oBrw) return false;
        // Argument 8 is passed on only when it holds an integer, otherwise as nullopt.
        std::vector<std::string> says = a.texts(7);
        return LEDITLINE(*oBrw, a[1], fieldBlock(a[2]), fieldBlock(a[3]), text(a, 4, ""),
                         predicateBlock(a[5]), predicateBlock(a[6]), says,
                         a.optionalInteger(8) ? std::optional<int>(*a.optionalInteger(8)) : std::nullopt,
                         a.logical(9, false));
    });
    rt::define("SELFON", [](Arguments& a) {
        if (auto* oBrw = windowAs<kit::TWBrowse>(a[0])) SELFON(*oBrw);
    });
    rt::define("NMDITOP", [](Arguments&) { return NMDITOP(); });
    rt::define("NMDILEFT", [](Arguments&) { return NMDILEFT(); });
    rt::define("NMDIBOTTOM", [](Arguments&) { return NMDIBOTTOM(); });
    rt::define("NMDIRIGHT", [](Arguments&) { return NMDIRIGHT(); });
}

void registerComboAndCalendar() {
    rt::define("HWNDCOMBOLIST", [](Arguments& a) {
        return std::int64_t(HWNDCOMBOLIST(static_cast<kit::Handle>(number(a, 0))));
    });
    rt::define("GETLBXITEMRECT", [](Arguments& a) {
        std::array<int, 4> r =
            GETLBXITEMRECT(static_cast<kit::Handle>(number(a, 0)), static_cast<int>(number(a, 1)));
        return Value::arrayOf(
            {Value::integer(r[0]), Value::integer(r[1]), Value::integer(r[2]), Value::integer(r[3])});
    });
    rt::define("SUMARESTILO", [](Arguments& a) {
        SUMARESTILO(static_cast<kit::Handle>(number(a, 0)), static_cast<std::uint32_t>(number(a, 1)));
    });
    rt::define("KX_MSGDATE", [](Arguments& a) {
        // A missing get passes nullptr to KX_MSGDATE.
        return KX_MSGDATE(a[0], text(a, 1, "Seleccione una fecha"), windowAs<kit::TGet>(a[2]));
    });
    rt::define("MOVECALENDAR", [](Arguments& a) {
        if (auto* oDlg = windowAs<kit::TDialog>(a[0]))
            MOVECALENDAR(*oDlg, static_cast<int>(number(a, 1)), dateBlock(a[2]));
    });
    rt::define("DDATETOSTRING", [](Arguments& a) { return DDATETOSTRING(a.optionalDate(0).value_or(0)); });
    rt::define("BUILDMENU", [](Arguments& a) {
        auto* oDlg = windowAs<kit::TDialog>(a[0]);
        if (!oDlg) return Value();
        auto menu = BUILDMENU(*oDlg, dateBlock(a[1]));
        // The menu is attached to the dialog before its handle goes back to the script; with no
        // dialog the script gets nil.
        oDlg->SetMenu(menu);
        return Value::integer(menu->hMenu);
    });
    rt::define("MSGGET", [](Arguments& a) {
        // Argument 2 is copied in, possibly changed by MSGGET and written back with giveBack. The
        // script's variable therefore receives the value whatever MSGGET returns.
        Value value = a[2];
        bool accepted = MSGGET(text(a, 0, ""), text(a, 1, ""), value);
        a.giveBack(2, value);
        return accepted;
    });
}

void registerTreeAndStrips() {
    rt::define("TVINSERTITEMKX", [](Arguments& a) {
        return std::int64_t(TVINSERTITEMKX(static_cast<kit::Handle>(number(a, 0)), text(a, 1, ""),
                                           static_cast<kit::HTreeItem>(number(a, 2)),
                                           static_cast<int>(number(a, 3)), static_cast<int>(number(a, 4))));
    });
    rt::define("TVSETTEXT", [](Arguments& a) {
        TVSETTEXT(static_cast<kit::Handle>(number(a, 0)), static_cast<kit::HTreeItem>(number(a, 1)),
                  text(a, 2, ""));
    });
    rt::define("CREABMPBTN", [](Arguments&) { return CREABMPBTN(); });
    rt::define("DELBMPBTN", [](Arguments&) { DELBMPBTN(); });
    rt::define("LOADBMP", [](Arguments& a) {
        bool raw = a.logical(1, false);
        // A number picks the resource-id overload and anything else the name overload; argument 1
        // asks for the raw bitmap.
        return a[0].isNumber() ? LOADBMP(static_cast<int>(a[0].asInteger()), raw)
                               : LOADBMP(text(a, 0, ""), raw);
    });
    // Wraps the three slot painters, which share their first six arguments (device context, slot,
    // row, column, width, height). The whole argument list is passed on so each painter can read
    // its own seventh argument.
    auto slotCall = [](auto paint) {
        return [paint](Arguments& a) {
            auto n = [&](std::size_t i) { return static_cast<int>(number(a, i)); };
            paint(static_cast<kit::HGdi>(number(a, 0)), n(1), n(2), n(3), n(4), n(5), a);
        };
    };
    rt::define("PINTABMP", slotCall([](kit::HGdi hDC, int s, int r, int c, int w, int h, Arguments&) {
                   PINTABMP(hDC, s, r, c, w, h);
               }));
    rt::define("PAINTMASK", slotCall([](kit::HGdi hDC, int s, int r, int c, int w, int h, Arguments& a) {
                   PAINTMASK(hDC, s, r, c, w, h, a.logical(6, false));
               }));
    rt::define("PDISABLE", slotCall([](kit::HGdi hDC, int s, int r, int c, int w, int h, Arguments& a) {
                   PDISABLE(hDC, s, r, c, w, h, static_cast<kit::HGdi>(number(a, 6)));
               }));
    rt::define("GETHBMPBTN", [](Arguments&) {
        // Each strip handle goes to the script as an integer, in strip order.
        Value out = Value::newArray(0);
        for (kit::HGdi h : GETHBMPBTN())
            out.array().push(Value::integer(h));
        return out;
    });
    rt::define("GETACBTNS", [](Arguments&) {
        Value out = Value::newArray(0);
        // Each slot row becomes a three-element array: name, width, height.
        for (const SlotRow& row : GETACBTNS())
            out.array().push(Value::arrayOf(
                {Value::string(row.cName), Value::integer(row.nWidth), Value::integer(row.nHeight)}));
        return out;
    });
    rt::define("HBMPTOFILE", [](Arguments&) { HBMPTOFILE(); });
    rt::define("DRAWSTATE", [](Arguments& a) {
        auto n = [&](std::size_t i) { return static_cast<int>(number(a, i)); };
        return DRAWSTATE(static_cast<kit::HGdi>(number(a, 0)), static_cast<kit::HGdi>(number(a, 1)),
                         static_cast<kit::HGdi>(number(a, 2)), n(3), n(4), n(5), n(6),
                         static_cast<unsigned>(number(a, 7)));
    });
}

}  // namespace

void registerFunctions() {
    // Hooks and the picture store are set up before any function is defined.
    InstallWindowHooks();
    kit::SetButtonPictures(std::make_unique<StripPictures>());
    registerLookAndHooks();
    registerListHelpers();
    registerComboAndCalendar();
    registerTreeAndStrips();
}

}  // namespace kx::ui

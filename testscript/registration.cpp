/*
 * Binds each script function name to a lambda that reads its arguments by position, fills in
 * defaults where the lambda gives them, calls the recorder's function and returns its result as a
 * run-time value. Lambdas with no result return nothing to the script. Argument positions count
 * from 0, while a script array read here counts from 1. Window and drawing handles arrive as
 * integers and are cast to the kit's handle types. Some functions take either a kit window value
 * or a raw handle.
 */
#include "testscript/registration.h"

#include "platform/kit/controls/list_box.h"
#include "platform/kit/data_members.h"
#include "platform/kit/device_context.h"
#include "platform/kit/font.h"
#include "platform/kit/recorder_functions.h"
#include "platform/kit/window_capture.h"
#include "platform/kit/window_functions.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "testscript/bitmap_copy.h"
#include "testscript/edit_option.h"
#include "testscript/items_file.h"
#include "testscript/list_pictures.h"
#include "testscript/script_editor.h"
#include "testscript/script_request.h"
#include "testscript/series_dialogs.h"
#include "testscript/store_folder.h"
#include "testscript/test_partner.h"
#include "testscript/test_values.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// A rectangle passed as {top, left, bottom, right}; missing corners count as 0.
kit::Rect rectangle(const Arguments& a, std::size_t i) {
    // An argument that is not an array gives a default-constructed Rect.
    kit::Rect rect;
    if (!a.is(i, rt::Type::Array)) return rect;
    const rt::Array& corners = a.array(i);
    auto corner = [&](std::size_t n) {
        // Positions 1 to 4 of the array. {10, 20} gives top 10, left 20, and 0 for bottom and
        // right; any non-number corner also counts as 0.
        return n <= corners.size() && corners.at(n).isNumber() ? static_cast<int>(corners.at(n).asInteger())
                                                               : 0;
    };
    return {corner(1), corner(2), corner(3), corner(4)};
}

void addTestValues() {
    // With no argument, the upper value is 65535.
    define("NRANDOM", [](Arguments& a) { return NRANDOM(a.number(0, 65535)); });
    define("NUMERO", [](Arguments& a) {
        // The upper end defaults to ten times the lower. NUMERO(5) draws from 5 to 50, and
        // argument 2 sets the decimals of both the draw and the returned value, 0 by default.
        double from = a.number(0, 0);
        return Value::decimal(NUMERO(from, a.number(1, from * 10), static_cast<int>(a.integer(2, 0))),
                              static_cast<int>(a.integer(2, 0)));
    });
    define("FECHA", [](Arguments& a) {
        // A missing or non-date argument gives 2000-01-01 as the start and 2099-12-31 as the end.
        std::int32_t from = a.is(0, rt::Type::Date) ? a.date(0) : rt::dayNumber(2000, 1, 1);
        std::int32_t to = a.is(1, rt::Type::Date) ? a.date(1) : rt::dayNumber(2099, 12, 31);
        return Value::date(FECHA(from, to));
    });
    define("CADENA", [](Arguments& a) {
        // Argument 0 is the length. By default only uppercase letters are drawn, and arguments 1
        // to 8 switch each kind on or off.
        return CADENA(static_cast<int>(a.integer(0, 0)), {.lUpper = a.logical(1, true),
                                                          .lLower = a.logical(2, false),
                                                          .lDigits = a.logical(3, false),
                                                          .lSymbols = a.logical(4, false),
                                                          .lEnye = a.logical(5, false),
                                                          .lCedilla = a.logical(6, false),
                                                          .lBlanks = a.logical(7, false),
                                                          .lAccents = a.logical(8, false)});
    });
    define("MESMENOS", [](Arguments& a) { return Value::date(MESMENOS(a.date(0))); });
    define("MESMAS", [](Arguments& a) { return Value::date(MESMAS(a.date(0))); });
}

void addOptions() {
    define("GENSERIES", [](Arguments& a) {
        return GENSERIES(std::string(a.text(0, "")), static_cast<int>(a.integer(1, 0)));
    });
    define("EDITSTR", [](Arguments& a) {
        // Returns an empty array when argument 0 is not a list box window. Otherwise each text
        // EDITSTR gives becomes one element.
        Value values = Value::newArray(0);
        auto* list = dynamic_cast<kit::TListBox*>(kit::WindowOfValue(a[0]).get());
        if (list == nullptr) return values;
        for (const std::string& value :
             EDITSTR(*list, std::string(a.text(1, "")), static_cast<int>(a.integer(2, 0))))
            values.array().push(Value::string(value));
        return values;
    });
    define("CLEANSYMBOLS", [](Arguments& a) { return CLEANSYMBOLS(a.text(0, ""), a.logical(1, false)); });
    // Reads argument i as an integer and casts it to a drawing handle, 0 when missing.
    auto handle = [](Arguments& a, std::size_t i) { return static_cast<kit::HGdi>(a.integer(i, 0)); };
    define("DUPLICATEBMP", [handle](Arguments& a) { return DUPLICATEBMP(handle(a, 0)); });
    define("BMPWIDTH", [handle](Arguments& a) { return BMPWIDTH(handle(a, 0)); });
    define("BMPHEIGHT", [handle](Arguments& a) { return BMPHEIGHT(handle(a, 0)); });
    define("CREATECOMPATIBLEDC", [handle](Arguments& a) { return kit::CreateCompatibleDC(handle(a, 0)); });
    define("CREATECOMPATIBLEBITMAP", [handle](Arguments& a) {
        return kit::CreateCompatibleBitmap(handle(a, 0), static_cast<int>(a.integer(1, 0)),
                                           static_cast<int>(a.integer(2, 0)));
    });
}

}  // namespace

void registerFunctions() {
    addTestValues();
    addOptions();
    define("SCRIPT", [](Arguments& a) {
        // Four integer arguments, each 0 when missing. The third is cast to a window handle.
        SCRIPT(static_cast<int>(a.integer(0, 0)), static_cast<int>(a.integer(1, 0)),
               static_cast<kit::Handle>(a.integer(2, 0)), a.integer(3, 0));
    });
    define("GENSCRIPT", [](Arguments& a) {
        std::shared_ptr<kit::TWindow> list = kit::WindowOfValue(a[0]);
        // Argument 0 is either a kit window value or a raw window handle. Nothing is generated
        // unless both a window and a test partner are found.
        kit::TWindow* window =
            list ? list.get() : kit::WindowFromHandle(static_cast<kit::Handle>(a.integer(0, 0)));
        if (std::shared_ptr<TTestPartner> partner = TTestPartner::OfValue(a[1]); window && partner)
            GENSCRIPT(*window, *partner);
    });
    define("SETPATHSTORE", [](Arguments& a) { return SETPATHSTORE(std::string(a.text(0, ""))); });
    define("SECUREPATH", [](Arguments& a) { return SECUREPATH(a.text(0, "")); });
    define("STOREINFO", [](Arguments&) { STOREINFO(); });
    define("STRTRIM", [](Arguments& a) { return STRTRIM(a[0]); });
    define("CHARIN", [](Arguments& a) {
        // Returns an empty string unless both arguments are strings.
        if (!a.is(0, rt::Type::String) || !a.is(1, rt::Type::String)) return std::string();
        return CHARIN(a.text(0), a.text(1));
    });
    define("INTERSECTRECT", [](Arguments& a) { return INTERSECTRECT(rectangle(a, 0), rectangle(a, 1)); });
    define("PTINRECT", [](Arguments& a) {
        return PTINRECT(static_cast<int>(a.integer(0, 0)), static_cast<int>(a.integer(1, 0)),
                        rectangle(a, 2));
    });
    define("GETDLGCTRLID",
           [](Arguments& a) { return kit::GetDlgCtrlID(static_cast<kit::Handle>(a.integer(0, 0))); });
    define("HUNGARA", [](Arguments& a) { return HUNGARA(a.text(0, "")); });
    // Argument 0 defaults to 0 and argument 1 to 1. With no partner or no picture, a nil value is
    // returned; otherwise the picture is wrapped as an "IMAGE" kit object.
    define("GETBMP", [](Arguments& a) {
        std::shared_ptr<TTestPartner> partner = TTestPartner::OfValue(a[2]);
        std::shared_ptr<kit::Image> picture =
            partner ? GETBMP(static_cast<int>(a.integer(0, 0)), static_cast<int>(a.integer(1, 1)), *partner)
                    : nullptr;
        return picture ? kit::KitObjectValue("IMAGE", picture) : Value();
    });
    // Here the partner comes first and the list second, the reverse of GENSCRIPT. The call reaches
    // only an editor holding both.
    define("SELECCION", [](Arguments& a) {
        std::shared_ptr<TTestPartner> partner = TTestPartner::OfValue(a[0]);
        if (std::shared_ptr<kit::TWindow> list = kit::WindowOfValue(a[1]); partner && list)
            SELECCION(*partner, *list);
    });
    define("EDIT", [](Arguments& a) { EDIT(std::string(a.text(0, ""))); });
    define("FINDWINDOW", [](Arguments& a) { return kit::FINDWINDOW(std::string(a.text(0, ""))); });
    define("FLASH", [](Arguments& a) { kit::FlashWindowFrame(static_cast<kit::Handle>(a.integer(0, 0))); });
    define("CNEWFILENAME", [](Arguments& a) {
        return kit::CNEWFILENAME(std::string(a.text(0, "")), std::string(a.text(1, "")));
    });
    define("CGETFILE32", [](Arguments& a) {
        // The first argument is the file mask, "*.*" when missing.
        return kit::CGETFILE32(std::string(a.text(0, "*.*")), std::string(a.text(1, "")),
                               std::string(a.text(2, "")));
    });
    define("XPADR", [](Arguments& a) {
        // XPADR is given the kit's default GUI font along with the text and width.
        return XPADR(std::string(a.text(0, "")), static_cast<int>(a.integer(1, 0)), *kit::DefaultGuiFont());
    });
}

}  // namespace kx::testscript

/*
 * Binds each library function to its run-time name. Each binding turns run-time arguments into
 * typed ones: absent arguments get defaults, windows are found by their handles, and blocks are
 * wrapped into callables. Answers are turned back into run-time values, and values are given back
 * into a caller's argument where the function fills one. The bindings are grouped by area:
 * settings, rows, guards, dialogs, layouts, wrappers over existing windows and layout-aware
 * constructors. registerFunctions runs the groups in turn and then installs the look provider.
 */
#include "looks/registration.h"

#include "looks/colour_dialog.h"
#include "looks/entorno.h"
#include "looks/font_choice.h"
#include "looks/font_rows.h"
#include "looks/layout_reading.h"
#include "looks/layout_tables.h"
#include "looks/list_look.h"
#include "looks/list_look_dialog.h"
#include "looks/look07.h"
#include "looks/look_provider.h"
#include "looks/look_rows.h"
#include "looks/look_settings.h"
#include "looks/user_font.h"
#include "looks/value_guards.h"
#include "looks/window_layouts.h"
#include "looks/working_copy.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"

namespace kx::looks {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

void addSettings() {
    for (const LookDef& def : LookDefs())
        define(def.cAccessor, [which = def.which](Arguments& a) { return LookValue(which, a[0]); });
    // The second argument defaults to true, so OUSERFONT called by name makes a font unless told
    // otherwise. The answer is that font wrapped as a font object.
    define("OUSERFONT", [](Arguments& a) { return print::FontObject(OUSERFONT(a[0], a.logical(1, true))); });
    define("MAKEARRAY", [](Arguments& a) { return MAKEARRAY(a.text(0)); });
}

void addRows() {
    define("NGETCOLORFONT", [](Arguments& a) { return NGETCOLORFONT(a.integer(0), a.text(1, "")); });
    define("LOADCOLORS", [](Arguments& a) { LOADCOLORS(a.text(0), a.text(1, "")); });
    define("CARGACOLORES", [](Arguments&) { return CARGACOLORES(); });
    define("RESTAURAFONTS", [](Arguments& a) { RESTAURAFONTS(a.optionalText(0)); });
    define("SAVECOLORS", [](Arguments& a) {
        SAVECOLORS(
            a.text(0),
            {.lNew = a.logical(1, false), .cCode = a.optionalText(2), .cFontsAlias = a.optionalText(3)});
    });
    define("DELCOLORES", [](Arguments& a) { DELCOLORES(a.text(0), a.text(1)); });
    define("USETCOLORFONT", [](Arguments& a) {
        std::int64_t nFont = a.integer(0);
        // The Fonts alias comes from the working copy, not from an argument.
        USETCOLORFONT(workingCopy().cFontsAlias, nFont, a.integer(1, 0));
        // After the call, whatever nFont holds is given back into the caller's first argument.
        a.giveBack(0, Value::integer(nFont));
    });
}

// NCOORASIEN and NCOORPGC: the answer, and the caller's array filled when there is a geometry.
int givingCoors(Arguments& a, int (*body)(std::array<int, 4>&)) {
    // The body fills coors and answers a code.
    std::array<int, 4> coors{};
    const int answer = body(coors);
    // Only an answer of 1 replaces the caller's first argument. For example, coors {10, 20, 300,
    // 400} gives back a new array {10, 20, 300, 400}. Any other answer leaves the argument
    // untouched.
    if (answer == 1) {
        Value filled = Value::newArray();
        for (int n : coors)
            filled.array().push(Value::integer(n));
        a.giveBack(0, filled);
    }
    return answer;
}

void addGuards() {
    define("LCOMPARE", [](Arguments& a) { return LCOMPARE(a[0], a[1]); });
    define("NVALTON", [](Arguments& a) { return NVALTON(a[0]); });
    define("LVALTOL", [](Arguments& a) { return LVALTOL(a[0]); });
    // A missing first argument counts as 0. The answer is a decimal with two places.
    define("NSIZE", [](Arguments& a) { return Value::decimal(NSIZE(a.number(0, 0)), 2); });
}

// A window crossing by name as its handle, when it is one of the class wanted.
template <class Window>
Window* windowOf(const Value& hWnd) {
    // A non-numeric value gives nullptr. So does a handle whose window is missing or of another
    // class, because the dynamic_cast checks the class.
    return hWnd.isNumber() ? dynamic_cast<Window*>(kit::WindowFromHandle(kit::Handle(hWnd.asInteger())))
                           : nullptr;
}

// A function on the open colour dialog's samples (its argument stands for them).
void onSamples(std::string_view cName, void (*body)(ColourSamples&)) {
    define(cName, [body](Arguments&) {
        // With no colour dialog open, the call does nothing and answers nothing.
        if (ColourSamples* samples = OpenSamples()) body(*samples);
    });
}

// A function on a list given by its handle.
void onList(std::string_view cName, bool (*body)(kit::TWBrowse&)) {
    define(cName, [body](Arguments& a) {
        kit::TWBrowse* list = windowOf<kit::TWBrowse>(a[0]);
        // A value that does not name a list answers a.fail(). Otherwise the body's result is
        // answered as a logical.
        return list ? Value::logical(body(*list)) : a.fail();
    });
}

void addDialogs() {
    define("CDIRINFO", [](Arguments&) { CDIRINFO(); });
    define("COLORES", [](Arguments&) { return COLORES(); });
    define("BRWCOLORES", [](Arguments& a) { BRWCOLORES(int(a.integer(0, 0))); });
    define("LGUARDA", [](Arguments&) { return LGUARDA(); });
    onSamples("REFRESHCOLORS", REFRESHCOLORS);
    onSamples("WSETFONTS", WSETFONTS);
    onSamples("REFRESHFONT", REFRESHFONT);
    onSamples("RESTCOLORS", RESTCOLORS);
    define("RESTFONT", [](Arguments&) { RESTFONT(); });
    define("CFONTTITLE", [](Arguments&) { return CFONTTITLE(); });
    define("CLR_CHOOSEFONT", [](Arguments&) { CLR_CHOOSEFONT(); });
    define("SELECTFONT", [](Arguments& a) {
        return SELECTFONT(a.integer(0, 1), windowOf<kit::TSay>(a[1]), a.logical(2, false));
    });
    onList("RESTBROWSE", RESTBROWSE);
    onList("REFRESHBROWSE", REFRESHBROWSE);
    // LOADBROW answers nothing, so this wrapper answers true for every list it is given.
    onList("LOADBROW", [](kit::TWBrowse& oList) {
        LOADBROW(oList);
        return true;
    });
    onList("CONFIGBRW", CONFIGBRW);
    define("CHGBROW", [](Arguments& a) {
        kit::TWBrowse* sample = windowOf<kit::TWBrowse>(a[0]);
        kit::TWBrowse* list = windowOf<kit::TWBrowse>(a[1]);
        // Both handles must name lists; if either does not, nothing happens.
        if (sample && list) CHGBROW(*sample, *list);
    });
    define("HIDEFROMLOOK07", [](Arguments& a) {
        if (kit::TWindow* dialog = windowOf<kit::TWindow>(a[0])) HIDEFROMLOOK07(*dialog);
    });
}

// The layouts for the logged-in user; coordinates cross as arrays {top, left, bottom, right}.
void addLayouts() {
    define("LEERCONFBROWSE", [](Arguments& a) {
        // Mode 2 (third argument, 1 when absent) reads a list's column widths through the caller's
        // second array. A second argument that is not an array ends the call with nothing done.
        if (a.integer(2, 1) == 2) {
            if (!a.is(1, rt::Type::Array)) return;
            rt::Array& sizes = a.array(1);
            std::vector<int> widths;
            for (const Value& width : sizes.items())
                widths.push_back(width.isNumber() ? int(width.asInteger()) : 0);
            const std::optional<StoredListFont> font = ReadListLayout(widths);
            for (std::size_t i = 0; i < widths.size(); ++i)
                sizes.at(i + 1) = Value::integer(widths[i]);
            if (font && a.is(3, rt::Type::Array)) {
                rt::Array& target = a.array(3);
                // The fourth argument is emptied and refilled in place, so the caller's array
                // object carries the stored font. This happens only when a font was read and the
                // argument is an array.
                target.resize(0);
                for (const Value& item : StoredFontArray(*font).array().items())
                    target.push(item);
            }
            return;
        }
        // Any other mode reads a window layout. The coordinates start from the second argument
        // when it has at least four items; otherwise coors keeps its default value.
        kit::Rect coors;
        if (a.is(1, rt::Type::Array) && a.array(1).size() >= 4) {
            const rt::Array& given = a.array(1);
            coors = {int(given.at(1).asInteger()), int(given.at(2).asInteger()), int(given.at(3).asInteger()),
                     int(given.at(4).asInteger())};
        }
        ReadWindowLayout(a.text(0, ""), coors, windowOf<kit::TWindow>(a[4]));
        // The coordinates read are written back into the same array, in order {top, left, bottom,
        // right}, only when such an array was given.
        if (a.is(1, rt::Type::Array) && a.array(1).size() >= 4) {
            rt::Array& given = a.array(1);
            given.at(1) = Value::integer(coors.top);
            given.at(2) = Value::integer(coors.left);
            given.at(3) = Value::integer(coors.bottom);
            given.at(4) = Value::integer(coors.right);
        }
    });
    define("CREARBASEDEDATOS", [](Arguments&) {
        const std::optional<LayoutFiles> files = UserLayoutFiles();
        // When UserLayoutFiles gives nothing, the answer is false and CREARBASEDEDATOS is not
        // called.
        return files && CREARBASEDEDATOS(*files);
    });
    define("NTXCONFBRW", [](Arguments&) {
        // Without layout files, the call does nothing.
        if (const std::optional<LayoutFiles> files = UserLayoutFiles()) NTXCONFBRW(*files);
    });
    define("DELCONFBRW", [](Arguments& a) { DELCONFBRW(a.text(0)); });
    define("NCOORASIEN", [](Arguments& a) { return givingCoors(a, NCOORASIEN); });
    define("NCOORPGC", [](Arguments& a) { return givingCoors(a, NCOORPGC); });
    define("ENTORNO", [](Arguments&) { ENTORNO(); });
}

// The wrappers over windows that exist: a window and its lists cross by their handles (one list, or an
// array of them).
void addWindowLayouts() {
    define("CONFBROWSE", [](Arguments& a) {
        kit::TWindow* oWnd = windowOf<kit::TWindow>(a[0]);
        // The window must be found by its handle, or the call answers a.fail().
        if (!oWnd) return a.fail();
        std::vector<kit::TWBrowse*> aLists;
        // The second argument can be an array of handles or a single handle. Handles that do not
        // name a list are skipped silently, so aLists may be empty.
        if (a.is(1, rt::Type::Array)) {
            for (const Value& handle : a.array(1).items())
                if (auto* list = windowOf<kit::TWBrowse>(handle)) aLists.push_back(list);
        } else if (auto* list = windowOf<kit::TWBrowse>(a[1])) {
            aLists.push_back(list);
        }
        CONFBROWSE(*oWnd, aLists);
        return Value();
    });
    define("CONFACTIVMDICHILD", [](Arguments& a) {
        auto* oWnd = windowOf<kit::TMdiChild>(a[0]);
        if (!oWnd) return a.fail();
        // The second argument defaults to "NORMAL", and the third is passed empty.
        CONFACTIVMDICHILD(*oWnd, std::string(a.text(1, "NORMAL")), {});
        return Value();
    });
}

// The blocks a list takes; nothing for an argument that is no block.
LineBlock lineBlockOf(const Value& bLine) {
    if (!bLine.isBlock()) return nullptr;
    // The block is evaluated afresh at each call. A result that is not an array gives a row with
    // no cells; otherwise each item becomes one cell, in order.
    return [bLine] {
        const Value line = rt::eval(bLine);
        std::vector<Value> cells;
        if (line.isArray())
            for (const Value& cell : line.array().items())
                cells.push_back(cell);
        return cells;
    };
}

kit::Action actionOf(const Value& bAction) {
    if (!bAction.isBlock()) return nullptr;
    return [bAction] { rt::eval(bAction); };
}

kit::MouseAction mouseActionOf(const Value& bAction) {
    if (!bAction.isBlock()) return nullptr;
    // The row, column and key flags are passed to the block as its three arguments, all as
    // integers.
    return [bAction](int nRow, int nCol, unsigned nKeyFlags) {
        rt::eval(bAction, {Value::integer(nRow), Value::integer(nCol), Value::integer(nKeyFlags)});
    };
}

kit::Predicate predicateOf(const Value& bCondition) {
    if (!bCondition.isBlock()) return nullptr;
    return [bCondition] {
        const Value answer = rt::eval(bCondition);
        // A block answering anything other than a logical counts as true. Only a logical false
        // makes the predicate false.
        return !answer.isLogical() || answer.asLogical();
    };
}

std::optional<kit::Colour> colourOf(const Arguments& a, std::size_t i) {
    // An absent argument stays nothing rather than becoming 0, so the callee can tell "no colour"
    // from colour 0.
    const std::optional<std::int64_t> nColour = a.optionalInteger(i);
    return nColour ? std::optional<kit::Colour>(kit::Colour(*nColour)) : std::nullopt;
}

std::optional<std::uint32_t> styleOf(const Arguments& a, std::size_t i) {
    const std::optional<std::int64_t> nStyle = a.optionalInteger(i);
    // As with colours, an absent style stays nothing, and a given one is cast to 32 bits.
    return nStyle ? std::optional<std::uint32_t>(std::uint32_t(*nStyle)) : std::nullopt;
}

// Widths that are not numbers become 0. A non-array argument gives an empty list.
std::vector<int> widthsOf(const Arguments& a, std::size_t i) {
    std::vector<int> widths;
    if (a.is(i, rt::Type::Array))
        for (const Value& width : a[i].array().items())
            widths.push_back(width.isNumber() ? int(width.asInteger()) : 0);
    return widths;
}

Value handleOf(const kit::TWindow* window) {
    // A missing window crosses back as nil rather than as a handle.
    return window ? Value::integer(window->hWnd) : Value();
}

// The layout-aware constructors called by name: windows, fonts and blocks cross as they do elsewhere
// (handles, font objects, blocks); the menu, icon, cursor and brush arguments have no value here and stay the
// kit's.
void addLayoutConstructors() {
    define("CONFMDICHILDNEW", [](Arguments& a) {
        auto child = CONFMDICHILDNEW(
            int(a.integer(0, 0)), int(a.integer(1, 0)), int(a.integer(2, 0)), int(a.integer(3, 0)),
            std::string(a.text(4, "")), styleOf(a, 5), nullptr, windowOf<kit::TWindow>(a[7]), nullptr,
            a.logical(9, false), colourOf(a, 10), colourOf(a, 11), nullptr, nullptr, a.logical(14, true),
            a.logical(15, false), int(a.integer(16, 0)), std::string(a.text(17, "")), a.logical(18, true),
            a.logical(19, true), a.logical(20, true), a.logical(21, true));
        // Only an MDI client keeps the child: without one nothing would hold it.
        return handleOf(child->Client() ? child.get() : nullptr);
    });
    define("CONFBRWNEW", [](Arguments& a) {
        // Position 7 is the parent window, which must exist, or the call answers a.fail() before
        // any list is made.
        kit::TWindow* oWnd = windowOf<kit::TWindow>(a[7]);
        if (!oWnd) return a.fail();
        auto list = CONFBRWNEW(
            int(a.integer(0, 0)), int(a.integer(1, 0)), int(a.integer(2, 0)), int(a.integer(3, 0)),
            lineBlockOf(a[4]), a.texts(5), widthsOf(a, 6), oWnd, std::string(a.text(8, "")), a[9], a[10],
            actionOf(a[11]), mouseActionOf(a[12]), mouseActionOf(a[13]), print::FontOf(a[14]), nullptr,
            colourOf(a, 16), colourOf(a, 17), std::string(a.text(18, "")), a.logical(19, false),
            a.optionalText(20), a.logical(21, true), predicateOf(a[22]), a.logical(23, false),
            predicateOf(a[24]), mouseActionOf(a[25]), a[26], a.logical(27, false));
        // The answer is the new list's handle, or nil if none was made.
        return handleOf(list.get());
    });
    define("CONFBRWREDEFINE", [](Arguments& a) {
        kit::TWindow* oDlg = windowOf<kit::TWindow>(a[2]);
        // Position 2 is the dialog that holds the list to redefine, and it must exist.
        if (!oDlg) return a.fail();
        auto list =
            CONFBRWREDEFINE(int(a.integer(0, 0)), lineBlockOf(a[1]), oDlg, a.texts(3), widthsOf(a, 4),
                            std::string(a.text(5, "")), a[6], a[7], actionOf(a[8]), mouseActionOf(a[9]),
                            mouseActionOf(a[10]), print::FontOf(a[11]), nullptr, colourOf(a, 13),
                            colourOf(a, 14), std::string(a.text(15, "")), a.logical(16, false),
                            a.optionalText(17), predicateOf(a[18]), predicateOf(a[19]), mouseActionOf(a[20]));
        // The answer is the redefined list's handle, or nil.
        return handleOf(list.get());
    });
}

}  // namespace

void registerFunctions() {
    addSettings();
    addRows();
    addGuards();
    addDialogs();
    addLayouts();
    addWindowLayouts();
    addLayoutConstructors();
    // The look provider is installed only after every name has been bound.
    InstallLookProvider();
}

}  // namespace kx::looks

/*
 * Exposes the Hooks interface to the run time's function registry by name, and reports who answers
 * each hook. interfaceHooks builds a table of adapters once. Each adapter reads positional
 * Arguments, calls the installed hooks() object when it runs, and wraps the result as a Value: a
 * window as its handle, and nothing for none. RegisterHooks defines these adapters. AnswerHook
 * registers an outside function and notes its answerer in a shared map, and registerInterfaceHook
 * erases that note again for the same name. HookTable checks the noted map first and then the
 * registry, and MissingHooks keeps the names that end with no answerer.
 */
#include "host/hook_table.h"

#include <map>
#include <utility>

#include "host/hooks.h"
#include "platform/kit/font.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"
#include "platform/rt/block.h"
#include "platform/rt/text.h"

namespace kx::host {
namespace {

using rt::Arguments;
using rt::Value;

// The print layer's hooks, which print_hooks.h registers.
constexpr std::string_view kPrintHooks[] = {
    "_TPRINTER", "TKXRFILE", "KX_RPREVIEW",     "FLAGFILE",  "KXFLAGC", "IMPRESORA",  "TI_SELDESTINO",
    "TI_NSIZE",  "NPAGINAL", "NDESTINOLISTADO", "SELLISTAR", "IMPCAB",  "COMPRESSED", "LINEALISTADO"};
// The answerer label for every print-layer hook, held in CP1252; PrintCheck turns each answerer
// back into UTF-8 before writing it.
std::string printLayer() {
    return rt::toCp1252("capa de impresión");
}

// A null window crosses as an empty Value, not as handle 0.
Value windowValue(kit::TWindow* window) {
    return window ? Value::integer(window->hWnd) : Value();
}

// A missing argument reads as handle 0; which window, if any, a handle names is up to
// WindowFromHandle.
kit::TWindow* windowArgument(const Arguments& a, std::size_t i) {
    return kit::WindowFromHandle(static_cast<kit::Handle>(a.integer(i, 0)));
}

// Copies the argument out of the view, with "" as the default when place i is missing.
std::string text(const Arguments& a, std::size_t i) {
    return std::string(a.text(i, ""));
}

// A non-block gives an empty Action; the block is captured by copy, so the action still holds it
// after the argument list is gone.
kit::Action blockAction(const Value& block) {
    if (!block.isBlock()) return {};
    return [block] { rt::eval(block); };
}

// Only a logical true enables; a number, text or nothing from the block makes the predicate false.
// A non-block gives an empty Predicate, which BarButton treats as enabled.
kit::Predicate blockCondition(const Value& block) {
    if (!block.isBlock()) return {};
    return [block] {
        Value answer = rt::eval(block);
        return answer.isLogical() && answer.asLogical();
    };
}

using Body = std::function<Value(Arguments&)>;

// Each hook of the interface by its name, asking hooks() when called.
const std::vector<std::pair<std::string_view, Body>>& interfaceHooks() {
    // Built on the first call and kept; the lambdas look up hooks() only when they run, so a
    // SetHooks made after RegisterHooks still takes effect.
    static const std::vector<std::pair<std::string_view, Body>> table = {
        {"__PRODUCT", [](Arguments&) { return Value::string(hooks().PRODUCT()); }},
        {"APPMAINEXENAME", [](Arguments&) { return Value::string(hooks().APPMAINEXENAME()); }},
        {"AINDEXCHAIN", [](Arguments&) { return hooks().AINDEXCHAIN(); }},
        {"KX_ACONFIG", [](Arguments&) { return hooks().KX_ACONFIG(); }},
        {"WL_AWLIST", [](Arguments&) { return hooks().WL_AWLIST(); }},
        {"LSWLOGO",
         [](Arguments& a) {
             // Missing arguments count as false for both flags.
             hooks().LSWLOGO(a.logical(0, false), a.logical(1, false));
             return Value();
         }},
        {"OWND", [](Arguments&) { return windowValue(hooks().OWND()); }},
        {"SETUSER",
         [](Arguments& a) {
             hooks().SETUSER(text(a, 0));
             return Value();
         }},
        {"SHOWTECLADO",
         [](Arguments& a) {
             hooks().ShowTeclado(windowArgument(a, 0), windowArgument(a, 1));
             return Value();
         }},
        {"KX_USERCONFIG",
         [](Arguments& a) {
             hooks().KX_USERCONFIG(text(a, 0));
             return Value();
         }},
        // The bitmap, three empty places, the tooltip, the action, the group flag, the bar, false, the
        // condition, the caption, false, an empty place, the action as text.
        {"NEWBAR2010",
         [](Arguments& a) {
             // Only places 0, 4, 5, 6, 7, 9, 10 and 13 are read, in BarButton's field order;
             // places 1 to 3, 8, 11 and 12 are skipped. For example, the tooltip comes from place
             // 4 and the action's text from place 13.
             return windowValue(
                 hooks().NEWBAR2010({text(a, 0), text(a, 4), blockAction(a[5]), a.logical(6, false),
                                     windowArgument(a, 7), blockCondition(a[9]), text(a, 10), text(a, 13)}));
         }},
        {"ACTIVATECOLOR",
         [](Arguments& a) {
             hooks().ACTIVATECOLOR(a.integer(0, 0));
             return Value();
         }},
        {"OCOLOR", [](Arguments&) { return hooks().OCOLOR(); }},
        {"OPANELLEFT", [](Arguments&) { return windowValue(hooks().OPANELLEFT()); }},
        {"OSPLIT", [](Arguments&) { return windowValue(hooks().OSPLIT()); }},
        {"LLOOK07", [](Arguments&) { return Value::logical(hooks().LLOOK07()); }},
        {"LLOOK10", [](Arguments&) { return Value::logical(hooks().LLOOK10()); }},
        {"DICTREINDEX",
         [](Arguments& a) {
             hooks().DICTREINDEX(text(a, 0), a.logical(1, false));
             return Value();
         }},
        {"NTXIMPRDBF",
         [](Arguments&) {
             hooks().NTXIMPRDBF();
             return Value();
         }},
        {"TI_LVALTOL", [](Arguments& a) { return Value::logical(hooks().TI_LVALTOL(a[0])); }},
        {"TI_NVALTON", [](Arguments& a) { return hooks().TI_NVALTON(a[0]); }},
        {"TI_COMPARE", [](Arguments& a) { return Value::logical(hooks().TI_COMPARE(a[0], a[1])); }},
        {"TI_LGRAFICOFROMDICT",
         [](Arguments& a) {
             hooks().TI_LGRAFICOFROMDICT(a.logical(0, false), windowArgument(a, 1));
             return Value();
         }},
        {"TI_SELECFONT",
         [](Arguments& a) {
             // A missing font number is read as 1, which the default TI_SELECFONT hands back when
             // SELECTFONT is not registered.
             return Value::integer(
                 hooks().TI_SELECFONT(text(a, 0), a.integer(1, 1), text(a, 2), a.logical(3, false)));
         }},
        {"TI_SHOWCOLORS",
         [](Arguments& a) {
             hooks().TI_SHOWCOLORS(text(a, 0), a[1], a[2]);
             return Value();
         }},
        {"INFORMES", [](Arguments& a) { return hooks().INFORMES(text(a, 0), a.integer(1, 0)); }},
        {"CCODEMPRESA", [](Arguments&) { return hooks().CCODEMPRESA(); }},
        {"INCRUSTA_WEB",
         [](Arguments& a) {
             // The owner and style are narrowed to 32 bits and the geometry to int, matching
             // INCRUSTA_WEB's signature.
             return Value::integer(
                 hooks().INCRUSTA_WEB(static_cast<std::uint32_t>(a.integer(0, 0)), text(a, 1),
                                      int(a.integer(2, 0)), int(a.integer(3, 0)), int(a.integer(4, 0)),
                                      int(a.integer(5, 0)), static_cast<std::uint32_t>(a.integer(6, 0))));
         }},
        {"CEXTRACTFILETMP",
         [](Arguments& a) {
             return Value::string(hooks().CEXTRACTFILETMP(int(a.integer(0, 0)), text(a, 1)));
         }},
        {"TACTIVEX",
         [](Arguments& a) {
             return windowValue(hooks().TACTIVEX(int(a.integer(0, 0)), windowArgument(a, 1), text(a, 2)));
         }},
        {"TSAYTRANSPEX",
         [](Arguments& a) {
             // By name the font crosses as its face, height and weight.
             auto font = a.is(4, rt::Type::String)
                             ? kit::TFont::New(text(a, 4), 0, int(a.integer(5, 0)), a.logical(6, false))
                             : nullptr;
             // The text colour comes from place 3, and places 4 to 6 are used only for the font;
             // when place 4 is not text, no font is passed.
             return windowValue(hooks().TSAYTRANSPEX(int(a.integer(0, 0)), windowArgument(a, 1), text(a, 2),
                                                     font, static_cast<kit::Colour>(a.integer(3, 0))));
         }},
        {"THLINE",
         [](Arguments& a) {
             return windowValue(hooks().THLINE(int(a.integer(0, 0)), windowArgument(a, 1),
                                               static_cast<kit::Colour>(a.integer(2, 0))));
         }},
        {"NPRODUCTO", [](Arguments&) { return Value::integer(hooks().NPRODUCTO()); }},
        {"TSEPSAY",
         [](Arguments& a) {
             // The window is read from place 2, ahead of places 0, 1 and 3, so the call order
             // differs from the argument order.
             return windowValue(hooks().TSEPSAY(windowArgument(a, 2), int(a.integer(0, 0)),
                                                int(a.integer(1, 0)), int(a.integer(3, 0))));
         }},
        // A device context does not cross by name: nothing to fill.
        {"FILLSOLIDRECT", [](Arguments&) { return Value(); }},
    };
    return table;
}

// Keyed with std::less<> so find can take a string_view without building a std::string; it holds
// only the answerers that AnswerHook noted.
std::map<std::string, std::string, std::less<>>& notedAnswerers() {
    static std::map<std::string, std::string, std::less<>> noted;
    return noted;
}

// Erasing the note first means an interface registration replaces an earlier AnswerHook's answerer
// in HookTable, which then falls back to hooks().Answerer.
void registerInterfaceHook(std::string_view name, const Body& body) {
    notedAnswerers().erase(std::string(name));
    rt::define(name, body);
}

}  // namespace

void RegisterHooks() {
    for (const auto& [name, body] : interfaceHooks())
        registerInterfaceHook(name, body);
}

// Registration follows the table's order, not the order of cNames; a name that is not in the table
// is ignored, and a name listed twice is defined twice.
void RegisterHooks(std::initializer_list<std::string_view> cNames) {
    for (const auto& [name, body] : interfaceHooks())
        for (std::string_view wanted : cNames)
            if (wanted == name) registerInterfaceHook(name, body);
}

// The note survives until registerInterfaceHook is called for the same name.
void AnswerHook(std::string_view cName, std::string_view cAnsweredBy, rt::Function function) {
    notedAnswerers()[std::string(cName)] = std::string(cAnsweredBy);
    rt::registerFunction(cName, std::move(function));
}

std::vector<HookAnswer> HookTable() {
    std::vector<HookAnswer> table;
    // Precedence: a noted answerer first, then byDefault if anything is registered under the name,
    // and otherwise "". For example, a print hook defined straight through the registry gets
    // printLayer(), and an unregistered one gets "".
    auto answer = [&](std::string_view name, const std::string& byDefault) {
        std::string by;
        if (auto noted = notedAnswerers().find(name); noted != notedAnswerers().end()) {
            by = noted->second;
        } else if (rt::findFunction(name)) {
            by = byDefault;
        }
        table.push_back({std::string(name), by});
    };
    // Interface hooks come first, then the print layer's, which is the order the header promises.
    for (const auto& [name, body] : interfaceHooks())
        answer(name, hooks().Answerer(name));
    for (std::string_view name : kPrintHooks)
        answer(name, printLayer());
    return table;
}

// Rebuilds the whole table on each call.
std::vector<std::string> MissingHooks() {
    std::vector<std::string> missing;
    for (const HookAnswer& hook : HookTable())
        if (hook.cAnsweredBy.empty()) missing.push_back(hook.cName);
    return missing;
}

}  // namespace kx::host

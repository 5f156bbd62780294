#include "platform/expr/functions.h"

#include <set>
#include <string>

#include "platform/expr/expression.h"
#include "platform/expr/tables.h"
#include "platform/rt/arguments.h"
#include "platform/rt/error.h"
#include "platform/rt/functions.h"
#include "platform/rt/text.h"

namespace kx::expr {
namespace {

using rt::Value;

Area* currentArea() {
    Tables* tables = installedTables();
    return tables ? tables->current() : nullptr;
}

// A state function of the current area; without a table it answers `none`.
template <class Read>
rt::Function stateOf(Read read, Value none) {
    return [read, none](rt::Args) {
        Area* area = currentArea();
        return area ? read(*area) : none;
    };
}

// The functions TYPE() may run: the run time's own and these; any other is a routine of the program.
bool isStandard(const std::string& name) {
    static const std::set<std::string> names = [] {
        std::set<std::string> all = {"DELETED", "RECNO",    "EOF",   "BOF", "FOUND",
                                     "LASTREC", "RECCOUNT", "ALIAS", "TYPE"};
        rt::forEachRuntimeFunction(
            [&](std::string_view function, const rt::Function&) { all.emplace(function); });
        return all;
    }();
    return names.count(name) > 0;
}

// TYPE(cText): the type letter of the text's value; "UE" when it does not compile, "UI" when it calls a
// routine of the program (not run), "U" when evaluating it fails.
Value typeOf(rt::Arguments& a) {
    Compiled compiled(a.text(0));
    if (!compiled.ok()) return Value::string("UE");
    for (const std::string& function : compiled.expression().functions())
        if (!isStandard(function)) return Value::string("UI");
    char letter = 'U';
    rt::ScopedErrorBlock quiet([](rt::Error&) -> Value { rt::breakOut(); });
    rt::protect([&] { letter = compiled.expression().evaluate().typeLetter(); });
    return Value::string(std::string(1, letter));
}

}  // namespace

void registerStandardFunctions() {
    static const bool registered = [] {
        auto add = [](std::string_view name, rt::Function function) {
            if (!rt::findFunction(name)) rt::registerFunction(name, std::move(function));
        };
        add("DELETED",
            stateOf([](Area& area) { return Value::logical(area.deleted()); }, Value::logical(false)));
        add("EOF", stateOf([](Area& area) { return Value::logical(area.eof()); }, Value::logical(false)));
        add("BOF", stateOf([](Area& area) { return Value::logical(area.bof()); }, Value::logical(false)));
        add("FOUND", stateOf([](Area& area) { return Value::logical(area.found()); }, Value::logical(false)));
        add("RECNO",
            stateOf([](Area& area) { return Value::integer(area.recno(), 7); }, Value::integer(0, 7)));
        auto count =
            stateOf([](Area& area) { return Value::integer(area.recordCount(), 7); }, Value::integer(0, 7));
        add("LASTREC", count);
        add("RECCOUNT", count);
        add("ALIAS", rt::function("ALIAS", 0, [](rt::Arguments& a) {
                Tables* tables = installedTables();
                Area* area = nullptr;
                if (tables) {
                    const auto number = a.optionalInteger(0);
                    area = number ? tables->byNumber(int(*number)) : tables->current();
                }
                return area ? rt::upper(area->alias()) : std::string();
            }));
        add("TYPE", rt::function("TYPE", 1121, typeOf));
        return true;
    }();
    (void)registered;
}

}  // namespace kx::expr

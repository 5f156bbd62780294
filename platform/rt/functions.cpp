/*
 * Offers every run-time function to one callback: the four groups first, then IIF, EMPTY, VALTYPE
 * and EVAL defined here.
 */
#include "platform/rt/functions.h"

#include "platform/rt/block.h"
#include "platform/rt/function_groups.h"

namespace kx::rt {

void forEachRuntimeFunction(const std::function<void(std::string_view name, Function function)>& add) {
    detail::addTextFunctions(add);
    detail::addNumberFunctions(add);
    detail::addDateFunctions(add);
    detail::addArrayFunctions(add);
    add("IIF", [](Args args) {
        Arguments call(args, "IIF", 1066);
        if (!call.is(0, Type::Logical)) return call.fail();
        // take moves the chosen argument out; a missing one gives a nil Value.
        return call[0].asLogical() ? call.take(1) : call.take(2);
    });
    add("EMPTY", [](Args args) { return Value::logical(Arguments(args, "EMPTY")[0].isEmpty()); });
    add("VALTYPE",
        [](Args args) { return Value::string(std::string(1, Arguments(args, "VALTYPE")[0].typeLetter())); });
    add("EVAL", [](Args args) {
        // With no arguments, eval of a nil Value raises EVAL's no-method error.
        if (args.empty()) return eval(Value());
        return eval(args[0], args.subspan(1));
    });
}

}  // namespace kx::rt

#include "errors/registration.h"

#include "errors/error_handler.h"
#include "errors/error_message.h"
#include "errors/error_report.h"
#include "errors/find_char.h"
#include "errors/product.h"
#include "errors/program_place.h"
#include "errors/window_list.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"

namespace kx::errors {
namespace {

using rt::Args;
using rt::Value;

using rt::argument;

std::string textArg(Args args, std::size_t i) {
    return argument(args, i).isString() ? std::string(argument(args, i).text()) : std::string();
}

Value textArray(const std::vector<std::string>& texts) {
    Value array = Value::newArray(0);
    for (const std::string& text : texts)
        array.array().push(Value::string(text));
    return array;
}

Value number(std::int64_t n) {
    return Value::integer(n);
}

}  // namespace

void registerFunctions() {
    rt::registerFunction("ERRORSYS", [](Args) {
        ERRORSYS();
        return Value();
    });
    rt::registerFunction("ERRORLINK", [](Args) {
        ERRORLINK();
        return Value();
    });
    rt::registerFunction("DOBREAK", [](Args) -> Value { DOBREAK(); });
    rt::registerFunction("CGETINFO", [](Args args) { return Value::string(CGETINFO(argument(args, 0))); });
    rt::registerFunction("INFOVERSION", [](Args) { return Value::string(INFOVERSION()); });
    rt::registerFunction("_AINFO", [](Args) { return textArray(_AINFO()); });
    rt::registerFunction("GETSECUREPATH", [](Args) { return Value::string(GETSECUREPATH()); });
    rt::registerFunction("LOGEND", [](Args args) {
        auto answer = LOGEND(argument(args, 0));
        return answer ? Value::string(*answer) : Value();
    });
    rt::registerFunction("__CPRODUCTO", [](Args) { return Value::string(__CPRODUCTO()); });
    rt::registerFunction("_LTABRX", [](Args) { return Value::logical(_LTABRX()); });
    rt::registerFunction("_LGESTION", [](Args) { return Value::logical(_LGESTION()); });
    rt::registerFunction("_LPELVO", [](Args) { return Value::logical(_LPELVO()); });
    rt::registerFunction("GETTASKS2", [](Args) { return textArray(GETTASKS2()); });
    rt::registerFunction("GETTOPWINDOW", [](Args args) {
        return number(GETTOPWINDOW(
            argument(args, 0).isNumber() ? static_cast<long>(argument(args, 0).asInteger()) : 0));
    });
    rt::registerFunction("FINDCHAR", [](Args args) {
        long n = argument(args, 2).isNumber() ? static_cast<long>(argument(args, 2).asInteger()) : 1;
        return number(static_cast<std::int64_t>(FINDCHAR(textArg(args, 0), textArg(args, 1), n)));
    });
    rt::registerFunction("LFN2SFNEX", [](Args args) { return Value::string(LFN2SFNEX(textArg(args, 0))); });
}

}  // namespace kx::errors

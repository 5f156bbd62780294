#include "errors/registration.h"

#include "errors/error_handler.h"
#include "errors/error_message.h"
#include "errors/error_report.h"
#include "errors/find_char.h"
#include "errors/mail_address.h"
#include "errors/mail_data_dialog.h"
#include "errors/mapi_mail.h"
#include "errors/product.h"
#include "errors/program_place.h"
#include "errors/report_viewer.h"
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

bool isTrue(Args args, std::size_t i) {
    return argument(args, i).isLogical() && argument(args, i).asLogical();
}

std::optional<std::string> optionalText(Args args, std::size_t i) {
    return argument(args, i).isString() ? std::optional<std::string>(textArg(args, i)) : std::nullopt;
}

// Element n (1-based) of an array entry as text, "" when it is missing or no text.
std::string elementText(const Value& entry, std::size_t n) {
    if (!entry.isArray() || entry.array().size() < n || !entry.array().at(n).isString()) return {};
    return std::string(entry.array().at(n).text());
}

MapiRecipient recipientOf(const Value& entry) {
    return {elementText(entry, 1), elementText(entry, 2)};
}

// A non-empty array argument's entries; nothing for anything else.
std::vector<Value> entries(Args args, std::size_t i) {
    const Value& list = argument(args, i);
    std::vector<Value> out;
    if (!list.isArray()) return out;
    for (std::size_t n = 1; n <= list.array().size(); ++n)
        out.push_back(list.array().at(n));
    return out;
}

Value sendMail(Args args) {
    std::optional<MapiRecipient> originator;
    if (argument(args, 7).isArray() && argument(args, 7).array().size() > 0)
        originator = recipientOf(argument(args, 7));
    std::vector<MapiRecipient> recipients;
    for (const Value& entry : entries(args, 8))
        recipients.push_back(recipientOf(entry));
    std::vector<std::string> files;
    for (const Value& entry : entries(args, 9))
        files.push_back(elementText(entry, 1));
    return number(MAPISENDMAIL(optionalText(args, 0), optionalText(args, 1), optionalText(args, 2),
                               optionalText(args, 3), optionalText(args, 4), isTrue(args, 5), isTrue(args, 6),
                               originator, recipients, files));
}

Value mailData(Args args) {
    MailData data;
    if (argument(args, 0).isString()) data.cTo = textArg(args, 0);
    if (argument(args, 1).isString()) data.cSubject = textArg(args, 1);
    if (argument(args, 2).isString()) data.cBody = textArg(args, 2);
    auto edited = SHOWDATOSEMAIL(data);
    return textArray(edited ? std::vector<std::string>{edited->cTo, edited->cSubject, edited->cBody}
                            : std::vector<std::string>{});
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
    rt::registerFunction("SHOWDATOSEMAIL", mailData);
    rt::registerFunction("MOSTRARULTIMOERROR", [](Args) {
        MOSTRARULTIMOERROR();
        return Value();
    });
    rt::registerFunction("MAPISENDMAIL", sendMail);
    rt::registerFunction("GETERRORMAPI", [](Args args) {
        return Value::string(
            GETERRORMAPI(argument(args, 0).isNumber() ? static_cast<int>(argument(args, 0).asInteger()) : 0));
    });
    rt::registerFunction("EMAILVALIDO",
                         [](Args args) { return Value::logical(EMAILVALIDO(textArg(args, 0))); });
    rt::registerFunction("CUENTAINFORMESERROR", [](Args) { return Value::string(CUENTAINFORMESERROR()); });
    rt::registerFunction("LFN2SFNEX", [](Args args) { return Value::string(LFN2SFNEX(textArg(args, 0))); });
}

}  // namespace kx::errors

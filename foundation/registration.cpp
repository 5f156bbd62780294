#include "foundation/registration.h"

#include <optional>

#include "foundation/company_reset.h"
#include "foundation/dialog_font.h"
#include "foundation/kernel32_calls.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/months.h"
#include "foundation/printer.h"
#include "foundation/record_object.h"
#include "foundation/scrambler.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/table_open_state.h"
#include "foundation/text_helpers.h"
#include "foundation/units.h"
#include "foundation/validators.h"
#include "foundation/value_text.h"
#include "foundation/windows_wrappers.h"
#include "foundation/work_date.h"
#include "platform/rt/registry.h"

namespace kx::foundation {
namespace {

using rt::Args;
using rt::Value;

using rt::argument;

std::optional<std::string> textArg(Args args, std::size_t i) {
    if (!argument(args, i).isString()) return std::nullopt;
    return argument(args, i).string();
}

std::optional<bool> logicalArg(Args args, std::size_t i) {
    if (!argument(args, i).isLogical()) return std::nullopt;
    return argument(args, i).asLogical();
}

std::optional<int> numberArg(Args args, std::size_t i) {
    if (!argument(args, i).isNumber()) return std::nullopt;
    return static_cast<int>(argument(args, i).asInteger());
}

std::string_view text(Args args, std::size_t i) {
    return argument(args, i).text();
}

Value logical(bool value) {
    return Value::logical(value);
}

Value string(std::string_view value) {
    return Value::string(value);
}

template <class Accessor>
void addTextAccessor(std::string_view name, Accessor accessor) {
    rt::registerFunction(name, [accessor](Args args) { return string(accessor(textArg(args, 0))); });
}

template <class Accessor>
void addLogicalAccessor(std::string_view name, Accessor accessor) {
    rt::registerFunction(name, [accessor](Args args) { return logical(accessor(logicalArg(args, 0))); });
}

void addSettings() {
    addTextAccessor("CPATHSTART", [](auto c) { return CPATHSTART(c); });
    addTextAccessor("CPATHEXE", [](auto c) { return CPATHEXE(c); });
    addTextAccessor("CPATHINFORME", [](auto c) { return CPATHINFORME(c); });
    addTextAccessor("CPATHDBFDELEGACION", [](auto c) { return CPATHDBFDELEGACION(c); });
    addLogicalAccessor("LNETWORK", [](auto l) { return LNETWORK(l); });
    addLogicalAccessor("LZENDA", [](auto l) { return LZENDA(l); });
    addLogicalAccessor("LLUMINA", [](auto l) { return LLUMINA(l); });
    addLogicalAccessor("KX_LPRIMERO", [](auto l) { return KX_LPRIMERO(l); });
    rt::registerFunction(
        "AMENUMODE", [](Args args) { return AMENUMODE(numberArg(args, 0).value_or(0), argument(args, 1)); });
    rt::registerFunction("LDEST_PANTALLA", [](Args) { return logical(LDEST_PANTALLA()); });
    rt::registerFunction("LDEST_IMPRESORA", [](Args) { return logical(LDEST_IMPRESORA()); });
    rt::registerFunction("LDEST_FICHERO", [](Args) { return logical(LDEST_FICHERO()); });
    rt::registerFunction("LDEST_HTML", [](Args) { return logical(LDEST_HTML()); });
    rt::registerFunction("LDEST_EXCEL", [](Args) { return logical(LDEST_EXCEL()); });
    rt::registerFunction("UPDATEPRINTINGOPTIONS", [](Args) {
        UPDATEPRINTINGOPTIONS();
        return Value();
    });
    rt::registerFunction("NERRORCODE", [](Args args) {
        std::optional<int> code = NERRORCODE(numberArg(args, 0));
        return code ? Value::integer(*code) : Value();
    });
    rt::registerFunction("CEMPCODIGO", [](Args args) {
        std::optional<std::string> code = CEMPCODIGO(textArg(args, 0));
        return code ? string(*code) : Value();
    });
    rt::registerFunction("DSETDATE", [](Args args) {
        std::optional<std::int32_t> given;
        if (argument(args, 0).isDate()) given = argument(args, 0).dayNumber();
        std::optional<std::int32_t> date = DSETDATE(given);
        return date ? Value::date(*date) : Value();
    });
    rt::registerFunction("ARRANQUE", [](Args args) {
        return logical(ARRANQUE(textArg(args, 0), logicalArg(args, 1).value_or(false),
                                logicalArg(args, 2).value_or(false)));
    });
    rt::registerFunction("LCONTROLKX", [](Args) { return logical(true); });
    rt::registerFunction("EMPRESET", [](Args args) { return logical(EMPRESET(textArg(args, 0))); });
}

void addHelpers() {
    rt::registerFunction("CVALTOCHAR", [](Args args) { return string(CVALTOCHAR(argument(args, 0))); });
    rt::registerFunction("KXCOPYFILE",
                         [](Args args) { return logical(KXCOPYFILE(text(args, 0), text(args, 1))); });
    rt::registerFunction("PATHCORTO", [](Args args) { return string(PATHCORTO(text(args, 0))); });
    rt::registerFunction("GETPATHSHORT", [](Args args) { return string(GETPATHSHORT(text(args, 0))); });
    rt::registerFunction("CENCRIPTA", [](Args args) { return string(CENCRIPTA(text(args, 0))); });
    rt::registerFunction("CDESENCRIPTA", [](Args args) { return string(CDESENCRIPTA(text(args, 0))); });
    rt::registerFunction("CMES", [](Args args) { return string(CMES(numberArg(args, 0).value_or(0))); });
    rt::registerFunction("DADDMONTHS", [](Args args) {
        return Value::date(DADDMONTHS(argument(args, 0).dayNumber(), numberArg(args, 1).value_or(0)));
    });
    rt::registerFunction("ASTR2ARRAY", [](Args args) {
        return ASTR2ARRAY(text(args, 0),
                          argument(args, 1).isString() ? text(args, 1) : std::string_view(","));
    });
    rt::registerFunction("LISANYPRINTER", [](Args) { return logical(LISANYPRINTER()); });
    rt::registerFunction("MMPIX", [](Args args) {
        return Value::integer(MMPIX(numberArg(args, 0).value_or(0), argument(args, 1).asDouble()));
    });
    rt::registerFunction("PIXMM", [](Args args) {
        return Value::integer(PIXMM(numberArg(args, 0).value_or(0), argument(args, 1).asDouble()));
    });
    rt::registerFunction("TRADUCE", [](Args args) { return string(TRADUCE(text(args, 0))); });
    rt::registerFunction("EVALTEXTOMENU", [](Args args) { return string(EVALTEXTOMENU(text(args, 0))); });
}

std::optional<std::string> titleArg(Args args) {
    return textArg(args, 1);
}

void addMessageBoxes() {
    rt::registerFunction("_ALERT", [](Args args) {
        return Value::integer(
            _ALERT(textArg(args, 0), argument(args, 1), textArg(args, 2), numberArg(args, 3)));
    });
    rt::registerFunction("MSGINFO", [](Args args) {
        MSGINFO(argument(args, 0), titleArg(args));
        return Value();
    });
    rt::registerFunction("MSGDEBUG", [](Args args) {
        MSGDEBUG(argument(args, 0), titleArg(args));
        return Value();
    });
    rt::registerFunction(
        "MSGSTOP", [](Args args) { return Value::integer(MSGSTOP(argument(args, 0), titleArg(args))); });
    rt::registerFunction(
        "MSGALERT", [](Args args) { return Value::integer(MSGALERT(argument(args, 0), titleArg(args))); });
    rt::registerFunction("MSGYESNO",
                         [](Args args) { return logical(MSGYESNO(argument(args, 0), titleArg(args))); });
    rt::registerFunction("MSGRETRYCANCEL", [](Args args) {
        return logical(MSGRETRYCANCEL(argument(args, 0), titleArg(args)));
    });
    rt::registerFunction("MSGNOYES",
                         [](Args args) { return logical(MSGNOYES(argument(args, 0), titleArg(args))); });
    rt::registerFunction("LNOTEMPTY",
                         [](Args args) { return logical(LNOTEMPTY(argument(args, 0), textArg(args, 1))); });
    // Labels and edits are window objects, not values: stored code checks keys without showing the row.
    auto keyCheck = [](Args args) {
        return KeyCheck{.cAlias = textArg(args, 1).value_or(""),
                        .nOrder = numberArg(args, 2).value_or(1),
                        .cMsg = textArg(args, 3)};
    };
    rt::registerFunction(
        "LNOTEXIST", [keyCheck](Args args) { return logical(LNOTEXIST(argument(args, 0), keyCheck(args))); });
    rt::registerFunction(
        "LEXIST", [keyCheck](Args args) { return logical(LEXIST(argument(args, 0), keyCheck(args))); });
    rt::registerFunction("CFONTNAME", [](Args) { return string(CFONTNAME()); });
    rt::registerFunction("NFONTVSIZE", [](Args) { return Value::integer(NFONTVSIZE()); });
    rt::registerFunction("NFONTHSIZE", [](Args) { return Value::integer(NFONTHSIZE()); });
    rt::registerFunction("GETDEFAULTFONTNAME", [](Args) { return string(CFONTNAME()); });
    rt::registerFunction("GETDEFAULTFONTHEIGHT", [](Args) { return Value::integer(NFONTHSIZE()); });
    rt::registerFunction("NSYSSIZE",
                         [](Args args) { return Value::integer(NSYSSIZE(numberArg(args, 0).value_or(0))); });
}

Value number(std::optional<std::int64_t> result) {
    return result ? Value::integer(*result) : Value();
}

void addKernel32() {
    rt::registerFunction("GETCURRENTDIRECTORY", [](Args args) {
        std::string buffer(text(args, 1));
        Value result = number(GETCURRENTDIRECTORY(numberArg(args, 0).value_or(0), buffer));
        if (args.size() > 1) args[1] = string(buffer);
        return result;
    });
    rt::registerFunction("SETCURRENTDIRECTORY",
                         [](Args args) { return number(SETCURRENTDIRECTORY(text(args, 0))); });
}

void addRecordObject() {
    rt::registerFunction("TEXSTRUCT", [](Args) { return TExStruct(); });
    rt::registerFunction("STRUCBEGIN", [](Args args) { return STRUCBEGIN(argument(args, 0)); });
    rt::registerFunction("STRUCMEMBER", [](Args args) {
        STRUCMEMBER(argument(args, 0), argument(args, 1), argument(args, 2), argument(args, 3));
        return Value();
    });
    rt::registerFunction("STRUCEND", [](Args) {
        STRUCEND();
        return Value();
    });
}

}  // namespace

void registerFunctions() {
    addSettings();
    addHelpers();
    addRecordObject();
    addMessageBoxes();
    addKernel32();
}

}  // namespace kx::foundation

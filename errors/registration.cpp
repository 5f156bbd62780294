/*
 * Registers this library's functions in the run time by name. Each one is a lambda or helper that
 * converts the run-time Arguments to C++ types and the result back to a Value. Array arguments are
 * read through elementText and entries, which turn a wrongly shaped argument into empty texts or
 * no entries rather than an error. ERRORDIALOG and ERRORMESSAGE answer a.fail() when their first
 * argument is not an ERROR object.
 */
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
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/error.h"
#include "platform/rt/object.h"

namespace kx::errors {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// Element n (1-based) of an array entry as text, "" when it is missing or no text.
std::string elementText(const Value& entry, std::size_t n) {
    // The size check comes before at(n), so an entry shorter than n is never indexed past its end.
    if (!entry.isArray() || entry.array().size() < n || !entry.array().at(n).isString()) return {};
    return std::string(entry.array().at(n).text());
}

// A one-element entry {"sales"} has no element 2, so its address is empty and MAPISENDMAIL then
// uses the name.
MapiRecipient recipientOf(const Value& entry) {
    return {elementText(entry, 1), elementText(entry, 2)};
}

// The entries of an array argument; none for anything else.
std::vector<Value> entries(const Arguments& a, std::size_t i) {
    std::vector<Value> out;
    // A missing or non-array argument gives no entries.
    if (!a.is(i, rt::Type::Array)) return out;
    for (const Value& entry : a[i].array().items())
        out.push_back(entry);
    return out;
}

int sendMail(const Arguments& a) {
    std::optional<MapiRecipient> originator;
    // An originator is built only from a non-empty array in argument 7, the eighth one.
    if (a.is(7, rt::Type::Array) && a[7].array().size() > 0) originator = recipientOf(a[7]);
    std::vector<MapiRecipient> recipients;
    // Arguments 8 and 9 are arrays of arrays: each recipient entry is {name, address}, and each
    // file entry holds its path as element 1. A file entry without text gives an empty path.
    for (const Value& entry : entries(a, 8))
        recipients.push_back(recipientOf(entry));
    std::vector<std::string> files;
    for (const Value& entry : entries(a, 9))
        files.push_back(elementText(entry, 1));
    // Arguments 0 to 4 pass as optional texts and 5 and 6 as logicals defaulting to false, in
    // MAPISENDMAIL's parameter order.
    return MAPISENDMAIL(a.optionalText(0), a.optionalText(1), a.optionalText(2), a.optionalText(3),
                        a.optionalText(4), a.logical(5, false), a.logical(6, false), originator, recipients,
                        files);
}

Value mailData(const Arguments& a) {
    MailData data;
    // Only text arguments replace the defaults, so a missing recipient or subject keeps MailData's
    // initial 100 or 500 spaces.
    if (a.is(0, rt::Type::String)) data.cTo = a[0].string();
    if (a.is(1, rt::Type::String)) data.cSubject = a[1].string();
    if (a.is(2, rt::Type::String)) data.cBody = a[2].string();
    auto edited = SHOWDATOSEMAIL(data);
    // A cancelled dialog gives an empty array; an accepted one gives the three texts in the order
    // to, subject, body.
    return rt::textArray(edited ? std::vector<std::string>{edited->cTo, edited->cSubject, edited->cBody}
                                : std::vector<std::string>{});
}

// An error object (class ERROR) back into the error it carries; its members by their names.
std::optional<rt::Error> errorOf(const Value& oError) {
    // Anything but an object of class ERROR yields no error, and the registered callers then
    // answer a.fail().
    if (!oError.isObject() || oError.object().className() != "ERROR") return std::nullopt;
    Value object = oError;
    auto member = [&object](const char* cName) { return rt::send(object, cName); };
    auto number = [&member](const char* cName) {
        const Value v = member(cName);
        // A missing or non-numeric member reads as 0, a non-text one as "", a non-logical one as
        // false, so a partly filled error object still converts.
        return v.isNumber() ? int(v.asInteger()) : 0;
    };
    auto text = [&member](const char* cName) {
        const Value v = member(cName);
        return v.isString() ? v.string() : std::string();
    };
    auto flag = [&member](const char* cName) {
        const Value v = member(cName);
        return v.isLogical() && v.asLogical();
    };
    return rt::Error{.genCode = number("GENCODE"),
                     .subCode = number("SUBCODE"),
                     .osCode = number("OSCODE"),
                     .severity = number("SEVERITY"),
                     .subSystem = text("SUBSYSTEM"),
                     .description = text("DESCRIPTION"),
                     .operation = text("OPERATION"),
                     .fileName = text("FILENAME"),
                     .args = member("ARGS"),
                     .canDefault = flag("CANDEFAULT"),
                     .canRetry = flag("CANRETRY"),
                     .canSubstitute = flag("CANSUBSTITUTE"),
                     .tries = number("TRIES")};
}

}  // namespace

void registerFunctions() {
    define("ERRORDIALOG", [](Arguments& a) {
        std::optional<rt::Error> oError = errorOf(a[0]);
        return oError ? ERRORDIALOG(*oError) : a.fail();
    });
    define("ERRORMESSAGE", [](Arguments& a) {
        const std::optional<rt::Error> oError = errorOf(a[0]);
        return oError ? Value::string(ERRORMESSAGE(*oError)) : a.fail();
    });
    define("ERRORSYS", [](Arguments&) { ERRORSYS(); });
    define("ERRORLINK", [](Arguments&) { ERRORLINK(); });
    define("DOBREAK", [](Arguments&) { DOBREAK(); });
    define("CGETINFO", [](Arguments& a) { return CGETINFO(a[0]); });
    define("INFOVERSION", [](Arguments&) { return INFOVERSION(); });
    define("_AINFO", [](Arguments&) { return _AINFO(); });
    define("GETSECUREPATH", [](Arguments&) { return GETSECUREPATH(); });
    define("LOGEND", [](Arguments& a) { return LOGEND(a[0]); });
    define("__CPRODUCTO", [](Arguments&) { return __CPRODUCTO(); });
    define("_LTABRX", [](Arguments&) { return _LTABRX(); });
    define("_LGESTION", [](Arguments&) { return _LGESTION(); });
    define("_LPELVO", [](Arguments&) { return _LPELVO(); });
    define("GETTASKS2", [](Arguments&) { return GETTASKS2(); });
    // A missing handle reads as 0, which asks for the first top-level window.
    define("GETTOPWINDOW", [](Arguments& a) { return GETTOPWINDOW(long(a.integer(0, 0))); });
    define("FINDCHAR",
           [](Arguments& a) { return FINDCHAR(a.text(0, ""), a.text(1, ""), long(a.integer(2, 1))); });
    // These two names are bound to the helpers above, which do their own argument conversion.
    define("SHOWDATOSEMAIL", mailData);
    define("MOSTRARULTIMOERROR", [](Arguments&) { MOSTRARULTIMOERROR(); });
    define("MAPISENDMAIL", sendMail);
    // A missing code reads as 0, whose text is empty.
    define("GETERRORMAPI", [](Arguments& a) { return GETERRORMAPI(int(a.integer(0, 0))); });
    define("EMAILVALIDO", [](Arguments& a) { return EMAILVALIDO(a.text(0, "")); });
    define("CUENTAINFORMESERROR", [](Arguments&) { return CUENTAINFORMESERROR(); });
    define("LFN2SFNEX", [](Arguments& a) { return LFN2SFNEX(a.text(0, "")); });
}

}  // namespace kx::errors

/*
 * registerFunctions defines every library name in the runtime through rt::define, grouped by area.
 * Each lambda reads its arguments by position, with a default for a missing one, and turns
 * integers into handles. It calls the shell function and turns optional results into a nil Value
 * when empty. Lambdas of senders return nothing, so the senders' boolean results do not reach the
 * caller.
 */
#include "shell/registration.h"

#include "platform/rt/arguments.h"
#include "shell/about_box.h"
#include "shell/close_order.h"
#include "shell/closing.h"
#include "shell/exec_spool.h"
#include "shell/help.h"
#include "shell/help_topics_list.h"
#include "shell/mail_lists.h"
#include "shell/mail_spool.h"
#include "shell/panel_link.h"
#include "shell/panel_records.h"
#include "shell/product_info.h"
#include "shell/product_tables.h"
#include "shell/tips.h"

namespace kx::shell {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

kit::Handle handle(const Arguments& a, std::size_t i) {
    // A missing argument gives handle 0, which the senders treat as no panel.
    return static_cast<kit::Handle>(a.integer(i, 0));
}

std::optional<kit::Handle> optionalHandle(const Arguments& a, std::size_t i) {
    // An absent argument stays absent, so KXCCHWND and APPHWND keep or look up their cached
    // handle.
    auto n = a.optionalInteger(i);
    return n ? std::optional<kit::Handle>(static_cast<kit::Handle>(*n)) : std::nullopt;
}

Value handleValue(std::optional<kit::Handle> h) {
    // An empty handle becomes nil rather than 0.
    return h ? Value::integer(*h) : Value();
}

void addPanelLink() {
    define("KXCCHWND", [](Arguments& a) { return handleValue(KXCCHWND(optionalHandle(a, 0))); });
    define("KXFINDWINDOW",
           [](Arguments& a) { return handleValue(KXFINDWINDOW(a.optionalText(0), a.optionalText(1))); });
    define("APPHWND", [](Arguments& a) { return std::int64_t(APPHWND(optionalHandle(a, 0))); });
    define("FINDWINDOWEX",
           [](Arguments& a) { return std::int64_t(FINDWINDOWEX(handle(a, 0), std::string(a.text(1, "")))); });
    define("KXGETMSG", [](Arguments& a) { return std::int64_t(KXGETMSG(a.integer(0, 0))); });
    define("MREADINFO", [](Arguments& a) { return MREADINFO(a.integer(0, 0)); });
    define("WEBEXPLORE",
           [](Arguments& a) { WEBEXPLORE(a.text(0, ""), a.integer(1, 0), handle(a, 2), handle(a, 3)); });
    define("REGEXEC", [](Arguments& a) { REGEXEC(a.text(0, ""), handle(a, 1), handle(a, 2)); });
    define("SENDHWND",
           [](Arguments& a) { SENDHWND(a.integer(0, 0), handle(a, 1), handle(a, 2), handle(a, 3)); });
    define("NOTIFYAPPCLOSED",
           [](Arguments& a) { NOTIFYAPPCLOSED(a.integer(0, 0), handle(a, 1), handle(a, 2)); });
    define("SENDEMAIL", [](Arguments& a) {
        SENDEMAIL(a.integer(0, 0), a.text(1, ""), a.text(2, ""), a.text(3, ""), a.text(4, ""), a.text(5, ""),
                  a.text(6, ""), a.integer(7, 0), handle(a, 8), handle(a, 9));
    });
    define("EXECINSTANCE", [](Arguments& a) {
        // The record code defaults to kRunRecord when the seventh argument is missing.
        EXECINSTANCE(a.integer(0, 0), a.text(1, ""), a.text(2, ""), a.text(3, ""), a.integer(4, 0),
                     a.integer(5, 0), a.integer(6, kRunRecord), handle(a, 7), handle(a, 8));
    });
    define("GETPROCID", [](Arguments&) { return GETPROCID(); });
    define("KXCCWEBBROWSE", [](Arguments& a) { KXCCWEBBROWSE(a.optionalText(0), a.logical(1, false)); });
    define("KXCCREGTYPE", [](Arguments& a) { KXCCREGTYPE(a.text(0, "")); });
    define("KXCC_SENDHWND", [](Arguments& a) { return KXCC_SENDHWND(a.logical(0, false)); });
    define("KXCC_APPCLOSED", [](Arguments&) { KXCC_APPCLOSED(); });
    define("INITKXCC", [](Arguments&) { INITKXCC(); });
    define("KXCC_CLOSEAPP", [](Arguments&) { KXCC_CLOSEAPP(); });
    define("KXCC_ESCAPE", [](Arguments& a) { return KXCC_ESCAPE(a.text(0, "")); });
    define("KXCC_UNESCAPE", [](Arguments& a) { return KXCC_UNESCAPE(a.text(0, "")); });
    define("KXCC_COPYDATASTRUCT", [](Arguments&) { return KXCC_COPYDATASTRUCT(); });
}

void addSpools() {
    define("INITMAILSYSTEM", [](Arguments&) { INITMAILSYSTEM(); });
    define("ENDMAILSYSTEM", [](Arguments&) { ENDMAILSYSTEM(); });
    define("OMAILSPOOL", [](Arguments&) { return OMAILSPOOL(); });
    define("INITEXECSYSTEM", [](Arguments&) { INITEXECSYSTEM(); });
    define("ENDEXECSYSTEM", [](Arguments&) { ENDEXECSYSTEM(); });
    define("OEXECSPOOL", [](Arguments&) { return OEXECSPOOL(); });
    define("ARRAY2STRING", [](Arguments& a) {
        // A negative length is raised to 0; the defaults are 512 and ";".
        return ARRAY2STRING(a[0], static_cast<std::size_t>(std::max<std::int64_t>(0, a.integer(1, 512))),
                            a.text(2, ";"));
    });
    define("STRING2ARRAY", [](Arguments& a) { return STRING2ARRAY(a.text(0, ""), a.text(1, ",")); });
    define("ARRAY2XML", [](Arguments& a) { return ARRAY2XML(a[0]); });
}

void addProduct() {
    define("INITPRODINFO", [](Arguments&) { INITPRODINFO(); });
    define("_OPRODUCTINFO", [](Arguments&) { return _OPRODUCTINFO(); });
    define("SETEXEPATHS", [](Arguments&) { SETEXEPATHS(); });
    define("APRODUCTOS", [](Arguments& a) { return APRODUCTOS(a[0]); });
    define("AANNOS", [](Arguments& a) { return AANNOS(a[0]); });
    define("ATEMPORADAS", [](Arguments& a) { return ATEMPORADAS(a[0]); });
    define("ALINEASPRODUCTO", [](Arguments& a) { return ALINEASPRODUCTO(a[0]); });
    define("ASUITES", [](Arguments& a) { return ASUITES(a[0]); });
    define("ATIPOCOMERCIALIZACION", [](Arguments& a) { return ATIPOCOMERCIALIZACION(a[0]); });
    define("GETAPRODUCTOS", [](Arguments& a) { return GETAPRODUCTOS(a[0]); });
    define("GETORVANAPPLICATIONNAME", [](Arguments&) { return GETORVANAPPLICATIONNAME(); });
    define("GETORVANAPPLICATIONKEY", [](Arguments&) { return GETORVANAPPLICATIONKEY(); });
    define("NPRODUCTFROMEXE", [](Arguments&) { return NPRODUCTFROMEXE(); });
    define("NCLRTEXTPRODUCT", [](Arguments& a) { return std::int64_t(NCLRTEXTPRODUCT(a.text(0, ""))); });
}

void addAbout() {
    define("ACERCADE", [](Arguments&) { ACERCADE(); });
    define("ADJUSTWEB", [](Arguments& a) {
        return std::int64_t(ADJUSTWEB(kit::WindowFromHandle(static_cast<kit::Handle>(a.integer(0, 0)))));
    });
}

void addTips() {
    define("SABIASQUE", [](Arguments& a) {
        // The help menu calls it with the file used last (nothing before the first call) and true.
        if (!a.is(0, rt::Type::Number) && a.is(1, rt::Type::Logical))
            return SABIASQUE(1, std::string(a.is(0, rt::Type::String) ? a.text(0, "") : "MsgHelp.sbq"),
                             a.logical(1, false));
        // The plain form takes a number, a file and a flag, with defaults 1, "MsgHelp.sbq" and
        // false.
        return SABIASQUE(int(a.integer(0, 1)), std::string(a.text(1, "MsgHelp.sbq")), a.logical(2, false));
    });
    define("MSGSBQ", [](Arguments& a) { MSGSBQ(std::string(a.text(0, ""))); });
    define("GETFILESBQ", [](Arguments&) {
        std::optional<std::string> file = GETFILESBQ();
        return file ? Value::string(*file) : Value();
    });
    define("LOADMSGS", [](Arguments& a) { LOADMSGS(std::string(a.text(0, "MsgHelp.sbq"))); });
    define("CBMPINTRO", [](Arguments& a) { return CBMPINTRO(std::string(a.text(0, ""))); });
}

void addHelp() {
    define("SETHELPFILE", [](Arguments& a) { SETHELPFILE(std::string(a.text(0, ""))); });
    define("GETHELPFILE", [](Arguments&) { return GETHELPFILE(); });
    define("HELPSETTOPIC", [](Arguments& a) { HELPSETTOPIC(a[0]); });
    define("HELPTOPIC", [](Arguments& a) { HELPTOPIC(a[0]); });
    define("HELPINDEX", [](Arguments&) { HELPINDEX(); });
    define("WINHELP", [](Arguments& a) {
        WINHELP(a.optionalText(0) ? std::optional<std::string>(*a.optionalText(0)) : std::nullopt);
    });
    define("HELPSEARCH", [](Arguments& a) { HELPSEARCH(std::string(a.text(0, ""))); });
    define("HELPPOPUP", [](Arguments&) { HELPPOPUP(); });
    define("SETAHELPTOPICS", [](Arguments& a) { return std::int64_t(SETAHELPTOPICS(a[0])); });
    define("GETURLFROMTOPIC", [](Arguments& a) { return GETURLFROMTOPIC(a[0]); });
    // Turns an empty help result into nil.
    auto number = [](std::optional<std::int64_t> n) { return n ? Value::integer(*n) : Value(); };
    define("HTMLHELP", [number](Arguments& a) {
        return number(HTMLHELP(handle(a, 0), std::string(a.text(1, "")), a.integer(2, 0), a.integer(3, 0)));
    });
    define("HTMLHELPCTX", [number](Arguments& a) {
        return number(HTMLHELPCTX(handle(a, 0), std::string(a.text(1, "")), a.integer(2, 0),
                                  std::string(a.text(3, ""))));
    });
    define("HTMLHELPPOPUP", [number](Arguments& a) {
        return number(HTMLHELPCTX(handle(a, 0), std::string(a.text(1, "")), a.integer(2, 0),
                                  std::string(a.text(3, ""))));
    });
    define("HTMLSEARCH", [number](Arguments& a) {
        return number(HTMLSEARCH(std::string(a.text(0, "")), std::string(a.text(1, ""))));
    });
    define("MAKELISTHELP", [](Arguments&) { return std::int64_t(MAKELISTHELP()); });
    InstallHelp();
}

void addClosing() {
    define("LTERMINAR", [](Arguments& a) { return LTERMINAR(a.logical(0, true)); });
    define("TERMINAR", [](Arguments&) { return TERMINAR(); });
    define("CIERRE", [](Arguments&) { CIERRE(); });
    define("DLGCOPIAS", [](Arguments&) { DLGCOPIAS(); });
    define("CHEQUEAFILES", [](Arguments& a) { CHEQUEAFILES(a.logical(0, false)); });
    define("LMOSTRARCOPIAS", [](Arguments&) { return LMOSTRARCOPIAS(); });
    define("LOGOUT", [](Arguments&) { return LOGOUT(); });
}

}  // namespace

// Each group defines its own names; addHelp also ends with InstallHelp once its names are defined.
void registerFunctions() {
    addPanelLink();
    addSpools();
    addProduct();
    addAbout();
    addTips();
    addHelp();
    addClosing();
}

}  // namespace kx::shell

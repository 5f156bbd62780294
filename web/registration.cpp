/*
 * Registers the web module's functions by name with the host: each lambda reads its positional
 * Arguments with defaults, calls the matching C++ function and turns the result into a Value.
 * Arguments the host passes by reference are filled in with giveBack after the call, using buffers
 * prepared by buffer(). registerFunctions is the one public entry, registering the report writer
 * first and then each group of names.
 */
#include "web/registration.h"

#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"
#include "platform/rt/arguments.h"

#include "web/destination.h"
#include "web/document_mail.h"
#include "web/einforma_calls.h"
#include "web/folder_picker.h"
#include "web/html_report.h"
#include "web/kernel32_calls.h"
#include "web/kxweb.h"
#include "web/nuvial.h"
#include "web/web_object.h"
#include "web/windows_version.h"

namespace kx::web {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// A buffer passed by reference: the caller's text, or blanks of the size the session uses.
std::string buffer(const Arguments& a, std::size_t i, std::size_t size) {
    // The default is used when the host passes no text: blanks of the given size, e.g. 35 for the
    // session name.
    return std::string(a.text(i, std::string(size, ' ')));
}

// One flat list: [nResult, values..., labels...]; with 2 values and 2 labels it has 5 items, and
// the caller must know the counts to split it.
Value pairList(const InformaPairs& answer) {
    Value list = Value::newArray();
    list.array().push(Value::integer(answer.nResult));
    for (const std::string& value : answer.aValores)
        list.array().push(Value::string(value));
    for (const std::string& label : answer.aLabels)
        list.array().push(Value::string(label));
    return list;
}

void addClientCalls() {
    define("EINFORMA_PETICIONCONEXION", [](Arguments& a) {
        // Arguments 2 and 3 are by reference: the session's name and result come back through
        // giveBack after the call.
        std::string cSession = buffer(a, 2, 35);
        std::string cResult = buffer(a, 3, 200);
        std::int32_t nResult = EINFORMA_PETICIONCONEXION(a.text(0, ""), a.text(1, ""), cSession, cResult);
        a.giveBack(2, Value::string(cSession));
        a.giveBack(3, Value::string(cResult));
        return nResult;
    });
    define("EINFORMA_PETICIONCOSTE", [](Arguments& a) {
        return pairList(EINFORMA_PETICIONCOSTE(a.text(0, ""), a.text(1, ""), a.text(2, "")));
    });
    define("EINFORMA_PETICIONDATOSFISCALES", [](Arguments& a) {
        return pairList(EINFORMA_PETICIONDATOSFISCALES(a.text(0, ""), a.text(1, "")));
    });
    define("EINFORMA_PETICIONRIESGO", [](Arguments& a) {
        std::string cResult = buffer(a, 2, 100);
        std::int32_t nResult = EINFORMA_PETICIONRIESGO(a.text(0, ""), a.text(1, ""), cResult);
        a.giveBack(2, Value::string(cResult));
        return nResult;
    });
    define("EINFORMA_BUSQUEDACIFNIF", [](Arguments& a) {
        std::string cResult = buffer(a, 2, 100);
        std::int32_t nResult = EINFORMA_BUSQUEDACIFNIF(a.text(0, ""), a.text(1, ""), cResult);
        a.giveBack(2, Value::string(cResult));
        return nResult;
    });
    define("EINFORMA_BUSQUEDARAZONSOCIAL", [](Arguments& a) {
        std::string cResult = buffer(a, 3, 100);
        std::int32_t nResult =
            EINFORMA_BUSQUEDARAZONSOCIAL(a.text(0, ""), a.text(1, ""), a.text(2, ""), cResult);
        a.giveBack(3, Value::string(cResult));
        return nResult;
    });
}

void addServiceEntries() {
    // The user name is optional; without it NUVIAL_LOGIN gets std::nullopt.
    define("NUVIAL_LOGIN", [](Arguments& a) { return NUVIAL_LOGIN(a.optionalText(0)); });
    define("NUVIAL_LOGOUT", [](Arguments&) { NUVIAL_LOGOUT(); });
    define("NUVIAL_GLOBAL_LOGOUT", [](Arguments&) { NUVIAL_GLOBAL_LOGOUT(); });
    define("NUVIAL_PETICIONCOSTE", [](Arguments& a) {
        bool lOk = false;
        // Positions: 0 kind (default 1), 1 CIF, 2 the by-reference success flag, 3 whether to show
        // the risk dialog (default false).
        Value result = NUVIAL_PETICIONCOSTE(int(a.integer(0, 1)), a.text(1, ""), lOk, a.logical(3, false));
        a.giveBack(2, Value::logical(lOk));
        return result;
    });
    define("NUVIAL_CONSUMO", [](Arguments& a) { return NUVIAL_CONSUMO(int(a.integer(0, 1))); });
    define("NUVIAL_BUSQUEDACIFNIF", [](Arguments& a) { NUVIAL_BUSQUEDACIFNIF(a.text(0, "")); });
    define("NUVIAL_BUSQUEDARAZONSOCIAL",
           [](Arguments& a) { NUVIAL_BUSQUEDARAZONSOCIAL(a.text(0, ""), a.text(1, "")); });
    define("NUVIAL_LANZAREGISTRO", [](Arguments&) { NUVIAL_LANZAREGISTRO(); });
    define("NUVIAL_LANZABUSCADOR", [](Arguments&) { NUVIAL_LANZABUSCADOR(); });
    define("NUVIAL_SHOWRISKLEVEL", [](Arguments& a) { return NUVIAL_SHOWRISKLEVEL(a.text(0, "")); });
}

// The progress window by name: its dialog and meter cross by their handles. It is kept here until the next
// one is asked for, since nothing else holds a modeless window.
Value progressWindow(Arguments& a) {
    // Never destroyed: a window must not outlive the kit at exit.
    static auto* shown = new HtmlProgress;
    // The previous window is ended before it is replaced, so at most one progress window is held
    // here.
    if (shown->oDialog) shown->oDialog->End();
    *shown = HTMLGENERATION(a.number(0, 100));
    // A handle is 0 when the dialog or meter was not made.
    return Value::arrayOf({Value::integer(shown->oDialog ? shown->oDialog->hWnd : 0),
                           Value::integer(shown->oMeter ? shown->oMeter->hWnd : 0)});
}

void addHtmlOutput() {
    define("TKXWEB", [](Arguments& a) {
        // Positions 0, 1 and 3 are read; position 2 is not passed to TKXWeb::New.
        return WebObject(TKXWeb::New(a.optionalText(0), a.logical(1, false), a.logical(3, false)));
    });
    define("HTMLGENERATION", progressWindow);
    define("CWEBPATHTMP", [](Arguments&) { return CWEBPATHTMP(); });
    define("GETDOCUMENTSTRUCT", [](Arguments&) { return GETDOCUMENTSTRUCT(); });
    define("CVALIDNAME", [](Arguments& a) { return CVALIDNAME(a.text(0, "")); });
    define("ASTRUKXWEB", [](Arguments&) { return ASTRUKXWEB(); });
    define("ASTRU2KXWEB", [](Arguments&) { return ASTRU2KXWEB(); });
    define("CREATEDIRECTORY", [](Arguments& a) { return CREATEDIRECTORY(a.text(0, ""), a.integer(1, 0)); });
    define("CREATEFILE", [](Arguments& a) {
        return CREATEFILE(a.text(0, ""), a.integer(1, 0), a.integer(2, 0), a.integer(3, 0), a.integer(4, 0),
                          a.integer(5, 0), a.integer(6, 0));
    });
    define("CLOSEHANDLE", [](Arguments& a) { return CLOSEHANDLE(a.integer(0, 0)); });
    define("DELETEFILE", [](Arguments& a) { return DELETEFILE(a.text(0, "")); });
    define("MOVEFILE", [](Arguments& a) { return MOVEFILE(a.text(0, ""), a.text(1, "")); });
    define("DELETETHISDOCUMENT",
           [](Arguments& a) { DELETETHISDOCUMENT(a.integer(0, 0), a.integer(1, 0), WebOf(a[2])); });
    define("DOEXPLORE", [](Arguments& a) {
        return DOEXPLORE(a.integer(0, 0), a.integer(1, 0), a.logical(2, false), WebOf(a[3]), a.text(4, ""));
    });
    // Only the text argument crosses; the second parameter is always nullptr here.
    define("CSELDESTINO", [](Arguments& a) { return CSELDESTINO(a.text(0, ""), nullptr); });
    define("LDIROK", [](Arguments& a) { return LDIROK(a.text(0, ""), a.text(1, "")); });
    define("PARSEDIR", [](Arguments& a) { return PARSEDIR(a.text(0, "")); });
}

void addFolderAndVersion() {
    define("KXCGETDIR", [](Arguments& a) { return KXCGETDIR(a.text(0, "")); });
    define("NWINVERSION", [](Arguments&) { return NWINVERSION(); });
    define("LWIN9X", [](Arguments&) { return LWIN9X(); });
    define("LWINNT4", [](Arguments&) { return LWINNT4(); });
    define("LWIN2000", [](Arguments&) { return LWIN2000(); });
    define("LWINXP", [](Arguments&) { return LWINXP(); });
    define("NWINVERSIONNONE", [](Arguments&) { return NWINVERSIONNONE(); });
}

}  // namespace

void registerFunctions() {
    // The report writer is registered before the other groups.
    registerHtmlReportWriter();
    addHtmlOutput();
    addClientCalls();
    addServiceEntries();
    addFolderAndVersion();
}

}  // namespace kx::web

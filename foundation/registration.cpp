/*
 * Makes the foundation's functions callable by name from the runtime. Each define binds an
 * upper-case name to a lambda that reads its arguments by position from Arguments, fills defaults
 * for missing ones, calls the C++ function and turns the result into a runtime Value. Settings
 * accessors go through rt::defineSetting instead of a lambda. Windows and dialogs cross as numeric
 * handles and are looked up again with kit::WindowFromHandle. registerFunctions runs every group
 * once, and nothing here keeps state of its own.
 */
#include "foundation/registration.h"

#include <optional>

#include "foundation/company_reset.h"
#include "foundation/dialog_font.h"
#include "foundation/hand_cursor.h"
#include "foundation/kernel32_calls.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/months.h"
#include "foundation/printer.h"
#include "foundation/record_object.h"
#include "foundation/scrambler.h"
#include "foundation/self_check.h"
#include "foundation/self_check_report.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/system_helpers.h"
#include "foundation/table_open_state.h"
#include "foundation/text_helpers.h"
#include "foundation/units.h"
#include "foundation/validators.h"
#include "foundation/value_text.h"
#include "foundation/windows_wrappers.h"
#include "foundation/work_date.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"

namespace kx::foundation {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// The shared path and mode settings, the print destination flags, the work date, the startup entry
// and the company reset.
void addSettings() {
    rt::defineSetting("CPATHSTART", CPATHSTART);
    rt::defineSetting("CPATHEXE", CPATHEXE);
    rt::defineSetting("CPATHINFORME", CPATHINFORME);
    rt::defineSetting("CPATHDBFDELEGACION", CPATHDBFDELEGACION);
    rt::defineSetting("LNETWORK", LNETWORK);
    rt::defineSetting("LZENDA", LZENDA);
    rt::defineSetting("LLUMINA", LLUMINA);
    rt::defineSetting("KX_LPRIMERO", KX_LPRIMERO);
    // A missing slot number becomes 0, which AMENUMODE treats as out of range, so the call only
    // returns the three-slot menu array.
    define("AMENUMODE", [](Arguments& a) { return AMENUMODE(int(a.integer(0, 0)), a[1]); });
    define("LDEST_PANTALLA", [](Arguments&) { return LDEST_PANTALLA(); });
    define("LDEST_IMPRESORA", [](Arguments&) { return LDEST_IMPRESORA(); });
    define("LDEST_FICHERO", [](Arguments&) { return LDEST_FICHERO(); });
    define("LDEST_HTML", [](Arguments&) { return LDEST_HTML(); });
    define("LDEST_EXCEL", [](Arguments&) { return LDEST_EXCEL(); });
    define("UPDATEPRINTINGOPTIONS", [](Arguments&) { UPDATEPRINTINGOPTIONS(); });
    rt::defineSetting("NERRORCODE", NERRORCODE);
    rt::defineSetting("CEMPCODIGO", CEMPCODIGO);
    // When DSETDATE gives back no date, the caller gets an empty Value rather than a date.
    define("DSETDATE", [](Arguments& a) {
        const std::optional<std::int32_t> date = DSETDATE(a.optionalDate(0));
        return date ? Value::date(*date) : Value();
    });
    // Without a handle, DGETDATE gets a null window.
    define("DGETDATE", [](Arguments& a) {
        // Windows cross by their handles.
        std::optional<std::int64_t> handle = a.optionalInteger(0);
        return DGETDATE(handle ? kit::WindowFromHandle(static_cast<kit::Handle>(*handle)) : nullptr);
    });
    // ARRANQUE's two flags default to false when not passed.
    define("ARRANQUE", [](Arguments& a) {
        return ARRANQUE(a.optionalText(0), a.logical(1, false), a.logical(2, false));
    });
    // Always answers true; it reads no arguments and calls nothing.
    define("LCONTROLKX", [](Arguments&) { return true; });
    rt::defineSetting("EMPRESET", EMPRESET);
}

void addHelpers() {
    define("CVALTOCHAR", [](Arguments& a) { return CVALTOCHAR(a[0]); });
    define("KXCOPYFILE", [](Arguments& a) { return KXCOPYFILE(a.text(0, ""), a.text(1, "")); });
    define("PATHCORTO", [](Arguments& a) { return PATHCORTO(a.text(0, "")); });
    define("GETPATHSHORT", [](Arguments& a) { return GETPATHSHORT(a.text(0, "")); });
    define("CENCRIPTA", [](Arguments& a) { return CENCRIPTA(a.text(0, "")); });
    define("CDESENCRIPTA", [](Arguments& a) { return CDESENCRIPTA(a.text(0, "")); });
    define("CMES", [](Arguments& a) { return CMES(int(a.integer(0, 0))); });
    // A missing date is taken as day 0 and a missing count as 0 months before DADDMONTHS runs.
    define("DADDMONTHS", [](Arguments& a) {
        return Value::date(DADDMONTHS(a.optionalDate(0).value_or(0), int(a.integer(1, 0))));
    });
    // The separator defaults to a comma.
    define("ASTR2ARRAY", [](Arguments& a) { return ASTR2ARRAY(a.text(0, ""), a.text(1, ",")); });
    define("LISANYPRINTER", [](Arguments&) { return LISANYPRINTER(); });
    define("MMPIX", [](Arguments& a) { return MMPIX(int(a.integer(0, 0)), a.number(1, 0)); });
    define("PIXMM", [](Arguments& a) { return PIXMM(int(a.integer(0, 0)), a.number(1, 0)); });
    define("TRADUCE", [](Arguments& a) { return TRADUCE(a.text(0, "")); });
    define("EVALTEXTOMENU", [](Arguments& a) { return EVALTEXTOMENU(a.text(0, "")); });
}

void addMessageBoxes() {
    // The message is argument 1, passed as a raw Value; the other three are optional.
    define("_ALERT", [](Arguments& a) {
        return _ALERT(a.optionalText(0), a[1], a.optionalText(2), a.optionalInteger(3));
    });
    define("MSGINFO", [](Arguments& a) { MSGINFO(a[0], a.optionalText(1)); });
    define("MSGDEBUG", [](Arguments& a) { MSGDEBUG(a[0], a.optionalText(1)); });
    // Every argument, however many, is passed on in order.
    define("WQOUT", [](Arguments& a) {
        std::vector<rt::Value> values;
        for (std::size_t i = 0; i < a.size(); ++i)
            values.push_back(a[i]);
        WQOUT(values);
    });
    define("MSGSTOP", [](Arguments& a) { return MSGSTOP(a[0], a.optionalText(1)); });
    define("MSGALERT", [](Arguments& a) { return MSGALERT(a[0], a.optionalText(1)); });
    define("MSGYESNO", [](Arguments& a) { return MSGYESNO(a[0], a.optionalText(1)); });
    define("MSGRETRYCANCEL", [](Arguments& a) { return MSGRETRYCANCEL(a[0], a.optionalText(1)); });
    define("MSGNOYES", [](Arguments& a) { return MSGNOYES(a[0], a.optionalText(1)); });
    define("LNOTEMPTY", [](Arguments& a) { return LNOTEMPTY(a[0], a.optionalText(1)); });
    // Labels and edits are window objects, not values: stored code checks keys without showing the row.
    const auto keyCheck = [](const Arguments& a) {
        // Argument 0 is the value checked, argument 1 the alias, argument 2 the index order (1
        // when absent) and argument 3 the optional message.
        return KeyCheck{
            .cAlias = std::string(a.text(1, "")), .nOrder = int(a.integer(2, 1)), .cMsg = a.optionalText(3)};
    };
    define("LNOTEXIST", [keyCheck](Arguments& a) { return LNOTEXIST(a[0], keyCheck(a)); });
    define("LEXIST", [keyCheck](Arguments& a) { return LEXIST(a[0], keyCheck(a)); });
    define("CFONTNAME", [](Arguments&) { return CFONTNAME(); });
    define("NFONTVSIZE", [](Arguments&) { return NFONTVSIZE(); });
    define("NFONTHSIZE", [](Arguments&) { return NFONTHSIZE(); });
    // GETDEFAULTFONTNAME and GETDEFAULTFONTHEIGHT are second names for CFONTNAME and NFONTHSIZE.
    define("GETDEFAULTFONTNAME", [](Arguments&) { return CFONTNAME(); });
    define("GETDEFAULTFONTHEIGHT", [](Arguments&) { return NFONTHSIZE(); });
    define("NSYSSIZE", [](Arguments& a) { return NSYSSIZE(int(a.integer(0, 0))); });
}

void addKernel32() {
    // The buffer is passed by reference: the caller's variable receives the folder.
    define("GETCURRENTDIRECTORY", [](Arguments& a) {
        // The caller's text at position 1 seeds the buffer. After the call, giveBack writes the
        // buffer back to that position, and GETCURRENTDIRECTORY's result, possibly empty, is
        // returned.
        std::string buffer(a.text(1, ""));
        const std::optional<std::int64_t> result = GETCURRENTDIRECTORY(a.integer(0, 0), buffer);
        a.giveBack(1, Value::string(buffer));
        return result;
    });
    define("SETCURRENTDIRECTORY", [](Arguments& a) { return SETCURRENTDIRECTORY(a.text(0, "")); });
}

void addSystemQueries() {
    define("WINDOWSFLAGS", [](Arguments&) { return WINDOWSFLAGS(); });
    define("CPUTYPE", [](Arguments&) { return CPUTYPE(); });
    define("DIRWINDOWS", [](Arguments&) { return DIRWINDOWS(); });
    define("TIPODISCO", [](Arguments& a) { return TIPODISCO(a.integer(0, 0)); });
    // The first two numbers from BYTESDISCO become a two-element array, free bytes then total, the
    // same order selfCheckDrives reads them in.
    define("BYTESDISCO", [](Arguments& a) {
        const std::vector<std::uint64_t> bytes = BYTESDISCO(a.integer(0, 0));
        return Value::arrayOf(
            {Value::integer(std::int64_t(bytes[0])), Value::integer(std::int64_t(bytes[1]))});
    });
    define("TIPODISKETTE", [](Arguments& a) { return TIPODISKETTE(a.integer(0, 0)); });
    define("GETDOSENV", [](Arguments&) {
        // The environment entries become a runtime array of strings, in the order GETDOSENV gives
        // them.
        Value strings = Value::newArray();
        for (const std::string& entry : GETDOSENV())
            strings.array().push(Value::string(entry));
        return strings;
    });
    define("GETNTAREAS", [](Arguments&) { return GETNTAREAS(); });
    // The selector is passed through; the self-check asks for 1 and 2.
    define("GETFREERES", [](Arguments& a) { return GETFREERES(a.integer(0, 0)); });
    define("GETFREEBLOCK", [](Arguments&) { return GETFREEBLOCK(); });
    define("LIS32BIT", [](Arguments&) { return LIS32BIT(); });
    define("GETDRVT32", [](Arguments& a) { return GETDRVT32(a.text(0, "")); });
    define("ISCDR32", [](Arguments& a) { return ISCDR32(a.text(0, "")); });
    define("LISCDROM", [](Arguments& a) { return LISCDROM(a.text(0, "")); });
}

// Reads a runtime array, whose at() counts from 1, into strings. Anything that is not an array
// gives an empty list, so IMPRIMIRCONF then gets no rows from it.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> texts;
    if (!list.isArray()) return texts;
    for (std::size_t i = 1; i <= list.array().size(); ++i)
        texts.push_back(list.array().at(i).string());
    return texts;
}

void addSelfCheck() {
    define("AUTOCHECK", [](Arguments&) {
        const std::optional<bool> result = AUTOCHECK();
        return result ? Value::logical(*result) : Value();
    });
    // Arguments 0, 1 and 2 are the environment, drive and value lists, in IMPRIMIRCONF's order;
    // argument 3 is a dialog handle.
    define("IMPRIMIRCONF", [](Arguments& a) {
        // Windows cross by their handles.
        const std::optional<std::int64_t> handle = a.optionalInteger(3);
        // A handle that names no window, or a window that is not a dialog, leaves oDlg null, and
        // the listing then runs without disabling anything.
        auto* oDlg =
            handle ? dynamic_cast<kit::TDialog*>(kit::WindowFromHandle(static_cast<kit::Handle>(*handle)))
                   : nullptr;
        IMPRIMIRCONF(textsOf(a[0]), textsOf(a[1]), textsOf(a[2]), oDlg);
    });
    define("LAUTOGRABA", [](Arguments& a) { LAUTOGRABA(a.text(0, ""), a.logical(1, false), a.text(2, "")); });
}

// One control or an array of controls, crossing by their handles; anything else is skipped.
void addHandCursor() {
    define("OCURSORHAND", [](Arguments& a) {
        std::vector<kit::TWindow*> controls;
        // Only numeric items are looked up, and a number that names no window is dropped, so the
        // list may be shorter than the argument.
        auto add = [&controls](const Value& hWnd) {
            if (kit::TWindow* control =
                    hWnd.isNumber() ? kit::WindowFromHandle(kit::Handle(hWnd.asInteger())) : nullptr)
                controls.push_back(control);
        };
        if (a[0].isArray()) {
            for (const Value& hWnd : a[0].array().items())
                add(hWnd);
        } else {
            add(a[0]);
        }
        // The second argument defaults to false.
        return OCURSORHAND(controls, a.logical(1, false));
    });
}

// The record type and its declarative builder; STRUCBEGIN and STRUCMEMBER get their arguments as
// raw Values, empty where absent.
void addRecordObject() {
    define("TEXSTRUCT", [](Arguments&) { return TExStruct(); });
    define("STRUCBEGIN", [](Arguments& a) { return STRUCBEGIN(a[0]); });
    define("STRUCMEMBER", [](Arguments& a) { STRUCMEMBER(a[0], a[1], a[2], a[3]); });
    define("STRUCEND", [](Arguments&) { STRUCEND(); });
}

}  // namespace

// Registers every group; stored code can use these names only after this has run.
void registerFunctions() {
    addSettings();
    addHelpers();
    addRecordObject();
    addMessageBoxes();
    addKernel32();
    addSystemQueries();
    addSelfCheck();
    addHandCursor();
}

}  // namespace kx::foundation

/*
 * Registers the user system's functions with the runtime by name. Each is a lambda that unpacks
 * Arguments, calls the C++ function and packs the answer. Windows and controls arrive as numeric
 * handles looked up through windowOf, and a missing or wrong-typed window makes most wrappers
 * answer a.fail(). Arguments passed by reference are written back with giveBack after the call.
 * registerFunctions runs the groups in a fixed order, with the users window's own functions
 * registered between the password rules and the groups.
 */
#include "users/registration.h"

#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/device_context.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/gdi_objects.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "users/access_map_editor.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/forgotten_password.h"
#include "users/group_dialog.h"
#include "users/groups_window.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/login.h"
#include "users/login_old.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/product_line.h"
#include "users/underline_font.h"
#include "users/user_tables.h"
#include "users/users_window.h"
#include "users/window_tables.h"

namespace kx::users {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// Windows and controls cross by their handles.
template <class Window>
Window* windowOf(const Value& hWnd) {
    // A non-number, an unknown handle or a window of another class all give null through the
    // dynamic_cast.
    return hWnd.isNumber() ? dynamic_cast<Window*>(kit::WindowFromHandle(kit::Handle(hWnd.asInteger())))
                           : nullptr;
}

// A list of the users window given by its handle, with the tables of its view.
struct WindowList {
    kit::TWBrowse* oList = nullptr;
    std::optional<UsersTables> tables;
};
// Callers test tables alone: it stays empty whenever no list is found, and otherwise holds what
// UsersTablesOf answers for the list's alias.
WindowList listOf(const Value& hList) {
    WindowList found{windowOf<kit::TWBrowse>(hList), std::nullopt};
    if (found.oList) found.tables = UsersTablesOf(found.oList->cAlias);
    return found;
}

void addTables() {
    // Both flags default to false when not given.
    define("KXW_CREAUSUARIOS",
           [](Arguments& a) { KXW_CREAUSUARIOS(a.logical(0, false), a.logical(1, false)); });
    define("COMPRUEBAFICHEROUSUARIOS", [](Arguments&) { COMPRUEBAFICHEROUSUARIOS(); });
    define("COPIAFINUSUARIOS", [](Arguments&) { COPIAFINUSUARIOS(); });
}

void addCurrentUser() {
    define("CCODUSER", [](Arguments& a) { return CCODUSER(a[0]); });
    define("CCODUSUARIO", [](Arguments& a) { return CCODUSUARIO(a[0]); });
    define("CUSUARIO", [](Arguments&) { return CUSUARIO(); });
    define("AKXVERSION", [](Arguments&) { return AKXVERSION(); });
    define("CFILEVER", [](Arguments&) { return CFILEVER(); });
    // Arguments map by position: load flag, field number, value, then an optional alias.
    define("KX_AUSUARIO", [](Arguments& a) {
        return KX_AUSUARIO({.lLoad = a.logical(0, false),
                            .nField = int(a.integer(1, 0)),
                            .uValue = a[2],
                            .cAlias = a.optionalText(3)});
    });
    define("LCONFIG", [](Arguments& a) { return LCONFIG(a[0]); });
    define("LHACERLOGOUT", [](Arguments&) { return LHACERLOGOUT(); });
    // Called without a flag, it sets true.
    define("SETLHACERLOGOUT", [](Arguments& a) { return SETLHACERLOGOUT(a.logical(0, true)); });
    define("LISTACTIL", [](Arguments& a) { return LISTACTIL(a.optionalLogical(0)); });
    define("KXCURDRIVE", [](Arguments&) { return KXCURDRIVE(); });
}

void addCipher() {
    define("CENCRIPTA200", [](Arguments& a) { return CENCRIPTA200(a.text(0)); });
    // The decrypted text is marked secret before it reaches the runtime.
    define("CDESENCRIPTA200", [](Arguments& a) {
        Value plain = Value::string(CDESENCRIPTA200(a.text(0)));
        return plain.markSecret();
    });
}

void addIncidentLog() {
    define("REGINCACCESO", [](Arguments& a) {
        // The optional try count is narrowed to int only when given; when absent, it stays absent.
        const std::optional<std::int64_t> nTry = a.optionalInteger(3);
        return REGINCACCESO(a.text(0), a.text(1), a.text(2),
                            nTry ? std::optional<int>(int(*nTry)) : std::nullopt);
    });
    define("REPORTINCACCESO", [](Arguments& a) {
        const WindowList users = listOf(a[0]);
        // Fails when the handle is not a list with users tables.
        if (!users.tables) return a.fail();
        return Value::logical(
            REPORTINCACCESO({users.tables->cUsers, users.tables->cLog, users.tables->cReport}, users.oList));
    });
    // Over the open users window: (nOrder, nFilter, {from user, to user}, {from date, to date}).
    define("DOREPORTINCACCESO", [](Arguments& a) {
        // Needs the users window open and both range arguments as arrays of at least two. The
        // runtime's arrays count from 1, so at(1) and at(2) are the from and to bounds.
        const UsersWindow* w = OpenUsersWindow();
        if (!w || !a.is(2, rt::Type::Array) || !a.is(3, rt::Type::Array) || a.array(2).size() < 2 ||
            a.array(3).size() < 2)
            return a.fail();
        const rt::Array& users = a.array(2);
        const rt::Array& dates = a.array(3);
        // A non-string user bound becomes empty and a non-date bound becomes day 0; order and
        // filter default to 1.
        return Value::logical(
            DOREPORTINCACCESO({w->tables.cUsers, w->tables.cLog, w->tables.cReport},
                              {.nOrder = int(a.integer(0, 1)),
                               .nFilter = int(a.integer(1, 1)),
                               .cFromUser = std::string(users.at(1).isString() ? users.at(1).text() : ""),
                               .cToUser = std::string(users.at(2).isString() ? users.at(2).text() : ""),
                               .dFrom = dates.at(1).isDate() ? dates.at(1).dayNumber() : 0,
                               .dTo = dates.at(2).isDate() ? dates.at(2).dayNumber() : 0}));
    });
    define("LCHECKINCACCTABLES", [](Arguments&) { return LCHECKINCACCTABLES(); });
    define("LSTINCACCESO", [](Arguments& a) {
        // Row and column are in-out: their updated values go back into the second and third
        // arguments.
        std::int64_t nRow = a.integer(1, 0), nCol = a.integer(2, 0);
        const bool done = LSTINCACCESO(int(a.integer(0, 0)), nRow, nCol);
        a.giveBack(1, Value::integer(nRow));
        a.giveBack(2, Value::integer(nCol));
        return done;
    });
    define("ACTIVADAPUESTAENMARCHA", [](Arguments&) { return ACTIVADAPUESTAENMARCHA(); });
    define("DESACTIVAPUESTAENMARCHA", [](Arguments&) { return DESACTIVAPUESTAENMARCHA(); });
    define("ALASTLOGINUSER", [](Arguments&) {
        // Answered as a two-element array: code, then name.
        const auto [cCode, cName] = ALASTLOGINUSER();
        return Value::arrayOf({Value::string(cCode), Value::string(cName)});
    });
    define("GETUSERNAME", [](Arguments&) { return GETUSERNAME(); });
    define("GETCOMPUTERNAME", [](Arguments&) { return GETCOMPUTERNAME(); });
}

// (lShowDialog, nMaxTries, cVersionDbf, cBitmap, lCreate, lTouch): the tries come from each user's row.
LoginRequest loginRequestOf(Arguments& a) {
    // Position 1 is not read. The dialog shows by default, the other flags default to false, and
    // the texts default to empty.
    return {.lShowDialog = a.logical(0, true),
            .cVersionDbf = a.optionalText(2).value_or(""),
            .cBitmap = a.optionalText(3).value_or(""),
            .lCreate = a.logical(4, false),
            .lTouch = a.logical(5, false)};
}

void addLogin() {
    define("LIDENTIFICA", [](Arguments& a) { return LIDENTIFICA(loginRequestOf(a)); });
    define("LIDENTIFICAOLD", [](Arguments& a) { return LIDENTIFICAOLD(loginRequestOf(a)); });
    // (nKey, hDlg, hList, @lDone, @nFailed, nTries, cTyped) on the older login's open dialog.
    define("ACTIDENTIF", [](Arguments& a) {
        kit::TDialog* oDlg = windowOf<kit::TDialog>(a[1]);
        kit::TWBrowse* oList = windowOf<kit::TWBrowse>(a[2]);
        // Both the dialog and the list must resolve, or the call fails before any key is handled.
        if (!oDlg || !oList) return a.fail();
        bool lDone = a.logical(3, false);
        int nFailed = int(a.integer(4, 0));
        // lDone and nFailed are locals bound by reference into keys, so ACTIDENTIF's changes are
        // written back to the fourth and fifth arguments. The typed text enters marked secret.
        OldLoginKeys keys{
            *oDlg, *oList, lDone, nFailed, int(a.integer(5, 0)), Value::string(a.text(6, "")).markSecret()};
        const bool lKnown = ACTIDENTIF(unsigned(a.integer(0, 0)), keys);
        a.giveBack(3, Value::logical(lDone));
        a.giveBack(4, Value::integer(nFailed));
        return Value::logical(lKnown);
    });
    // (oGet): the password field refreshed; always accepted.
    define("LPASSWORD", [](Arguments& a) { return LPASSWORD(windowOf<kit::TWindow>(a[0])); });
    define("NPRODUCTFROMEXE", [](Arguments&) { return NPRODUCTFROMEXE(); });
    define("NLINEAFROMDBF", [](Arguments&) { return NLINEAFROMDBF(); });
    // (hDC, hFont): {character height, descent}.
    define("BASETEXT", [](Arguments& a) {
        kit::DeviceContext* hDC = kit::DeviceContextOf(kit::HGdi(a.integer(0, 0)));
        std::shared_ptr<kit::TFont> hFont = kit::FontOf(kit::HGdi(a.integer(1, 0)));
        if (!hDC || !hFont) return a.fail();
        std::pair<int, int> metrics{0, 0};
        // Both GDI handles must resolve. BASETEXT runs inside the context's Draw, which hands it
        // the canvas.
        hDC->Draw([&](kit::Canvas& canvas) { metrics = BASETEXT(canvas, hFont); });
        return Value::arrayOf({Value::integer(metrics.first), Value::integer(metrics.second)});
    });
    // ([hFont]): the handle of a new underlined font.
    define("OCREATEFONTUNDERLINE", [](Arguments& a) {
        std::shared_ptr<kit::TFont> oFont;
        // With no argument, a null font is passed on; a given handle that does not resolve fails
        // instead.
        if (a.given(0) && !(oFont = kit::FontOf(kit::HGdi(a.integer(0, 0))))) return a.fail();
        return Value::integer(kit::FontHandle(OCREATEFONTUNDERLINE(oFont)));
    });
    define("NCLRTEXTPRODUCT",
           [](Arguments& a) { return std::int64_t(NCLRTEXTPRODUCT(std::string(a.text(0)))); });
}

void addPasswordRules() {
    // {new, confirmation, question, answer, answer kept}: a kept answer is the row's stored bytes.
    define("DEFPASS", [](Arguments& a) {
        // No parent window is passed; the old-password text is marked secret on entry.
        const std::optional<NewPassword> chosen =
            DEFPASS({.lSupervisor = a.logical(1, false),
                     .nMode = int(a.integer(2, 1)),
                     .lShowOld = a.logical(3, false),
                     .cAlias = std::string(a.text(4, "")),
                     .cTyped = Value::string(a.text(5, "")).markSecret()});
        // A cancel gives an empty array, which callers can tell apart from the five-element
        // answer.
        if (!chosen) return Value::newArray();
        return Value::arrayOf({chosen->cNew, chosen->cConfirm, chosen->cQuestion, chosen->cAnswer,
                               Value::logical(chosen->lAnswerKept)});
    });
    // (aValues, lSupervisor, cAlias, aGets, oOldGet, cOld): the values by reference, the edits by handle.
    define("VALIDARPASSTAC", [](Arguments& a) {
        // Values are copied out of the 1-based array into locals, checked, then copied back, so
        // cleared fields reach the caller's array.
        if (!a.is(0, rt::Type::Array)) return a.fail();
        rt::Array& aValues = a.array(0);
        Value values[4], cOld = a[5];
        PasswordFields fields;
        for (std::size_t i = 0; i < 4; ++i) {
            if (i < aValues.size()) values[i] = aValues.at(i + 1);
            // A slot past the array's end stays null. VALIDARPASSTAC dereferences the first two
            // slots, so the array must hold at least two values.
            fields.aValues[i] = i < aValues.size() ? &values[i] : nullptr;
            if (a.is(3, rt::Type::Array) && i < a.array(3).size())
                fields.aGets[i] = windowOf<kit::TGet>(a.array(3).at(i + 1));
        }
        fields.oOldGet = windowOf<kit::TGet>(a[4]);
        // A non-string old value leaves cOld null, which skips the old-password check.
        fields.cOld = cOld.isString() ? &cOld : nullptr;
        const bool lValid = VALIDARPASSTAC(fields, a.logical(1, false), std::string(a.text(2, "")));
        for (std::size_t i = 0; i < 4 && i < aValues.size(); ++i)
            aValues.at(i + 1) = values[i];
        return Value::logical(lValid);
    });
    define("FORGOTMYPWD", [](Arguments& a) {
        // A non-string first argument is replaced by kAnswerLength spaces.
        return FORGOTMYPWD(a[0].isString() ? a[0] : Value::string(std::string(kAnswerLength, ' ')), a[1]);
    });
    define("CONTOBLIGATORIA", [](Arguments&) { return CONTOBLIGATORIA(); });
    define("CONTMENOS8CHARS", [](Arguments&) { return CONTMENOS8CHARS(); });
    define("CONFCONTNOVALIDA", [](Arguments&) { return CONFCONTNOVALIDA(); });
    define("CONTANTINCORRECTA", [](Arguments&) { return CONTANTINCORRECTA(); });
    define("CONTNOVALIDA", [](Arguments&) { return CONTNOVALIDA(); });
    define("PREGUNTARESPUESTAVACIA", [](Arguments&) { return PREGUNTARESPUESTAVACIA(); });
    define("PREGUNTAINCORRECTA", [](Arguments&) { return PREGUNTAINCORRECTA(); });
    define("USERDISABLETMP", [](Arguments&) { return USERDISABLETMP(); });
    // A missing count is 0, which shows the disabled-account message.
    define("PASSINCORRECTA", [](Arguments& a) { return PASSINCORRECTA(int(a.integer(0, 0))); });
    // A missing date is passed as day 0.
    define("CADUCIDADPASS", [](Arguments& a) { return CADUCIDADPASS(a.optionalDate(0).value_or(0)); });
    define("DIASAVISONOVALIDOS", [](Arguments&) { return DIASAVISONOVALIDOS(); });
    define("MSGACTUALIZARPERMISOS", [](Arguments&) { return MSGACTUALIZARPERMISOS(); });
    define("MSGMODIFYUSER", [](Arguments&) { return MSGMODIFYUSER(); });
    define("USUARIOSINPASS", [](Arguments&) { return USUARIOSINPASS(); });
    define("SINPREGUNTA", [](Arguments&) { return SINPREGUNTA(); });
    define("PREGUNTARESPUESTAINCORRECTA", [](Arguments&) { return PREGUNTARESPUESTAINCORRECTA(); });
}

// The groups window and the access-map editor; the editor's own functions act on the editor that is open.
void addGroups() {
    define("GRPUSER", [](Arguments& a) {
        kit::TWindow* oWnd = windowOf<kit::TWindow>(a[1]);
        // With no first argument, the groups window opens on its own, with no users list.
        if (!a.given(0)) return Value::logical(GroupsWindowOnItsOwn(oWnd));
        const WindowList users = listOf(a[0]);
        if (!users.tables) return a.fail();
        return Value::logical(GRPUSER(*users.tables, oWnd, a.logical(2, false), int(a.integer(3, 0)),
                                      windowOf<kit::TGet>(a[4])));
    });
    define("LINSMODGRP", [](Arguments& a) {
        const WindowList groups = listOf(a[0]);
        if (!groups.tables) return a.fail();
        return Value::logical(
            LINSMODGRP(*groups.tables, *groups.oList, int(a.integer(1, 0)), windowOf<kit::TGet>(a[2])));
    });
    define("MAPUSER", [](Arguments& a) {
        const WindowList list = listOf(a[0]);
        if (!list.tables) return a.fail();
        // The map kind defaults to kMapOfUser.
        return Value::logical(MAPUSER(*list.tables, *list.oList, int(a.integer(1, kMapOfUser))));
    });
    // (@aPrompts, @aIsOption, nKind): the open editor's tree built again from its row.
    define("OGETMENUTREE", [](Arguments& a) {
        // Without an open editor it answers false and leaves the reference arguments as they were.
        OpenMapEditor* editor = OpenEditor();
        if (!editor) return Value::logical(false);
        std::shared_ptr<kit::TTree> tree =
            OGETMENUTREE(editor->t, editor->map, int(a.integer(2, editor->nKind)), editor->pictures);
        tree->ExpandAll();
        editor->oTree.SetTree(tree);
        Value prompts = Value::newArray(), options = Value::newArray();
        for (std::size_t i = 0; i < editor->map.aPrompts.size(); ++i) {
            prompts.array().push(Value::string(editor->map.aPrompts[i]));
            options.array().push(Value::logical(editor->map.aIsOption[i]));
        }
        a.giveBack(0, prompts);
        a.giveBack(1, options);
        return Value::logical(true);
    });
    // (nValue, ..., lAll): on the open editor's selected option, or all.
    define("SETACCESS", [](Arguments& a) {
        OpenMapEditor* editor = OpenEditor();
        const std::int64_t nValue = a.integer(0, -1);
        // Only 0, 1 and 2 are accepted; anything else, or no argument, answers false. Only the
        // first and sixth arguments are read, and the sixth selects all options.
        if (!editor || nValue < 0 || nValue > 2) return Value::logical(false);
        SETACCESS(int(nValue), editor->oTree, editor->map, editor->t, a.logical(5, false), editor->pictures,
                  editor->nKind);
        return Value::logical(true);
    });
    // (nValue): the picture of that access on the open editor's selected option.
    define("CHGBMP", [](Arguments& a) {
        OpenMapEditor* editor = OpenEditor();
        kit::TTreeItem* oItem = editor ? editor->oTree.GetTreeItem() : nullptr;
        if (!oItem) return Value::logical(false);
        // The access number becomes the digit character '0' + n that picks the picture; the
        // selection is redrawn afterwards.
        CHGBMP(*oItem, editor->pictures.For(char('0' + a.integer(0, 0))), editor->map);
        editor->oTree.DrawSelect();
        return Value::logical(true);
    });
}

}  // namespace

void registerFunctions() {
    addTables();
    addCurrentUser();
    addCipher();
    addIncidentLog();
    addLogin();
    addPasswordRules();
    registerUsersWindowFunctions();
    addGroups();
}

}  // namespace kx::users

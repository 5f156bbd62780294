/*
 * Runs the login around a dialog that picks a user by name. It reads the version record, checks
 * the cipher key and the health of the users table, and opens the users table (and the
 * configuration table when present) as a view. It then either identifies again the user this
 * process already identified, or shows the dialog. The dialog's accept button and
 * forgotten-password link seek the selected code in the users alias and pass that row to
 * AttemptOnCurrentRow or ForgottenOnCurrentRow. RunLogin logs the outcome, and on success finish
 * tells the host the user code; the dialog's callbacks capture its locals by reference and run
 * only inside Activate.
 */
#include "users/login.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "errors/say_ref.h"
#include "foundation/late_calls.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/forgotten_password.h"
#include "users/incident_log.h"
#include "users/login_attempt.h"
#include "users/login_flow.h"
#include "users/password_dialog.h"
#include "users/product_line.h"
#include "users/table_view.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kTitle = 200, kUserList = 100, kPassword = 120, kForgotten = 130;
constexpr int kAccept = 500, kCancel = 510, kKeyboard = 501;
constexpr kit::Colour kDialogText = 0x7A8B7E;  // RGB(126,139,122)
constexpr kit::Colour kDialogBack = 0xD8E9EC;  // RGB(236,233,216)
constexpr kit::Colour kLinkColour = 0xFF0000;  // RGB(0,0,255)

// A given name wins. Otherwise LZENDA() is tested before LLUMINA(), and when neither holds
// StartFile("VersionM.Dbf") is returned.
std::string versionTableOf(const std::string& cGiven) {
    if (!cGiven.empty()) return cGiven;
    const char* cFile = foundation::LZENDA()    ? "VersionZ.Dbf"
                        : foundation::LLUMINA() ? "VersionL.Dbf"
                                                : "VersionM.Dbf";
    return StartFile(cFile);
}

// The version record: every field of the version table's first row with its value.
void readVersion(const std::string& cFile) {
    // SetVersion always receives an array, which stays empty when the file is missing or the view
    // does not open.
    Value aVersion = Value::newArray();
    if (os::fileExists(cFile)) {
        const std::size_t slash = cFile.find_last_of('\\');
        const std::string cFolder = slash == std::string::npos ? "" : cFile.substr(0, slash + 1);
        std::string cName = slash == std::string::npos ? cFile : cFile.substr(slash + 1);
        // Only the last dot is cut, so a.b.Dbf becomes a.b.
        if (const std::size_t dot = cName.rfind('.'); dot != std::string::npos) cName.resize(dot);
        TableView view({{cName, cFolder, true}}, true);
        if (view.opened()) {
            // After goTop, each field of the first record adds one {name, value} pair.
            db::WorkArea& area = *db::workspace().area(view.alias(1));
            db::goTop(area);
            for (std::size_t i = 0; i < area.fieldCount(); ++i) {
                const std::string cField = area.field(i).name;
                aVersion.array().push(
                    Value::arrayOf({Value::string(cField), looks::FieldOf(view.alias(1), cField)}));
            }
        }
    }
    SetVersion(aVersion, cFile);
}

struct UserList {
    std::vector<std::string> aCodes;
    std::vector<std::string> aNames;
};

// Every user by code. Read in record order and sorted here: each step along the code tag of a shared table
// reads the index again under its lock, which made the dialog's start grow with the users.
UserList listUsers(const std::string& cAlias) {
    db::WorkArea& area = *db::workspace().area(cAlias);
    // Order 0 walks records physically. Order 1 is put back afterwards, because RunLogin set it
    // before the dialog.
    db::setOrder(area, Value::integer(0));
    const std::size_t nCode = db::fieldPos(area, "CCODIGO"), nName = db::fieldPos(area, "CNOMBRE");
    std::vector<std::pair<std::string, std::string>> rows;
    for (db::goTop(area); !area.eof(); db::skip(area)) {
        // Deleted records are left out of the list.
        if (area.deleted()) continue;
        const Value cCode = db::fieldGet(area, nCode), cName = db::fieldGet(area, nName);
        // Trailing blanks are trimmed, so the codes compare equal to kSupervisor and to the
        // trimmed field values read elsewhere.
        rows.emplace_back(rt::rtrim(cCode.text()), rt::rtrim(cName.text()));
    }
    db::setOrder(area, Value::integer(1));
    // The sort is stable and compares codes byte by byte, so duplicate codes keep their record
    // order. Each name travels with its code, so index i of aCodes and index i of aNames always
    // describe the same user.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    UserList list;
    for (auto& [cCode, cName] : rows) {
        list.aCodes.push_back(std::move(cCode));
        list.aNames.push_back(std::move(cName));
    }
    return list;
}

// The name shown first: the last user of this computer by his name, else by his code, else as logged.
std::string preselectedName(const UserList& list) {
    // The first loop matches the name, the second matches the code. Example: the last login was
    // code ANA, name Ana Ruiz, and she has since been renamed Ana R.; the first loop misses and
    // the second returns Ana R. When neither matches, the logged name is returned even though it
    // is not in the list.
    const auto [cCode, cName] = ALASTLOGINUSER();
    for (const std::string& name : list.aNames)
        if (name == cName) return name;
    for (std::size_t i = 0; i < list.aCodes.size(); ++i)
        if (list.aCodes[i] == cCode) return list.aNames[i];
    return cName;
}

// The login dialog. True when a user was identified; nFailed and lMoved tell how it ended.
bool runDialog(const UserList& list, const std::string& cAlias, int& nFailed, bool& lMoved) {
    const bool lTouch = LISTACTIL();
    const auto [cProduct, cEdition] = LoginTitle();
    // Touch mode selects another dialog resource and keeps the default colours.
    auto dialog = looks::LookDialog(lTouch ? 20042 : 20041, nullptr);
    dialog->SetText(" Identificación de usuario"_cp);
    if (!lTouch) dialog->SetColor(kDialogText, kDialogBack);

    auto title = std::make_shared<TProductLine>();
    title->Redefine(dialog.get(), kTitle, cProduct, cEdition, kit::TFont::New("Arial", 0, -28),
                    kit::TFont::New("Arial", 0, -20), NCLRTEXTPRODUCT(cProduct), true);
    Value cName = Value::string(preselectedName(list));
    // The password buffer is kPasswordLength blanks and is marked secret.
    Value cTyped = Value::string(std::string(kPasswordLength, ' ')).markSecret();
    auto forgotten = std::make_shared<errors::TSayRef>();
    auto combo = std::make_shared<kit::TComboBox>();
    // GetPos is 1-based and the combo shows aNames in aCodes' order, so position 3 gives
    // aCodes[2]. Position 0 or one past the list gives "", and seekSelected refuses that.
    auto codeOfSelection = [&]() -> std::string {
        const int nAt = combo->GetPos();
        return nAt >= 1 && std::size_t(nAt) <= list.aCodes.size() ? list.aCodes[std::size_t(nAt) - 1] : "";
    };
    // Runs on every combo change and once in bInit, so the link is visible only while the
    // Supervisor is selected.
    auto showForgotten = [&] {
        if (codeOfSelection() == kSupervisor) {
            forgotten->Show();
        } else {
            forgotten->Hide();
        }
    };
    combo->ReDefine(kUserList, kit::SetGetBlock(cName), list.aNames, dialog.get(), showForgotten);
    auto passwordGet = std::make_shared<kit::TGet>();
    passwordGet->ReDefine(kPassword, SecretSetGet(cTyped), dialog.get());
    passwordGet->SetFont(PasswordFont());
    passwordGet->bValid = [get = passwordGet.get()] { return LPASSWORD(get); };
    forgotten->ReDefine(kForgotten, kit::Text("¿Olvidó su contraseña?"_cp), dialog.get(), "", false,
                        kLinkColour);
    forgotten->lTransparent = true;

    // The selected user's row, found again by its code: a user deleted since the list was made is refused.
    auto seekSelected = [&]() -> bool {
        db::WorkArea& area = *db::workspace().area(cAlias);
        // The seek needs order 1, so it is set here rather than assumed from RunLogin.
        db::setOrder(area, Value::integer(1));
        const std::string cCode = codeOfSelection();
        if (cCode.empty() || !db::seek(area, Value::string(cCode), false)) {
            foundation::MSGSTOP(Value::string("Usuario no existe"), "Valor no aceptado");
            return false;
        }
        // lMoved is set only after a successful seek, so RunLogin reads code and name only from a
        // row the dialog actually reached.
        lMoved = true;
        return true;
    };
    bool lIdentified = false;
    // Assign copies the typed text into cTyped before the attempt. A success ends the dialog
    // inside AttemptOnCurrentRow. A failure blanks the password, refreshes the field and puts
    // focus back there, and the dialog stays open for another try.
    looks::BindButton(*dialog, kAccept, [&] {
        passwordGet->Assign();
        if (!seekSelected()) return;
        if ((lIdentified = AttemptOnCurrentRow(nFailed, cTyped, *dialog))) return;
        cTyped = Value::string(std::string(kPasswordLength, ' ')).markSecret();
        passwordGet->Refresh();
        passwordGet->SetFocus();
    });
    // Cancel leaves lIdentified false, so RunLogin logs CANCEL or INTENTOS depending on nFailed.
    looks::BindButton(*dialog, kCancel, [&] { dialog->End(); });
    if (lTouch) BindKeyboard(*dialog, {passwordGet.get()}, kKeyboard);
    // ForgottenOnCurrentRow may end the dialog itself; its result replaces lIdentified.
    forgotten->bLButtonUp = [&](int, int, unsigned) {
        if (seekSelected()) lIdentified = ForgottenOnCurrentRow(nFailed, *dialog);
        return Value();
    };
    // bInit sets the link for the preselected name, then passes the window handle to APPHWND and
    // calls KXCC_SENDHWND when they are registered.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          showForgotten();
                          foundation::callIfRegistered("APPHWND", {Value::integer(dialog->hWnd)});
                          foundation::callIfRegistered("KXCC_SENDHWND", {});
                      }});
    return lIdentified;
}

void finish() {
    // Runs only after an identification: it sets the logout flag, passes the current user code to
    // the host hook, and calls INITPRNMSG when registered.
    SETLHACERLOGOUT(true);
    host::hooks().SETUSER(std::string(CCODUSER().text()));
    foundation::callIfRegistered("INITPRNMSG", {});
}

}  // namespace

bool LPASSWORD(kit::TWindow* oGet) {
    // A null window is accepted; the result is always true.
    if (oGet) oGet->Refresh();
    return true;
}

bool RunLogin(const LoginRequest& r, const char* cFunction, const LoginDialog& runDialog) {
    rt::CallFrame frame(cFunction);
    // The order matters: the reset, the version record and the cipher key check all come before
    // the user tables are prepared. A damaged users table stops the login before any view is
    // opened.
    ResetForLogin(r.lTouch);
    readVersion(versionTableOf(r.cVersionDbf));
    if (!CheckCipherKey()) return false;
    PrepareUserTables(r.lCreate);
    if (UsersTableHealth() == TableHealth::Damaged) {
        TellUsersTableDamaged();
        return false;
    }
    const std::string cFolder = foundation::CPATHSTART();
    // The users table is alias 1. The configuration table is alias 2, and only when ConfigPresent.
    std::vector<ViewMember> members = {{std::string(kUsersTable), cFolder, false}};
    if (ConfigPresent()) members.push_back({std::string(kConfigTable), cFolder, false});
    TableView view(members);
    if (!view.opened()) return false;
    // Records the aliases so that LoginUsersAlias, which the attempt code uses, points at this
    // view.
    SetLoginAliases(view.alias(1), ConfigPresent() ? view.alias(2) : "");
    db::setOrder(*db::workspace().area(view.alias(1)), Value::integer(1));

    // Without the dialog only the user this process identified before is identified again.
    if (!r.lShowDialog && IdentifiedInThisProcess()) {
        KX_AUSUARIO({.lLoad = ConfigPresent()});
        // The view is closed before finish, in both branches.
        view.close();
        finish();
        return true;
    }
    int nFailed = 0;
    bool lMoved = false;
    const bool lIdentified = runDialog(view.alias(1), nFailed, lMoved);
    // When no attempt reached a row, the incident is logged with an empty code and name.
    const std::string cCode = lMoved ? TrimmedField(view.alias(1), "CCODIGO") : "";
    const std::string cName = lMoved ? TrimmedField(view.alias(1), "CNOMBRE") : "";
    // Identified gives ACCESO. Otherwise nFailed reaching kMaxTries (3) gives INTENTOS, else
    // CANCEL. Three wrong passwords give nFailed 3 and INTENTOS; cancelling after one wrong
    // password gives CANCEL.
    REGINCACCESO(cCode, cName, lIdentified ? "ACCESO" : nFailed >= kMaxTries ? "INTENTOS" : "CANCEL");
    view.close();
    if (lIdentified) finish();
    return lIdentified;
}

bool AttemptOnCurrentRow(int& nFailed, const Value& cTyped, kit::TDialog& oDlg) {
    // The Supervisor case is decided by the row's trimmed code; lShowOld is true and nMode keeps
    // its default of 1.
    const bool lIdentified =
        LCHECKIN({nFailed, cTyped, &oDlg, true, TrimmedField(LoginUsersAlias(), "CCODIGO") == kSupervisor});
    if (lIdentified) oDlg.End(kit::IDOK);
    return lIdentified;
}

bool ForgottenOnCurrentRow(int& nFailed, kit::TDialog& oDlg) {
    const std::string& cAlias = LoginUsersAlias();
    // The tries are read before the question is asked, from the row as it is now.
    const int nTries = TriesOf();
    if (!FORGOTMYPWD(looks::FieldOf(cAlias, "PREGUNTA"), looks::FieldOf(cAlias, "RESPUESTA"))) return false;
    nFailed = 0;
    // nFailed is reset. Mode 2 skips the password comparison in LCHECKIN, lShowOld is false, and
    // the attempt is marked as the Supervisor's.
    const bool lIdentified = LCHECKIN({nFailed, Value::string(""), &oDlg, false, true, 2});
    // The dialog ends with IDOK when identified, or with IDCANCEL once nFailed reaches the tries
    // read above.
    if (lIdentified || nFailed >= nTries) oDlg.End(lIdentified ? kit::IDOK : kit::IDCANCEL);
    return lIdentified;
}

bool LIDENTIFICA(const LoginRequest& r) {
    // The users are listed again on each call, from the alias RunLogin opened.
    return RunLogin(r, "LIDENTIFICA", [](const std::string& cAlias, int& nFailed, bool& lMoved) {
        return runDialog(listUsers(cAlias), cAlias, nFailed, lMoved);
    });
}

}  // namespace kx::users

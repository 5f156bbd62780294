/*
 * Ends a working session through the user table. withUsers opens Usuarios.dbf under _Usuarios for
 * one piece of work, and seekCurrentUser and putLocked find the current user's row and write a
 * logical field under a record lock. The reminder's buttons set backupChosen, which CIERRE reads
 * later to start the backup program.
 */
#include "shell/closing.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "foundation/table_open_state.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/messages.h"
#include "platform/os/file_functions.h"
#include "platform/os/process.h"
#include "platform/os/startup.h"
#include "platform/rt/object.h"
#include "platform/rt/text.h"
#include "shell/cell_dialog.h"
#include "shell/shell_log.h"
#include "tables/locks.h"
#include "tables/table_open.h"
#include "users/current_user.h"
#include "web/nuvial.h"

namespace kx::shell {
namespace {

using rt::Value;

constexpr int kAskDialog = 20074;
constexpr int kAskTouchDialog = 20075;
constexpr int kBackupDialog = 20300;
constexpr char kUsersAlias[] = "_Usuarios";
constexpr double kUsersWait = 3;

bool backupChosen = false;

std::string usersTable() {
    return foundation::CPATHSTART() + "Usuarios.dbf";
}

// Runs bWork with the user table open under its alias, then closes it; false when it does not open.
bool withUsers(const std::function<void(db::WorkArea&)>& bWork) {
    // False when the table is missing, is not opened within 3 seconds, or its alias is not found
    // in the workspace.
    if (!os::fileExists(usersTable())) return false;
    if (!tables::LNETUSE(usersTable(), {.nSeconds = kUsersWait, .cAlias = kUsersAlias, .nOrder = 1}))
        return false;
    db::WorkArea* users = db::workspace().area(std::string_view(kUsersAlias));
    if (!users) return false;
    // The area is closed by number both after the work and when the work throws, so an exception
    // does not leave the table open.
    int number = db::workspace().numberOf(kUsersAlias);
    try {
        bWork(*users);
    } catch (...) {
        db::workspace().close(number);
        throw;
    }
    db::workspace().close(number);
    return true;
}

bool seekCurrentUser(db::WorkArea& users) {
    return db::seek(users, users::CCODUSUARIO(), false);
}

// Writes a logical field of the current row under its lock; the lock's message when it cannot be had.
bool putLocked(db::WorkArea& users, std::string_view cName, bool lValue) {
    // Selecting the alias first makes the record lock apply to the current row of _Usuarios.
    looks::SelectAlias(kUsersAlias);
    if (!tables::LNETRECLOCK()) return false;
    looks::PutField(kUsersAlias, cName, Value::logical(lValue));
    users.unlockRecord(users.recno());
    return true;
}

// False when the table does not open, the user has no row, or NOCOPIAS is not a logical true.
bool userNoCopias() {
    bool noCopias = false;
    withUsers([&](db::WorkArea& users) {
        if (!seekCurrentUser(users)) return;
        Value value = looks::FieldOf(kUsersAlias, "NOCOPIAS");
        noCopias = value.isLogical() && value.asLogical();
    });
    return noCopias;
}

std::shared_ptr<kit::TDialog> dialog(int nResource) {
    return kit::TDialog::New(nResource, host::hooks().OWND(), DialogFont());
}

void bindButton(kit::TDialog& oDlg, int nId, kit::Action bAction) {
    std::make_shared<kit::TButton>()->ReDefine(nId, std::move(bAction), &oDlg);
}

bool askToFinish() {
    bool yes = false;
    // Only button 552 sets the answer, so ending the dialog any other way means no.
    auto ask = dialog(users::LISTACTIL() ? kAskTouchDialog : kAskDialog);
    kit::TDialog* dlg = ask.get();
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_LOGO_KX", "", dlg);
    std::make_shared<kit::TSay>()->ReDefine(90, kit::Text(rt::toCp1252(" ¿ Desea finalizar la ejecución ? ")),
                                            dlg);
    bindButton(*ask, 552, [&yes, dlg] {
        yes = true;
        dlg->End();
    });
    bindButton(*ask, 553, [dlg] { dlg->End(); });
    ask->Activate({.lCentered = true});
    return yes;
}

}  // namespace

bool LTERMINAR(bool lAsk) {
    // Without asking, the answer stays yes and the online session is still logged out.
    bool yes = true;
    if (lAsk) {
        yes = askToFinish();
        if (yes && LMOSTRARCOPIAS()) DLGCOPIAS();
    }
    if (yes) web::NUVIAL_GLOBAL_LOGOUT();
    return yes;
}

Value TERMINAR() {
    kit::TWindow* main = host::hooks().OWND();
    if (!main) return {};
    main->SendMsg(kit::WM_CLOSE);
    // The window's close check can refuse WM_CLOSE. The result is true only when the window is no
    // longer created, and nil when there is no main window.
    return Value::logical(!main->lCreated);
}

void CIERRE() {
    Value printer = foundation::callIfRegistered("IMPRESORA", {});
    if (printer.isObject()) rt::send(printer, "END");
    // The printer object is ended whatever the choice; the backup program starts only after the
    // user picked the backup in the reminder.
    if (!backupChosen) return;
    // The backup program beside this one, by its absolute path; missing, nothing is said.
    std::filesystem::path program = os::programFolder() / "TornaW.exe";
    std::error_code error;
    if (std::filesystem::is_regular_file(program, error)) os::runProgram({.program = program});
}

void DLGCOPIAS() {
    Value noCopias = Value::logical(userNoCopias());
    auto reminder = dialog(kBackupDialog);
    kit::TDialog* dlg = reminder.get();
    // The checkbox edits noCopias in place, and both buttons write its current value to the user's
    // row before ending.
    std::make_shared<kit::TCheckBox>()->ReDefine(102, kit::SetGetBlock(noCopias), dlg);
    auto choose = [&noCopias, dlg](bool lBackup) {
        backupChosen = lBackup;
        CHEQUEAFILES(noCopias.isLogical() && noCopias.asLogical());
        dlg->End();
    };
    bindButton(*reminder, 550, [&choose] { choose(true); });
    bindButton(*reminder, 560, [&choose] { choose(false); });
    reminder->Activate({.lCentered = true});
}

void CHEQUEAFILES(bool lNoCopias) {
    withUsers([&](db::WorkArea& users) {
        if (seekCurrentUser(users)) putLocked(users, "NOCOPIAS", lNoCopias);
    });
}

bool LMOSTRARCOPIAS() {
    return !userNoCopias();
}

bool LOGOUT() {
    if (!users::LHACERLOGOUT()) return false;
    // KX_LPRIMERO guards against re-entry: it is false while rows are marked and set back to true
    // on every exit, including a throw.
    if (!foundation::KX_LPRIMERO()) return false;
    foundation::KX_LPRIMERO(false);
    int previous = db::workspace().currentNumber();
    bool marked = false;
    try {
        withUsers([&](db::WorkArea& users) {
            // On a network only the current user's row is marked, and only this case can return
            // true; otherwise every row is marked and the result stays false.
            if (foundation::LNETWORK()) {
                marked = seekCurrentUser(users) && putLocked(users, "LACTIVO", false);
                return;
            }
            for (db::goTop(users); !users.eof(); db::skip(users))
                putLocked(users, "LACTIVO", false);
        });
    } catch (...) {
        foundation::KX_LPRIMERO(true);
        throw;
    }
    // withUsers moves the selection to _Usuarios, so the area selected before, if any, is selected
    // again.
    if (previous != 0) db::workspace().select(previous);
    foundation::KX_LPRIMERO(true);
    return marked;
}

bool BackupChosen() {
    return backupChosen;
}

void ForgetBackupChoice() {
    backupChosen = false;
}

}  // namespace kx::shell

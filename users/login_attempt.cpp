/*
 * Decides one identification attempt on the current row of the login's users alias and writes its
 * effects back to that row. LCHECKIN checks in this order: the logged-in mark, with an offer to
 * free it; the Supervisor's expiry fields, which are cleared; the row's state; the password, in
 * mode 1 only; expiry or a forced change through DEFPASS; the Supervisor's question; and finally
 * identified fills the current-user record. Each row write locks the row through LockUserRow and
 * UnlockUserRow on LoginUsersAlias(), so the login must set that alias and position it first.
 * Refusals are logged through REGINCACCESO with the row's trimmed code and name.
 */
#include "users/login_attempt.h"

#include <algorithm>
#include <memory>

#include "foundation/messages.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/look_rows.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/forgotten_password.h"
#include "users/incident_log.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

const std::string& alias() {
    return LoginUsersAlias();
}

Value field(std::string_view cName) {
    return looks::FieldOf(alias(), cName);
}

bool flag(std::string_view cName) {
    const Value v = field(cName);
    // A field that is not logical, for example an empty one, reads as false.
    return v.isLogical() && v.asLogical();
}

void logIncident(std::string_view cReason, std::optional<int> nTry = std::nullopt) {
    REGINCACCESO(TrimmedField(alias(), "CCODIGO"), TrimmedField(alias(), "CNOMBRE"), cReason, nTry);
}

// Writes fields of the row under its lock; false when the user gave up waiting for it.
bool writeRow(std::initializer_list<std::pair<const char*, Value>> fields) {
    if (!LockUserRow(alias())) return false;
    for (const auto& [name, value] : fields)
        looks::PutField(alias(), name, value);
    UnlockUserRow(alias());
    return true;
}

// None means no change is needed. Forced means a new password is required. Declined means the date
// is within the warning days and the user turned down the offered change.
enum class Expiry { None, Forced, Declined };

// Expiry of a right password: past the date a change is forced; within the warning days the user chooses.
Expiry expiryOf(bool lSupervisor) {
    // No expiry applies to the Supervisor, to a row without a password, with CADUCAPAS off, or
    // with CHGPASS set, because LCHECKIN already forces the change for CHGPASS.
    if (lSupervisor || !HasPassword(alias()) || !flag("CADUCAPAS") || flag("CHGPASS")) return Expiry::None;
    const Value dDate = field("DFECHA");
    const Value nDays = field("DIASVIGEN"), nWarn = field("PREAVISO");
    // A date that is not a date counts as day 0 and a non-number as 0 days. Example: DFECHA on day
    // 1000 with DIASVIGEN 90 gives an expiry on day 1090.
    const std::int32_t dExpiry =
        (dDate.isDate() ? dDate.dayNumber() : 0) + std::int32_t(nDays.isNumber() ? nDays.asInteger() : 0);
    const std::int32_t dToday = rt::today();
    // Continuing the example: from day 1090 the change is forced after a message. With PREAVISO
    // 10, days 1080 to 1089 ask through CADUCIDADPASS, and its answer chooses between Forced and
    // Declined.
    if (dToday >= dExpiry) {
        foundation::MSGINFO(Value::string("Ha caducado su contraseña"_cp), "Atención"_cp);
        return Expiry::Forced;
    }
    if (dToday >= dExpiry - std::int32_t(nWarn.isNumber() ? nWarn.asInteger() : 0))
        return CADUCIDADPASS(dExpiry) ? Expiry::Forced : Expiry::Declined;
    return Expiry::None;
}

// The Supervisor's question and answer when he has none: false when he cancels.
bool defineQuestion() {
    rt::CallFrame frame("LCHECKIN");
    frame.markSecret();
    const int nResource = LISTACTIL() ? 20223 : 20219;
    // Both buffers are kAnswerLength blanks; only the answer is marked secret.
    Value cQuestion = Value::string(std::string(kAnswerLength, ' '));
    Value cAnswer = Value::string(std::string(kAnswerLength, ' ')).markSecret();
    auto dialog = looks::LookDialog(nResource, nullptr);
    dialog->SetText("Definición pregunta control"_cp);
    auto label = std::make_shared<kit::TSay>();
    label->ReDefine(110, kit::Text(""), dialog.get());
    auto questionGet = std::make_shared<kit::TGet>();
    questionGet->ReDefine(130, kit::SetGetBlock(cQuestion), dialog.get());
    auto answerGet = std::make_shared<kit::TGet>();
    answerGet->ReDefine(120, SecretSetGet(cAnswer), dialog.get());
    if (LISTACTIL()) BindKeyboard(*dialog, {questionGet.get(), answerGet.get()});
    bool lAccepted = false;
    // Both texts must be non-blank after trimming. Otherwise PREGUNTARESPUESTAVACIA runs and the
    // dialog stays open.
    looks::BindButton(*dialog, 550, [&] {
        questionGet->Assign();
        answerGet->Assign();
        if (rt::alltrim(cQuestion.text()).empty() || rt::alltrim(cAnswer.text()).empty()) {
            PREGUNTARESPUESTAVACIA();
            return;
        }
        lAccepted = true;
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // bInit hides the label and shows the question field.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          label->Hide();
                          questionGet->Show();
                      }});
    if (!lAccepted) return false;
    // The question is stored padded; the answer is stored through StoredForm of its trimmed text.
    // A failed lock returns false, the same as a cancel.
    return writeRow({{"PREGUNTA", Value::string(rt::padR(cQuestion.text(), kAnswerLength))},
                     {"RESPUESTA", Value::string(StoredForm(rt::alltrim(cAnswer.text()), kAnswerLength))}});
}

// Stores the new password (and the Supervisor's question and answer) of an accepted definition.
bool storePassword(const NewPassword& chosen, bool lSupervisor) {
    // Writing DFECHA as today restarts the period that expiryOf counts. CHGPASS is cleared and TRY
    // goes back to kMaxTries. The Supervisor's answer is stored as given when lAnswerKept is set;
    // otherwise it goes through StoredForm.
    if (!LockUserRow(alias())) return false;
    looks::PutField(alias(), "CCLAVE", Value::string(StoredForm(chosen.cNew.text(), kPasswordLength)));
    looks::PutField(alias(), "DFECHA", Value::date(rt::today()));
    looks::PutField(alias(), "CHGPASS", Value::logical(false));
    looks::PutField(alias(), "TRY", Value::integer(kMaxTries));
    if (lSupervisor) {
        looks::PutField(alias(), "PREGUNTA", Value::string(rt::padR(chosen.cQuestion.text(), kAnswerLength)));
        looks::PutField(alias(), "RESPUESTA",
                        chosen.lAnswerKept ? chosen.cAnswer
                                           : Value::string(StoredForm(chosen.cAnswer.text(), kAnswerLength)));
    }
    UnlockUserRow(alias());
    return true;
}

// The code goes into both CCODUSUARIO and CCODUSER, and the name is set, before KX_AUSUARIO loads
// the user record. Only then is the row marked active with its tries restored; colours are loaded
// after the write succeeds.
bool identified() {
    const std::string cCode = TrimmedField(alias(), "CCODIGO");
    CCODUSUARIO(Value::string(cCode));
    CCODUSER(Value::string(cCode));
    SetUserName(TrimmedField(alias(), "CNOMBRE"));
    const Value lConfig = LCONFIG();
    KX_AUSUARIO({.lLoad = lConfig.isLogical() && lConfig.asLogical()});
    if (!writeRow({{"LACTIVO", Value::logical(true)}, {"TRY", Value::integer(kMaxTries)}})) return false;
    looks::CARGACOLORES();
    MarkIdentified();
    return true;
}

bool wrongPassword(const Attempt& a) {
    // Example: TRY 3 gives nLeft 2 and nFailed 1; TRY 1 gives nLeft 0 and nFailed 3. nLeft never
    // drops below 0.
    const int nLeft = std::max(TriesOf() - 1, 0);
    a.nFailed = kMaxTries - nLeft;
    logIncident("INTENTOS", a.nFailed);
    // When the Supervisor reaches zero, the security question replaces disabling, and a correct
    // answer leads to a mode 2 attempt; his TRY is not written on this path.
    if (a.lSupervisor && nLeft == 0) {
        if (!FORGOTMYPWD(field("PREGUNTA"), field("RESPUESTA"))) return false;
        a.nFailed = 0;
        return LCHECKIN({a.nFailed, Value::string(""), a.oDlg, false, true, 2});
    }
    PASSINCORRECTA(nLeft);
    if (!LockUserRow(alias())) return false;
    looks::PutField(alias(), "TRY", Value::integer(nLeft));
    // Any other user who reaches zero is disabled by writing ESTADO "2", which LCHECKIN later
    // refuses, and a DISABLE incident is logged. The result is false here.
    if (nLeft == 0 && !a.lSupervisor) {
        looks::PutField(alias(), "ESTADO", Value::string("2"));
        logIncident("DISABLE", a.nFailed);
    }
    UnlockUserRow(alias());
    return false;
}

}  // namespace

int TriesOf() {
    const Value nTry = field("TRY");
    // A value that is not a number counts as 0. The clamp maps 7 to 3 and -1 to 0.
    return std::clamp(int(nTry.isNumber() ? nTry.asInteger() : 0), 0, kMaxTries);
}

void FreeUserRow() {
    // Gives up without a message when the alias cannot be selected or the lock is not obtained.
    if (!looks::SelectAlias(alias())) return;
    if (!tables::LNETRECLOCK(1)) return;
    looks::PutField(alias(), "LACTIVO", Value::logical(false));
    UnlockUserRow(alias());
}

bool LCHECKIN(const Attempt& a) {
    rt::CallFrame frame("LCHECKIN");
    frame.markSecret();
    if (flag("LACTIVO")) {
        // The flag is read again after the offer, so declining, or a free that does not happen,
        // refuses the attempt.
        if (foundation::MSGYESNO(Value::string("El usuario está activo. ¿Desea liberarlo?"_cp),
                                 "Atención"_cp))
            FreeUserRow();
        if (flag("LACTIVO")) return false;
    }
    // Whenever CADUCAPAS is set on the Supervisor's row, it is switched off and its days zeroed; a
    // failed lock ends the attempt.
    if (a.lSupervisor && flag("CADUCAPAS") &&
        !writeRow({{"CADUCAPAS", Value::logical(false)},
                   {"DIASVIGEN", Value::integer(0)},
                   {"PREAVISO", Value::integer(0)}}))
        return false;
    // Any ESTADO other than "1" refuses the attempt. It logs DISABLE with try 0 and returns
    // USERDISABLETMP's result.
    if (TrimmedField(alias(), "ESTADO") != "1") {
        logIncident("DISABLE", 0);
        return USERDISABLETMP();
    }
    // The password first: expiry and a forced change concern only a user who typed the right one.
    if (HasPassword(alias()) && a.nMode == 1 && !PasswordMatches(alias(), a.cTyped.text()))
        return wrongPassword(a);
    const Expiry expiry = expiryOf(a.lSupervisor);
    // DEFPASS is asked for when the row has no password, has CHGPASS set, or the expiry is Forced;
    // a Declined expiry goes on without a change. Cancelling logs CADUCA only when an expiry was
    // involved.
    if (!HasPassword(alias()) || flag("CHGPASS") || expiry == Expiry::Forced) {
        const std::optional<NewPassword> chosen = DEFPASS({.oDlg = a.oDlg,
                                                           .lSupervisor = a.lSupervisor,
                                                           .nMode = a.nMode,
                                                           .lShowOld = a.lShowOld,
                                                           .cAlias = alias(),
                                                           .cTyped = a.cTyped});
        if (!chosen) {
            if (expiry != Expiry::None) logIncident("CADUCA");
            return false;
        }
        if (!storePassword(*chosen, a.lSupervisor)) return false;
    }
    // A Supervisor without a question must define one before he is identified.
    if (a.lSupervisor && rt::alltrim(field("PREGUNTA").text()).empty() && !defineQuestion()) return false;
    return identified();
}

}  // namespace kx::users

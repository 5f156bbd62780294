/*
 * Builds the dialog that defines or changes a password, and checks what was typed in it. DEFPASS
 * fills padded, secret-marked locals and binds each edit to one of them, either through
 * SecretSetGet or through a plain set/get block. A normal dialog then gets a check on each field,
 * and a touch dialog gets a keyboard button instead. In both, the accept button runs
 * VALIDARPASSTAC over a PasswordFields that points at the same locals, so the check sees the
 * current text. Only an accept that passes ends with IDOK and yields a NewPassword. The question
 * and answer edits exist only for the Supervisor; otherwise their slots stay null.
 */
#include "users/password_dialog.h"

#include "foundation/dialog_font.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/rt/block.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "users/current_user.h"
#include "users/password_messages.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// Resource control ids of the dialog; kOldLabel and kOld are hidden together when the old password
// is not asked.
constexpr int kOldLabel = 85, kOld = 90, kNew = 100, kConfirm = 110, kQuestion = 120, kAnswer = 130;
constexpr int kAccept = 550, kCancel = 551;

// A field's empty value: n spaces marked secret, so blanks carry the same marking as typed text.
Value blanks(std::size_t n) {
    return Value::string(std::string(n, ' ')).markSecret();
}

// Blank or all-space text counts as empty, since every field starts as spaces.
bool emptyText(const Value& v) {
    return rt::alltrim(v.text()).empty();
}

// Clears a field whose value was refused and shows it so.
void clear(Value& value, kit::TGet* oGet, std::size_t nWidth) {
    // The value is reset before Refresh so the edit shows the blanks.
    value = blanks(nWidth);
    if (oGet) oGet->Refresh();
}

// Null gets are skipped: the question and answer edits exist only for the Supervisor.
void focus(kit::TGet* oGet) {
    if (oGet) oGet->SetFocus();
}

}  // namespace

// The block holds the variable by reference, so the variable must outlive every use of the block.
// Called with an argument, it stores that value marked secret. Either way it answers the variable.
rt::Value SecretSetGet(rt::Value& variable) {
    return rt::makeBlock([&variable](rt::Args args) {
        if (!args.empty()) variable = Value(args[0]).markSecret();
        return variable;
    });
}

std::shared_ptr<kit::TFont> PasswordFont() {
    // One pixel larger than the dialog font each way; a negative height counts pixels of the character.
    const int nHeight = foundation::NFONTHSIZE();
    // A dialog height of -12 gives -13 and 12 gives 13, so the size grows whichever sign is used.
    return kit::TFont::New("Tahoma", foundation::NFONTVSIZE() + 1, nHeight < 0 ? nHeight - 1 : nHeight + 1);
}

// The last focused get is kept in a shared cell held by each get's focus hook and by the button's
// action. It starts at the first get, or null when there is none, so the keyboard has a target
// before any focus change. Null gets are skipped when hooking.
void BindKeyboard(kit::TDialog& oDlg, std::vector<kit::TGet*> aGets, int nButton) {
    auto last = std::make_shared<kit::TWindow*>(aGets.empty() ? nullptr : aGets.front());
    for (kit::TGet* oGet : aGets)
        if (oGet) oGet->bGotFocus = [last, oGet] { *last = oGet; };
    looks::BindButton(oDlg, nButton, [last, &oDlg] { host::hooks().ShowTeclado(*last, &oDlg); });
}

// The order is: the old password (only when its edit is visible and a value is given), the new one
// not empty, the new one at least 8 characters after trimming, the confirmation not empty, the
// confirmation equal to the new one, and for the Supervisor a non-empty question and answer. Each
// message function answers false, so returning its call both shows the box and fails.
bool VALIDARPASSTAC(const PasswordFields& f, bool lSupervisor, const std::string& cAlias) {
    if (f.oOldGet && f.oOldGet->IsVisible() && f.cOld && !PasswordMatches(cAlias, f.cOld->text())) {
        focus(f.oOldGet);
        return CONTANTINCORRECTA();
    }
    // The first two slots are dereferenced without a check, so callers must supply the new and
    // confirmation values.
    Value& cNew = *f.aValues[0];
    Value& cConfirm = *f.aValues[1];
    if (emptyText(cNew)) {
        focus(f.aGets[0]);
        return CONTOBLIGATORIA();
    }
    // Length counts the trimmed text: "abc1234" padded with spaces trims to 7 characters and
    // fails.
    if (rt::alltrim(cNew.text()).size() < 8) {
        CONTMENOS8CHARS();
        // Only too-short and mismatched values are cleared; an empty one is just focused.
        clear(cNew, f.aGets[0], kPasswordLength);
        focus(f.aGets[0]);
        return false;
    }
    if (emptyText(cConfirm)) {
        focus(f.aGets[1]);
        return CONFCONTNOVALIDA();
    }
    // Compared untrimmed, so a difference in trailing spaces also counts as a mismatch.
    if (cConfirm.text() != cNew.text()) {
        CONFCONTNOVALIDA();
        clear(cConfirm, f.aGets[1], kPasswordLength);
        focus(f.aGets[1]);
        return false;
    }
    if (lSupervisor) {
        for (int i : {2, 3}) {
            // A null slot is skipped rather than counted as empty.
            if (f.aValues[i] && emptyText(*f.aValues[i])) {
                focus(f.aGets[i]);
                return PREGUNTARESPUESTAVACIA();
            }
        }
    }
    return true;
}

// The call frame is marked secret like the values it holds.
std::optional<NewPassword> DEFPASS(const DefPassRequest& r) {
    rt::CallFrame frame("DEFPASS");
    frame.markSecret();
    const bool lTouch = LISTACTIL();
    Value cOld = Value::string(rt::padR(r.cTyped.text(), kPasswordLength)).markSecret();
    Value cNew = blanks(kPasswordLength), cConfirm = blanks(kPasswordLength);
    Value cQuestion = Value::string(std::string(kAnswerLength, ' '));
    Value cAnswer = blanks(kAnswerLength);
    // When a Supervisor changes the password, the stored question is shown. A stored answer
    // appears as the mask rather than its text, and a mask left unchanged later means the stored
    // answer is kept.
    if (r.nMode == 2 && r.lSupervisor) {
        cQuestion = Value::string(rt::padR(looks::FieldOf(r.cAlias, "PREGUNTA").text(), kAnswerLength));
        if (HasAnswer(r.cAlias)) cAnswer = Value::string(rt::padR(kSecretMask, kAnswerLength)).markSecret();
    }
    // The old password is asked only when requested and never for the Supervisor. A row without a
    // password skips it too, after telling the user.
    bool lAskOld = r.lShowOld && !r.lSupervisor;
    if (!HasPassword(r.cAlias)) {
        CONTNOVALIDA();
        lAskOld = false;
    }

    // The touch and normal layouts have their own resources, 20221 or 20217, and the Supervisor's
    // layout is the next one.
    const int nResource = (lTouch ? 20221 : 20217) + (r.lSupervisor ? 1 : 0);
    auto dialog = kit::TDialog::New(
        0, 0, 0, 0, r.nMode == 2 ? "Cambiar contraseña"_cp : "Definir nueva contraseña"_cp,
        kit::ResourceName(nResource), 0, false, std::nullopt, std::nullopt, std::nullopt, nullptr, r.oDlg,
        false, nullptr, looks::FontFromArray(looks::DialogFontArray()), kHelpLogin);
    const std::shared_ptr<kit::TFont> font = PasswordFont();
    auto get = [&](int nId, Value& value, bool lSecret) {
        auto oGet = std::make_shared<kit::TGet>();
        oGet->ReDefine(nId, lSecret ? SecretSetGet(value) : kit::SetGetBlock(value), dialog.get());
        return oGet;
    };
    auto oldLabel = std::make_shared<kit::TSay>();
    oldLabel->ReDefine(kOldLabel, kit::Text(""), dialog.get());
    auto oldGet = get(kOld, cOld, true);
    auto newGet = get(kNew, cNew, true);
    auto confirmGet = get(kConfirm, cConfirm, true);
    std::shared_ptr<kit::TGet> questionGet, answerGet;
    if (r.lSupervisor) {
        questionGet = get(kQuestion, cQuestion, false);
        answerGet = get(kAnswer, cAnswer, true);
    }
    // Only the three password edits get the larger font; the question and answer keep the
    // dialog's.
    for (kit::TGet* oGet : {oldGet.get(), newGet.get(), confirmGet.get()})
        oGet->SetFont(font);

    // fields points at the same locals and edits, so the accept check sees the current values. The
    // last two slots are null for anyone but the Supervisor.
    const PasswordFields fields{{&cNew, &cConfirm, &cQuestion, &cAnswer},
                                {newGet.get(), confirmGet.get(), questionGet.get(), answerGet.get()},
                                oldGet.get(),
                                &cOld};
    // The touch dialog relies on the accept check alone; the normal one also checks each field.
    if (lTouch) {
        BindKeyboard(*dialog,
                     {oldGet.get(), newGet.get(), confirmGet.get(), questionGet.get(), answerGet.get()});
    } else {
        oldGet->bValid = [&] { return PasswordMatches(r.cAlias, cOld.text()) || CONTANTINCORRECTA(); };
        newGet->bValid = [&] {
            if (emptyText(cNew)) return CONTOBLIGATORIA();
            if (rt::alltrim(cNew.text()).size() >= 8) return true;
            CONTMENOS8CHARS();
            clear(cNew, newGet.get(), kPasswordLength);
            return false;
        };
        confirmGet->bValid = [&] {
            // An empty confirmation passes here; only the accept check rejects it.
            if (emptyText(cConfirm) || cConfirm.text() == cNew.text()) return true;
            CONFCONTNOVALIDA();
            clear(cConfirm, confirmGet.get(), kPasswordLength);
            return false;
        };
        if (questionGet) questionGet->bValid = [&] { return !emptyText(cQuestion); };
        if (answerGet) answerGet->bValid = [&] { return !emptyText(cAnswer); };
    }
    bool lAccepted = false;
    // Accepting does nothing until VALIDARPASSTAC passes; only then are lAccepted set and the
    // dialog ended with IDOK.
    looks::BindButton(*dialog, kAccept, [&] {
        if (!VALIDARPASSTAC(fields, r.lSupervisor, r.cAlias)) return;
        lAccepted = true;
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, kCancel, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    // Hiding happens at init, once the controls exist. A hidden old edit is then skipped by
    // VALIDARPASSTAC.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          if (lAskOld) return;
                          oldLabel->Hide();
                          oldGet->Hide();
                      }});
    if (!lAccepted) return std::nullopt;

    // The question is padded to the answer width, whatever the edit left in it.
    NewPassword answer{cNew, cConfirm, Value::string(rt::padR(cQuestion.text(), kAnswerLength)), {}};
    // A mask left as it was gives the row's stored RESPUESTA as it is, with lAnswerKept set. Any
    // other answer is trimmed, padded to kAnswerLength and marked secret.
    if (r.lSupervisor && HoldsMask(cAnswer)) {
        answer.cAnswer = looks::FieldOf(r.cAlias, "RESPUESTA");
        answer.lAnswerKept = true;
    } else {
        answer.cAnswer = Value::string(rt::padR(rt::alltrim(cAnswer.text()), kAnswerLength)).markSecret();
    }
    return answer;
}

}  // namespace kx::users

/*
 * Shows the logged-in user's security question and compares the typed answer with the stored,
 * enciphered one. The dialog stays open after a wrong answer and logs each failed attempt. On
 * acceptance the user row is locked, CHGPASS is set true and TRY is set to 0. The typed and
 * deciphered answers live in values marked secret, and the call frame is marked secret too.
 */
#include "users/forgotten_password.h"

#include <memory>

#include "foundation/messages.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/frames.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/incident_log.h"
#include "users/password_dialog.h"
#include "users/password_messages.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// Control identifiers of the dialog resource.
constexpr int kQuestionText = 110, kAnswerGet = 120, kAccept = 550, kCancel = 551;

}  // namespace

bool AnswerMatches(std::string_view cTyped, std::string_view cStored) {
    // The stored answer is deciphered only here, for a comparison that ignores case.
    Value plain = Value::string(rt::padR(CDESENCRIPTA200(cStored), kAnswerLength)).markSecret();
    const std::string typed = rt::upper(rt::alltrim(cTyped));
    // Both sides are trimmed and upper-cased, so a typed "  rex " matches a stored "Rex". A blank
    // typed answer never matches, even when the stored answer is blank.
    return !typed.empty() && typed == rt::upper(rt::alltrim(plain.text()));
}

bool FORGOTMYPWD(const rt::Value& cQuestion, const rt::Value& cAnswer) {
    rt::CallFrame frame("FORGOTMYPWD");
    frame.markSecret();
    const std::string cAlias = LoginUsersAlias();
    // The touch mode uses resource 20220 in place of 20219.
    const int nResource = LISTACTIL() ? 20220 : 20219;
    Value cTyped = Value::string(std::string(kAnswerLength, ' ')).markSecret();
    auto dialog = looks::LookDialog(nResource, nullptr);
    dialog->SetText("¿Olvidó su contraseña?"_cp);
    auto question = std::make_shared<kit::TSay>();
    const std::string cShown(cQuestion.isString() ? rt::rtrim(cQuestion.text()) : "");
    question->ReDefine(kQuestionText, kit::Text(cShown), dialog.get());
    auto answerGet = std::make_shared<kit::TGet>();
    answerGet->ReDefine(kAnswerGet, SecretSetGet(cTyped), dialog.get());
    if (LISTACTIL()) BindKeyboard(*dialog, {answerGet.get()});
    bool lAccepted = false;
    looks::BindButton(*dialog, kAccept, [&] {
        // Assign copies the edit's text into cTyped before the comparison reads it.
        answerGet->Assign();
        if (AnswerMatches(cTyped.text(), cAnswer.text())) {
            lAccepted = true;
            dialog->End(kit::IDOK);
            return;
        }
        PREGUNTAINCORRECTA();
        // The entry is blanked and redrawn, so each attempt starts empty.
        cTyped = Value::string(std::string(kAnswerLength, ' ')).markSecret();
        answerGet->Refresh();
        // Each wrong answer is logged as "INCORRECTA" with the row's code and name.
        REGINCACCESO(TrimmedField(cAlias, "CCODIGO"), TrimmedField(cAlias, "CNOMBRE"), "INCORRECTA");
        answerGet->SetFocus();
    });
    looks::BindButton(*dialog, kCancel, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    dialog->Activate({.lCentered = true});
    // Cancel, or closing the dialog, shows "Operación cancelada" and gives false.
    if (!lAccepted) {
        foundation::MSGINFO(Value::string("Operación cancelada"_cp), "Atención"_cp);
        return false;
    }
    // When the row cannot be locked, nothing is written and the call gives false even though the
    // answer was right.
    if (!LockUserRow(cAlias)) return false;
    looks::PutField(cAlias, "CHGPASS", Value::logical(true));
    looks::PutField(cAlias, "TRY", Value::integer(0));
    UnlockUserRow(cAlias);
    return true;
}

}  // namespace kx::users

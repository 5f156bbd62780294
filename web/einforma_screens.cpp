// The session's screens: login, progress, error and session expired.

#include <memory>

#include "platform/kit/binding.h"
#include "platform/kit/colour.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/kit/timer.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "web/delivery.h"
#include "web/dialog_ids.h"
#include "web/einforma.h"
#include "web/nuvial.h"
#include "web/settings.h"

namespace kx::web {
namespace {

using rt::literals::operator""_cp;

// Login values are padded to this width before they are bound to their fields.
constexpr int kFieldWidth = 60;

// Cancel also stands for any close of the dialog other than accept or register, since it is the
// starting choice.
enum class LoginChoice { Accept, Cancel, Register };

// These are caret-moving and modifier keys; pressing one does not count as typing over the
// proposed password.
bool cursorKey(unsigned nKey) {
    switch (nKey) {
        case kit::VK_LEFT:
        case kit::VK_RIGHT:
        case kit::VK_UP:
        case kit::VK_DOWN:
        case kit::VK_HOME:
        case kit::VK_END:
        case kit::VK_TAB:
        case kit::VK_SHIFT:
        case kit::VK_CONTROL:
        case kit::VK_MENU:
            return true;
        default:
            return false;
    }
}

// Dialog 20091. Both fields must hold something for accept to close it.
LoginChoice loginScreen(std::string& cUser, SecretText& cPassword) {
    auto dialog = kit::TDialog::New(kLoginDialog, nullptr, tables::dialogFont());
    rt::Value user = rt::Value::string(rt::padR(cUser, kFieldWidth));
    rt::Value password = rt::Value::string(rt::padR(cPassword.reveal(), kFieldWidth));
    password.markSecret();
    auto userGet = std::make_shared<kit::TGet>();
    userGet->ReDefine(101, kit::SetGetBlock(user), dialog.get());
    auto passwordGet = std::make_shared<kit::TGet>();
    passwordGet->ReDefine(102, kit::SetGetBlock(password), dialog.get());
    passwordGet->SetColor(kit::GetSysColor(kit::COLOR_WINDOWTEXT), kit::GetSysColor(kit::COLOR_WINDOW));
    // The proposed password goes as soon as the user types over it.
    auto proposed = std::make_shared<bool>(true);
    // The flag lives in a shared_ptr so that both key handlers see it. The first real keystroke
    // blanks the whole buffer, keeping its length, so the stored password disappears instead of
    // being edited; later keystrokes leave the buffer alone.
    auto clearProposed = [passwordGet = passwordGet.get(), proposed] {
        if (!*proposed) return;
        *proposed = false;
        passwordGet->SetText(std::string(passwordGet->cBuffer.size(), ' '));
    };
    passwordGet->bKeyDown = [clearProposed](unsigned nKey, unsigned) {
        if (!cursorKey(nKey)) clearProposed();
        return true;
    };
    passwordGet->bKeyChar = [clearProposed](unsigned, unsigned) {
        clearProposed();
        return true;
    };
    LoginChoice choice = LoginChoice::Cancel;
    std::make_shared<kit::TButton>()->ReDefine(
        kAccept,
        [&] {
            // Assign copies each field's buffer into its bound value before the check. If either
            // trimmed value is empty, the dialog stays open and choice stays Cancel.
            userGet->Assign();
            passwordGet->Assign();
            if (rt::alltrim(user.text()).empty() || rt::alltrim(password.text()).empty()) return;
            choice = LoginChoice::Accept;
            dialog->End(kit::IDOK);
        },
        dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kCancel, [&] { dialog->End(); }, dialog.get());
    std::make_shared<kit::TButton>()->ReDefine(
        kThirdAction,
        [&] {
            choice = LoginChoice::Register;
            dialog->End();
        },
        dialog.get());
    // choice is read only after Activate returns, once a button or another close has ended the
    // dialog.
    dialog->Activate({.lCentered = true});
    if (choice == LoginChoice::Accept) {
        // Only an accepted login writes back, trimmed of the padding. Cancel and register leave
        // the caller's user and password as they were.
        cUser = std::string(rt::alltrim(user.text()));
        cPassword = rt::alltrim(password.text());
    }
    return choice;
}

// Dialog 20095: true when the user asked to try again.
bool errorScreen(const EInforma& session, std::string_view cLine2, std::string_view cLine3) {
    auto dialog = kit::TDialog::New(kErrorDialog, nullptr, tables::dialogFont());
    std::shared_ptr<kit::TFont> bold = tables::dialogFont(true, 4);
    // The first line is always the session's own result message, followed by the caller's two
    // lines. All three are shown in dark red bold at controls 90, 91 and 92.
    std::string lines[] = {session.E_GetResultMsg(), std::string(cLine2), std::string(cLine3)};
    for (int n = 0; n < 3; ++n)
        std::make_shared<kit::TSay>()->ReDefine(90 + n, kit::Text(lines[n]), dialog.get(), "", kDarkRed,
                                                std::nullopt, false, bold);
    bool lRetry = false;
    auto retry = std::make_shared<kit::TButton>();
    retry->ReDefine(
        kThirdAction,
        [&] {
            lRetry = true;
            dialog->End(kit::IDOK);
        },
        dialog.get());
    auto close = std::make_shared<kit::TButton>();
    close->ReDefine(
        kCancel, [&] { dialog->End(); }, dialog.get());
    // bInit runs when the dialog is set up. When the session allows no retry, the retry button is
    // hidden and close is relabelled, so the function can only return false.
    dialog->Activate({.lCentered = true, .bInit = [&] {
                          if (session.E_CanRetry()) return;
                          retry->Hide();
                          close->SetText("&Salir");
                      }});
    return lRetry;
}

}  // namespace

bool EInforma::E_PeticionInformacionLogin(std::optional<std::string> cUser) {
    // An already valid session skips the dialog entirely.
    if (lValidSession_) return true;
    std::string cName = cUser ? *cUser : cLoginName_;
    // lAccepted becomes true on the first accept and is what a later cancel or register returns.
    // The result therefore tells whether the user ever accepted, not whether the connection
    // succeeded.
    bool lAccepted = false;
    // Each retry shows the login screen again after the error screen has closed.
    for (;;) {
        // The stored password is proposed afresh on every pass, while the user name typed last
        // time is kept.
        SecretText cPassword(cLoginPassword_.reveal());
        LoginChoice choice = loginScreen(cName, cPassword);
        // Register launches the registration and then leaves the loop like a cancel.
        if (choice == LoginChoice::Register) E_LanzaRegistro();
        if (choice != LoginChoice::Accept) return lAccepted;
        lAccepted = true;
        UpdateLoginInformation(cName, cPassword.reveal());
        E_PeticionConexion();
        // lLoggedIn_ is read after E_PeticionConexion returns, and only a logged-in result marks
        // the session valid.
        if (lLoggedIn_) {
            lValidSession_ = true;
            return true;
        }
        // lCanRetry_ chooses the second line: either an invitation to retry or a plain statement
        // that no connection was made. Closing the error screen ends the loop with true.
        std::string cLine2 = lCanRetry_ ? "Pulse &Reintentar para introducir de nuevo los datos"_cp
                                        : "No se ha podido realizar la conexión."_cp;
        if (!errorScreen(*this, cLine2, "")) return true;
    }
}

void EInforma::MarkSessionValid() {
    // Only a logged-in session can be marked valid; otherwise the call does nothing.
    if (lLoggedIn_) lValidSession_ = true;
}

void EInforma::ShowProgress(std::optional<std::string> cText) {
    // A second call while the progress dialog is open does nothing. HideProgress clears
    // oDlgProgress, so the dialog can be shown again afterwards.
    if (oDlgProgress) return;
    std::string text = cText ? *cText : std::string("INICIANDO SESION");
    auto dialog = kit::TDialog::New(kProgressDialog, nullptr, tables::dialogFont(true, 5));
    std::make_shared<kit::TSay>()->ReDefine(90, kit::Text(text), dialog.get());
    std::make_shared<kit::TSay>()->ReDefine(91, kit::Text("Espere, por favor..."), dialog.get());
    auto meter = std::make_shared<kit::TMeter>();
    meter->ReDefine(200, rt::Value(), kProgressSteps, dialog.get(), nullptr, "", true);
    progressPos_ = 1;
    meter->Set(progressPos_);
    oDlgProgress = dialog;
    // The timer is created in bInit, once the dialog exists, and ticks every 1000 ms. The dialog
    // is non-modal, so ShowProgress returns at once while the timer keeps moving the meter.
    auto startTimer = [this, dialog = dialog.get(), meter] {
        progressTimer_ = kit::TTimer::New(1000, nullptr, dialog);
        progressTimer_->bAction = [this, meter] {
            EINFORMA_UPDATEMETER(*progressTimer_, *meter, progressPos_, kProgressSteps);
        };
        progressTimer_->Activate();
    };
    dialog->Activate({.lCentered = true, .bInit = startTimer, .lModal = false});
}

void EInforma::HideProgress() {
    if (!oDlgProgress) return;
    // The timer is ended before its dialog, so no tick reaches a meter that has already closed.
    if (progressTimer_) progressTimer_->End();
    progressTimer_.reset();
    oDlgProgress->End();
    oDlgProgress.reset();
    kit::SysRefresh();
}

void EINFORMA_UPDATEMETER(kit::TTimer&, kit::TMeter& oMeter, int& nPos, int nTotal) {
    // The position counts 1 to nTotal and then wraps: with nTotal 10, position 10 becomes 11 and
    // is set back to 1.
    if (++nPos > nTotal) nPos = 1;
    oMeter.Set(nPos);
    oMeter.Repaint();
    kit::SysRefresh();
}

bool EInforma::E_Generic_Error_Message(std::string_view cLine2, std::string_view cLine3) {
    // Returns false when the user closes the error screen. On retry, login is asked for again, and
    // the result is true whatever that login gives.
    if (!errorScreen(*this, cLine2, cLine3)) return false;
    E_PeticionInformacionLogin();
    return true;
}

void EInforma::E_SessionExpired() {
    // Shows a modal notice whose only button closes it.
    auto dialog = kit::TDialog::New(kSessionExpiredDialog, nullptr, tables::dialogFont());
    std::make_shared<kit::TButton>()->ReDefine(
        kAccept, [&] { dialog->End(kit::IDOK); }, dialog.get());
    dialog->Activate({.lCentered = true});
}

void EInforma::E_LanzaRegistro() {
    NUVIAL_LANZAREGISTRO();
}

}  // namespace kx::web

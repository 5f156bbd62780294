#pragma once
// Defining or changing a password: the dialog (normal or touch, with the Supervisor's question and answer)
// and the checks its values pass at accept.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {
class TDialog;
class TFont;
class TGet;
class TWindow;
}  // namespace kx::kit

namespace kx::users {

inline constexpr int kHelpLogin = 999000007;

// A get/set block that keeps what is typed marked secret.
rt::Value SecretSetGet(rt::Value& variable);
// "Tahoma", one pixel larger than the dialog font each way: the font of password fields.
std::shared_ptr<kit::TFont> PasswordFont();
// The keyboard button of a touch dialog (500 unless given): the host's on-screen keyboard for the get that
// had the focus last.
void BindKeyboard(kit::TDialog& oDlg, std::vector<kit::TGet*> aGets, int nButton = 500);

// What an accepted definition gives: the new password and its confirmation (20), the question (200), and
// the answer trimmed and padded to 200 — or, when the Supervisor left the masked answer as it was, the row's
// stored RESPUESTA bytes with lAnswerKept. Typed values are secret.
struct NewPassword {
    rt::Value cNew, cConfirm, cQuestion, cAnswer;
    bool lAnswerKept = false;
};

struct DefPassRequest {
    kit::TWindow* oDlg = nullptr;
    bool lSupervisor = false;
    int nMode = 1;          // 1 define, 2 change
    bool lShowOld = false;  // ask for the old password (never for a row without one, nor the Supervisor)
    std::string cAlias;     // the users alias on the row
    rt::Value cTyped{};     // put into the old-password field
};
// Nothing when cancelled.
std::optional<NewPassword> DEFPASS(const DefPassRequest& request);

// The values and edits VALIDARPASSTAC checks, in the order new, confirmation, question, answer.
struct PasswordFields {
    rt::Value* aValues[4] = {};
    kit::TGet* aGets[4] = {};
    kit::TGet* oOldGet = nullptr;  // checked when visible
    rt::Value* cOld = nullptr;
};
// Checks 1-6 in order; the first failure shows its message, focuses its field and answers false.
bool VALIDARPASSTAC(const PasswordFields& fields, bool lSupervisor, const std::string& cAlias);

}  // namespace kx::users

#pragma once
// What the login dialogs share: the run around the dialog (tables, logging, the host told) and the actions
// on the users alias's current row. Only the login calls these.

#include <functional>
#include <string>

#include "platform/rt/value.h"
#include "users/login.h"

namespace kx::kit {
class TDialog;
}

namespace kx::users {

// A login dialog over the users alias: true when a user was identified; nFailed and lMoved (an attempt
// moved the alias to a row) tell how it ended.
using LoginDialog = std::function<bool(const std::string& cAlias, int& nFailed, bool& lMoved)>;

// The login around its dialog: tables prepared and opened, the dialog run, its outcome logged, and on
// success the host told.
bool RunLogin(const LoginRequest& r, const char* cFunction, const LoginDialog& runDialog);

// An attempt with the typed password on the current row; true when identified.
bool AttemptOnCurrentRow(int& nFailed, const rt::Value& cTyped, kit::TDialog& oDlg);
// The forgotten-password link on the current row: the question, then an attempt without a password. The
// dialog ends when the user is identified or has no tries left; true when identified.
bool ForgottenOnCurrentRow(int& nFailed, kit::TDialog& oDlg);

}  // namespace kx::users

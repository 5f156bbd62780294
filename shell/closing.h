#pragma once
// The end of a working session: whether to finish, the reminder to make a backup copy with the maker's
// backup program, starting that program at exit, and marking users as no longer working in the user table
// (Usuarios.dbf in the start folder, opened shared under _Usuarios).

#include "platform/rt/value.h"

namespace kx::shell {

// True when the session is to end: asked in dialog 20074 (20075 on touch screens) when lAsk, then the
// backup reminder when the user wants reminders; on yes the online service's session is closed.
bool LTERMINAR(bool lAsk = true);
// The result of ending the main window.
rt::Value TERMINAR();
// The exit step: the printer device ended; the backup program started when the user chose it.
void CIERRE();
// The backup reminder (20300).
void DLGCOPIAS();
// Stores the user's "do not remind me" choice in the user's row.
void CHEQUEAFILES(bool lNoCopias);
// False only when the current user's row says not to remind.
bool LMOSTRARCOPIAS();
// Marks users inactive; true only when, on a network, the current user's row was.
bool LOGOUT();

// Whether the user chose the backup at exit (tests start from false).
bool BackupChosen();
void ForgetBackupChoice();

}  // namespace kx::shell

#pragma once
// One identification attempt on the current row of the login's users alias, and what the login dialog does
// with a row besides (free it, define the Supervisor's question). Only the login calls these.

#include "platform/rt/value.h"

namespace kx::kit {
class TWindow;
}

namespace kx::users {

inline constexpr int kMaxTries = 3;

struct Attempt {
    int& nFailed;  // wrong passwords of this dialog: 3 minus the tries the row has left
    rt::Value cTyped;
    kit::TWindow* oDlg = nullptr;
    bool lShowOld = true;
    bool lSupervisor = false;
    int nMode = 1;  // 2 right after a correct security answer
};
// True when the user is identified.
bool LCHECKIN(const Attempt& attempt);

// The row's tries left (TRY; more than three count as three).
int TriesOf();
// Clears the row's logged-in mark when its lock comes within a second; the row keeps its position.
void FreeUserRow();

}  // namespace kx::users

#pragma once
// The Windows-version probe: a code for the system's fixed Windows version (os/system_probe.h answers 5.1 of
// the NT family, so the code is 6), four predicates over it in the C form (1 true, 0 false) and in the
// program's logical form, and the group's function that only answers 0.
//
// Codes: 0 Win32s or NT 3.x, 1 Windows 95, 2 Windows 98, 3 Windows Me, 4 NT 4, 5 Windows 2000, 6 XP, 7 a
// later NT version; anything else 0.

namespace kx::web {

int NWINVERSION();
int IsWin9x();    // codes 1 to 3
int IsWinNT4();   // code 4
int IsWin2000();  // code 5
int IsWinXP();    // code 6 or 7
bool LWIN9X();
bool LWINNT4();
bool LWIN2000();
bool LWINXP();
int NWINVERSIONNONE();

}  // namespace kx::web

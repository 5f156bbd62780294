#pragma once
// The tips window (dialog 20172): one short text at a time from a tips file, previous and next buttons, and a
// check box that decides whether the tips appear at start-up. The tips file's first line starts with that
// flag ("1" shows them); every later line is one tip. The file is read once per process and written back, in
// CR LF lines, into the file it was read from when the window closes.

#include <optional>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::shell {

// True, or nothing when there is nothing to show.
rt::Value SABIASQUE(int nStart = 1, const std::string& cFile = "MsgHelp.sbq", bool lForce = false);
// One text alone in the tips window.
void MSGSBQ(const std::string& cText);
// The tips file used last; nothing before the first SABIASQUE.
std::optional<std::string> GETFILESBQ();
void LOADMSGS(const std::string& cFile = "MsgHelp.sbq");
std::string CBMPINTRO(const std::string& cProduct);

// The lines read (the flag line first), wrapped at 500 characters.
const std::vector<std::string>& TipLines();
// A process that has read no tips (tests).
void ForgetTips();

}  // namespace kx::shell

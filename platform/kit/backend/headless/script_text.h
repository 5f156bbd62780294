#pragma once
// A script written in a text file, one step a line as Script has them ("#" starts a comment line):
//
//   Click(552)
//   ClickAt(100, 10, 4)              DoubleClick, RightClick and Hover take the same: id, x, y
//   Drag(100, 10, 4, 60, 4)          id, from x, y, to x, y
//   Wheel(100, 10, 4, -1)            id, x, y, notches
//   Type(101, "Supervisor")          UTF-8 in the file, CP1252 in the step
//   Key(VK_RETURN)                   a VK_ name or a number; Hold and Release the same
//   Close()  FireTimer()  Advance(999)  CancelChooser()
//   ChooseFile("C:\\Datos\\a.dbf")   ChooseFolder the same; ChooseColour(0x00FF00)
//
// each optionally followed by .In("title") and .DuringWork(). Strings take \" and \\.

#include <string_view>

#include "platform/kit/backend/headless/script.h"

namespace kx::kit::headless {

// The script in `text`; a line that is not a step is a ScriptError naming its line.
Script ReadScriptText(std::string_view text);

}  // namespace kx::kit::headless

#pragma once
// Replays a test script on the program's own windows: the statements, subroutines, loops and conditions run
// here; what the script does to a control goes through the input given. The trace lists every action with
// its script line.

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/testtool/input.h"
#include "tests/support/testtool/script.h"

namespace kxtest::testtool {

struct TraceLine {
    int nLine = 0;
    int nId = 0;          // the control's id; 0 for windows and boxes
    std::string cAction;  // Attach, SetText, Type, Click, Select, SelectIndex, TextSelect, MsgBox, Disabled
    std::string cValue;
    bool operator==(const TraceLine&) const = default;
};
// For test messages: "line 6 id 101 SetText 1111111111".
std::ostream& operator<<(std::ostream& out, const TraceLine& step);

// Runs Sub Main() of the script against the windows of the program named cExe. A ReplayError names the
// line of any fault of the script or of a reference that finds no control or more than one.
std::vector<TraceLine> Replay(const std::string& cScript, const std::string& cExe, Input& oInput);

}  // namespace kxtest::testtool

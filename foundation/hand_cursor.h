#pragma once
// The hand cursor that buttons show: loaded from the cursor resource "HAND" at start-up.

#include <memory>
#include <vector>

namespace kx::kit {
class TCursor;
class TWindow;
}  // namespace kx::kit

namespace kx::foundation {

// The cursor object; it holds no cursor when the resource is missing (controls then show the default one).
std::shared_ptr<kit::TCursor> OHAND();
void loadHandCursor();
// Buttons ("TBTNBMP", "TBUTTON") among the controls get the hand cursor, or none of their own when lOff;
// other controls are skipped. Returns true.
bool OCURSORHAND(const std::vector<kit::TWindow*>& uCtrls, bool lOff = false);

}  // namespace kx::foundation

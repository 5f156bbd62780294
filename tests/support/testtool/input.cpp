/*
 * Feeds synthetic mouse and key messages to a control's top-level window and then calls
 * SysRefresh; a control without a top-level window gets nothing.
 */
#include "tests/support/testtool/input.h"

#include "platform/kit/input.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"

namespace kxtest::testtool {

using namespace kx::kit;

void KitInput::Click(TWindow& oControl, Point at) {
    TWindow* top = oControl.TopLevel();
    if (top == nullptr) return;
    const Rect rect = oControl.RectInTopLevel();
    // The point is relative to the control: at (3,4) on a control whose rect starts at (10,20)
    // clicks (13,24).
    const Point point{rect.left + at.x, rect.top + at.y};
    MouseInput(*top, WM_LBUTTONDOWN, point, MK_LBUTTON);
    MouseInput(*top, WM_LBUTTONUP, point, 0);
    SysRefresh();
}

void KitInput::Key(TWindow& oControl, unsigned nVirtualKey) {
    TWindow* top = oControl.TopLevel();
    if (top == nullptr) return;
    KeyInput(*top, WM_KEYDOWN, nVirtualKey);
    KeyInput(*top, WM_KEYUP, nVirtualKey);
    SysRefresh();
}

void KitInput::Chars(TWindow& oControl, const std::string& cText) {
    TWindow* top = oControl.TopLevel();
    if (top == nullptr) return;
    for (char c : cText)
        KeyInput(*top, WM_CHAR, static_cast<unsigned char>(c));
    SysRefresh();
}

}  // namespace kxtest::testtool

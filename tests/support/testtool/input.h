#pragma once
// How the replay acts on a window: the mouse and the keyboard, never the controls' own methods. KitInput
// goes through the kit's input entry points, as a back end hands them over; a real display's input (X input
// under Xvfb) comes from the test that owns the display.

#include <string>

#include "platform/kit/geometry.h"
#include "platform/kit/window.h"

namespace kxtest::testtool {

class Input {
  public:
    virtual ~Input() = default;
    // A left click at a point of the control's client area.
    virtual void Click(kx::kit::TWindow& oControl, kx::kit::Point at) = 0;
    // A virtual key pressed and let go, to the window with the focus.
    virtual void Key(kx::kit::TWindow& oControl, unsigned nVirtualKey) = 0;
    // Characters typed (CP1252; 1 is Ctrl+A), to the window with the focus.
    virtual void Chars(kx::kit::TWindow& oControl, const std::string& cText) = 0;
};

class KitInput : public Input {
  public:
    void Click(kx::kit::TWindow& oControl, kx::kit::Point at) override;
    void Key(kx::kit::TWindow& oControl, unsigned nVirtualKey) override;
    void Chars(kx::kit::TWindow& oControl, const std::string& cText) override;
};

}  // namespace kxtest::testtool

/*
 * Answers the screen with wx's display size and colour depth, leaving every other fact to
 * LinuxSystemProbe.
 */
#include "platform/kit/backend/wx/display_probe.h"

#include <wx/gdicmn.h>

namespace kx::kit::wx {

os::ScreenFacts DisplayProbe::screen() {
    wxSize size = wxGetDisplaySize();
    return {size.x, size.y, wxDisplayDepth()};
}

}  // namespace kx::kit::wx

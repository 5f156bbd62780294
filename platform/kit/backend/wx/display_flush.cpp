/*
 * Calls XFlush on the X connection wx reports; does nothing when the display is not X11 or has no
 * connection.
 */
#include "platform/kit/backend/wx/display_flush.h"

#include <X11/Xlib.h>
#include <wx/utils.h>

namespace kx::kit::wx {

void FlushDisplay() {
    wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11 && display.dpy) XFlush(static_cast<Display*>(display.dpy));
}

}  // namespace kx::kit::wx

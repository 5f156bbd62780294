#pragma once
// Pictures of windows made from the kit's own painting, and marks drawn over a window outside a paint.

#include "platform/kit/gdi_objects.h"
#include "platform/kit/window.h"

namespace kx::kit {

// The window's client area scaled to nPercent per cent, as a bitmap: the source is the client rectangle's
// width + 1 by its height + 1, the target each of those times nPercent / 100, rounded down, copied pixel by
// pixel through a memory context. 0 for an unknown window or a target of no size.
HGdi CaptureClient(Handle hWnd, int nPercent);
// Inverts a frame three pixels thick along the inner edges of the window's whole rectangle (caption and
// border included) outside a paint; a second call puts it back.
void FlashWindowFrame(Handle hWnd);

}  // namespace kx::kit

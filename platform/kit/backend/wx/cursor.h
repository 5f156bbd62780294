#pragma once
// The kit's mouse cursors as wx cursors.

#include <wx/cursor.h>

namespace kx::kit {
class TCursor;
}

namespace kx::kit::wx {

// The arrow for nullptr and for a cursor whose resource was missing; the hand, hourglass and I-beam of the
// desktop's theme; an image with its hot spot.
wxCursor ToWxCursor(const TCursor* cursor);

}  // namespace kx::kit::wx

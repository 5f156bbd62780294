#pragma once
// The boxes of a caption in the classic look (minimise, maximise, restore, close) and where they lie: at the
// right end of a caption (or of a menu bar that carries a maximised MDI child's boxes), close last, two
// pixels apart from the others.

#include <vector>

#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;

enum class CaptionBox { Minimize, Maximize, Restore, Close };

struct PlacedBox {
    CaptionBox eBox;
    Rect rect;
};

// The boxes in `band` (a caption or a menu bar), from left to right.
std::vector<PlacedBox> PlaceCaptionBoxes(const Rect& band, const std::vector<CaptionBox>& boxes);
void DrawCaptionBox(Canvas& canvas, const PlacedBox& box, bool lPressed);

}  // namespace kx::kit

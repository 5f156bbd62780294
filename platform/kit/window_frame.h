#pragma once
// The classic frame of a window that the kit draws itself (top-level windows without native decorations,
// MDI children): 3-D edges for a sizing or dialog frame, a line for a thin border, and the caption band in
// the active or inactive colours with its title in the bold caption font.

#include <string>

#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;

void DrawFrameEdges(Canvas& canvas, const Rect& whole, int nFrame);
// Fills `caption` and writes the title inside `text`.
void DrawCaptionBand(Canvas& canvas, const Rect& caption, const std::string& cTitle, bool lActive,
                     const Rect& text);

}  // namespace kx::kit

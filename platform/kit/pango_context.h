#pragma once
// The kit's one Pango font map (96 pixels per inch, metrics not hinted), so that text measures the same on
// every surface and in every back end.

#include <pango/pangocairo.h>

namespace kx::kit {

PangoFontMap* KitFontMap();
// A context for measuring without a surface.
PangoContext* MeasureContext();
// A new context for drawing on `cr` (the caller unrefs it).
PangoContext* NewDrawContext(cairo_t* cr);

}  // namespace kx::kit

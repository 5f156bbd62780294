#pragma once
// Plays a page's display list onto a Cairo context whose user space is the sheet in device pixels: items are
// placed from the printable area's top left and clipped at its edges.

#include <cairo.h>

#include "platform/kit/print/page.h"

namespace kx::print {

// nThinnest: the least width lines are drawn with, in device pixels (a preview asks for one screen pixel).
void PaintPage(const Page& page, cairo_t* cr, int nThinnest = 1);

}  // namespace kx::print

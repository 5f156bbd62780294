#pragma once
// Plays a page's display list onto a Cairo context whose user space is the sheet in device pixels: items are
// placed from the printable area's top left and clipped at its edges.

#include <cairo.h>

#include "platform/kit/print/page.h"

namespace kx::print {

void PaintPage(const Page& page, cairo_t* cr);

}  // namespace kx::print

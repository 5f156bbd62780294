#pragma once
// Pixels between the kit's Cairo images and wx images: the kit's drawing shown in a window, a cursor made
// from a kit image, a window read back from the screen.

#include <cairo.h>
#include <wx/image.h>

#include <memory>

namespace kx::kit {
class Image;
}

namespace kx::kit::wx {

// A Cairo image surface (RGB24 or premultiplied ARGB32) as a wx image; an ARGB32 surface keeps its alpha.
wxImage ToWxImage(cairo_surface_t* surface);
// A wx image as an opaque kit image.
std::shared_ptr<Image> FromWxImage(const wxImage& image);

}  // namespace kx::kit::wx

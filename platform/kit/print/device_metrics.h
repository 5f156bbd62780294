#pragma once
// How a device measures text. Printing devices measure with the font itself; tests give a recording device
// metrics they can compute by hand.

#include <string_view>

#include "platform/kit/geometry.h"

namespace kx::kit {
class TFont;
}

namespace kx::print {

class DeviceMetrics {
  public:
    virtual ~DeviceMetrics() = default;
    // Width and height in device pixels of the text in the font (fonts are made in device pixels).
    virtual kit::Size TextExtent(std::string_view cText, const kit::TFont& oFont) const = 0;
};

// The font's own measure: Pango with the free face the Windows name maps to.
const DeviceMetrics& FontMetrics();

}  // namespace kx::print

#pragma once
// TPen: the style, width (device pixels) and colour lines and box outlines are drawn with.

#include <memory>

#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"

namespace kx::print {

class TPen {
  public:
    // New(nStyle, nWidth, nColor): PS_SOLID, PS_DASH, PS_DOT or PS_NULL; a width below 1 draws 1 pixel wide.
    static std::shared_ptr<TPen> New(int nStyle = kit::PS_SOLID, int nWidth = 1, kit::Colour nColor = 0) {
        auto pen = std::make_shared<TPen>();
        pen->nStyle = nStyle;
        pen->nWidth = nWidth;
        pen->nColor = nColor;
        return pen;
    }
    int nStyle = kit::PS_SOLID;
    int nWidth = 1;
    kit::Colour nColor = 0;
    void End() {}
};

}  // namespace kx::print

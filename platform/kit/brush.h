#pragma once
// TBrush: a solid colour or a picture repeated as a pattern.

#include <memory>
#include <optional>

#include "platform/kit/colour.h"

namespace kx::kit {

class Image;

class TBrush {
  public:
    static std::shared_ptr<TBrush> New(Colour nRGBColor) {
        auto brush = std::make_shared<TBrush>();
        brush->nRGBColor = nRGBColor;
        return brush;
    }
    static std::shared_ptr<TBrush> Pattern(std::shared_ptr<Image> image) {
        auto brush = std::make_shared<TBrush>();
        brush->oImage = std::move(image);
        return brush;
    }
    Colour nRGBColor = 0xFFFFFF;
    std::shared_ptr<Image> oImage;
    void End() {}
};

}  // namespace kx::kit

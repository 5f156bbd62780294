#pragma once
// The greyed picture of a disabled button or menu item, as Windows draws a bitmap with DSS_DISABLED: what is
// darker than light grey becomes the shadow colour, with a highlight copy one pixel down and right;
// transparent and light pixels disappear.

#include <memory>

namespace kx::kit {

class Image;

std::shared_ptr<Image> DisabledImage(const Image& source);

}  // namespace kx::kit

#pragma once
// One printed page as a display list: what was drawn on it, in drawing order, in device pixels from the
// printable area's top left. A page knows its format, so that it can be played again (preview, print from
// the preview, save as PDF) after the device has turned to another orientation.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/geometry.h"

namespace kx::kit {
class TFont;
class Image;
}  // namespace kx::kit

namespace kx::print {

// The sheet in device pixels: its size, and the printable area inside it.
struct PageFormat {
    int nPpi = 600;
    int nPaperWidth = 0;
    int nPaperHeight = 0;
    kit::Rect printable;  // in paper coordinates
    bool operator==(const PageFormat&) const = default;
};

struct TextItem {
    kit::Rect rect;     // where the text stands: left/top as placed, width and height as measured
    std::string cText;  // CP1252, control bytes already blanks
    std::shared_ptr<kit::TFont> oFont;
    kit::Colour nClrText = 0;
    std::optional<kit::Colour> nClrBack;  // filled behind the text (opaque background mode)
};

struct LineItem {
    kit::Point from;
    kit::Point to;
    int nStyle = 0;
    int nWidth = 1;
    kit::Colour nColor = 0;
};

struct BoxItem {
    kit::Rect rect;
    std::optional<kit::Colour> nFill;  // nothing: hollow
    std::optional<LineItem> pen;       // the outline's pen (from/to unused); nothing: no outline
};

struct PictureItem {
    kit::Rect rect;
    std::shared_ptr<kit::Image> oImage;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

struct Page {
    PageFormat format;
    std::vector<PageItem> aItems;
};

// The rectangle an item covers, for clipping and for laying text out in lines.
kit::Rect ItemRect(const PageItem& item);

}  // namespace kx::print

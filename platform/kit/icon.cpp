/*
 * Makes TIcon and TCursor objects from system numbers, resources or image files, and records a
 * name and the decoded Image on each. The four message-box icons are not loaded: drawSystemIcon
 * paints them onto a transparent 32 x 32 image through a Canvas on a Cairo context. A cursor keeps
 * either a built-in shape or, for a resource, its picture and hot spot.
 */
#include "platform/kit/icon.h"

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"

namespace kx::kit {
namespace {

// The four message-box icons, 32 x 32, in the classic colours.
std::shared_ptr<Image> drawSystemIcon(int id) {
    // A fill of 0 skips painting, so the picture starts fully transparent and only the drawn
    // shapes show.
    auto image = Image::Blank(32, 32, 0);
    cairo_t* cr = cairo_create(image->Surface());
    {
        // The Canvas sits in its own block so it is gone before cairo_destroy releases the context
        // it draws on.
        Canvas c(cr);
        c.SetPen(PS_SOLID, 1, 0);
        auto glyph = [&](const char* text, Colour colour, int size, int dy) {
            c.SelectFont(TFont::New("Times New Roman", 0, -size, true));
            c.SetTextColor(colour);
            c.SetBkMode(TRANSPARENT);
            // Each glyph is centred in a 32-pixel cell shifted by dy, which is 2 for the
            // exclamation mark and 0 for the others.
            Rect r{dy, 0, 32 + dy, 32};
            c.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        };
        // A number outside the four cases leaves the image blank; System lets only those four
        // through.
        switch (id) {
            case IDI_HAND:
                c.SetBrush(Rgb(255, 0, 0));
                c.Ellipse({1, 1, 31, 31});
                c.SetPen(PS_SOLID, 3, Rgb(255, 255, 255));
                c.MoveTo(10, 10);
                c.LineTo(21, 21);
                c.MoveTo(21, 10);
                c.LineTo(10, 21);
                break;
            case IDI_QUESTION:
            case IDI_ASTERISK:
                c.SetBrush(Rgb(255, 255, 255));
                c.Ellipse({1, 1, 31, 31});
                glyph(id == IDI_QUESTION ? "?" : "i", Rgb(0, 0, 255), 22, 0);
                break;
            case IDI_EXCLAMATION:
                c.SetBrush(Rgb(255, 255, 0));
                c.Polygon({{15, 1}, {30, 29}, {1, 29}});
                glyph("!", 0, 20, 2);
                break;
        }
    }
    cairo_destroy(cr);
    return image;
}

}  // namespace

std::shared_ptr<TIcon> TIcon::System(int nIconId) {
    // The four numbers run from 32513 to 32516 with no gap, so this range test admits exactly the
    // ones drawSystemIcon paints.
    if (nIconId < IDI_HAND || nIconId > IDI_ASTERISK) return nullptr;
    auto icon = std::make_shared<TIcon>();
    icon->nSystemId = nIconId;
    icon->cResName = std::to_string(nIconId);
    icon->oImage = drawSystemIcon(nIconId);
    return icon;
}

std::shared_ptr<TIcon> TIcon::FromResource(const ResourceName& name) {
    auto image = LoadResourceImage("ICON", name);
    if (!image) return nullptr;
    auto icon = std::make_shared<TIcon>();
    // A resource named by number gets that number as text, e.g. 101 becomes "101".
    icon->cResName = name.cName.empty() ? std::to_string(name.nNumber) : name.cName;
    icon->oImage = std::move(image);
    return icon;
}

std::shared_ptr<TIcon> TIcon::FromFile(const std::filesystem::path& path) {
    auto image = Image::FromFile(path);
    if (!image) return nullptr;
    auto icon = std::make_shared<TIcon>();
    icon->cResName = path.filename().string();
    icon->oImage = std::move(image);
    return icon;
}

void TIcon::Draw(Canvas& canvas, int nRow, int nCol) const {
    // The column is passed as x and the row as y.
    if (oImage) canvas.DrawImage(*oImage, nCol, nRow);
}

std::shared_ptr<TCursor> TCursor::Shape(CursorShape shape) {
    auto cursor = std::make_shared<TCursor>();
    cursor->eShape = shape;
    return cursor;
}

std::shared_ptr<TCursor> TCursor::FromResource(const ResourceName& name) {
    auto cursor = std::make_shared<TCursor>();
    cursor->cResName = name.cName.empty() ? std::to_string(name.nNumber) : name.cName;
    cursor->oImage = LoadResourceImage("CURSOR", name, &cursor->hotSpot);
    // Never answers nullptr: a missing resource yields an Arrow cursor flagged lEmpty, so callers
    // get the default shape.
    cursor->eShape = cursor->oImage ? CursorShape::Image : CursorShape::Arrow;
    cursor->lEmpty = !cursor->oImage;
    return cursor;
}

}  // namespace kx::kit

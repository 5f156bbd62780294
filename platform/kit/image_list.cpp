/*
 * Keeps a TImageList's pictures as tiles of one size and registers the list in the GDI table, so
 * its handle can find it again. Add cuts a wide strip into tiles, after first making a mask colour
 * transparent when one is given. Draw paints one tile by its index.
 */
#include "platform/kit/image_list.h"

#include <cairo.h>

#include "platform/kit/canvas.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/image.h"

namespace kx::kit {

std::shared_ptr<TImageList> TImageList::New(int nNewWidth, int nNewHeight) {
    auto list = std::make_shared<TImageList>();
    // Sizes below 1 are raised to 1, which keeps the division in Add from being by zero.
    list->nWidth = std::max(1, nNewWidth);
    list->nHeight = std::max(1, nNewHeight);
    // The list keeps its own life; its handle goes with it.
    list->hImageList = AddGdiObject(GdiKind::ImageList, list, false);
    return list;
}

std::shared_ptr<TImageList> TImageList::FromHandle(GdiHandle hImageList) {
    return GdiObjectAs<TImageList>(hImageList, GdiKind::ImageList);
}

TImageList::~TImageList() {
    End();
}

void TImageList::End() {
    // Clearing the handle lets End run again without effect, as it does from the destructor after
    // an explicit End.
    if (hImageList) DeleteGdiObject(hImageList);
    hImageList = 0;
}

int TImageList::Add(const std::shared_ptr<Image>& oBitmap, std::optional<Colour> nClrMask) {
    if (!oBitmap) return -1;
    std::shared_ptr<Image> source = nClrMask ? oBitmap->WithTransparentColour(*nClrMask) : oBitmap;
    // A strip 48 wide in a 16-wide list gives 3 pictures. One narrower than a tile still gives 1,
    // whose uncovered part stays transparent.
    int count = std::max(1, source->Width() / nWidth);
    // The index the first new picture will have, which is the list's length before adding.
    int first = Len();
    for (int i = 0; i < count; ++i) {
        auto picture = Image::Blank(nWidth, nHeight, 0);
        cairo_t* cr = cairo_create(picture->Surface());
        // Shifting the source left by i tiles puts tile i at the origin; whatever lies beyond the
        // tile is clipped.
        cairo_set_source_surface(cr, source->Surface(), -i * nWidth, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        aImages_.push_back(std::move(picture));
    }
    return first;
}

int TImageList::AddMasked(GdiHandle hBitmap, Colour nClrMask) {
    return Add(BitmapOf(hBitmap), nClrMask);
}

void TImageList::Draw(Canvas& canvas, int nIndex, int x, int y) const {
    if (nIndex < 0 || nIndex >= Len()) return;
    canvas.DrawImage(*aImages_[static_cast<std::size_t>(nIndex)], x, y);
}

}  // namespace kx::kit

#pragma once
// TImageList: pictures of one size kept together and drawn by their number (from 0, as a tree's image
// numbers count), with a colour of each picture left out (its transparent colour). Its handle (HIMAGELIST)
// is the GDI table's and lives as long as the list.

#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/gdi_handles.h"

namespace kx::kit {

class Canvas;
class Image;

class TImageList : public std::enable_shared_from_this<TImageList> {
  public:
    static std::shared_ptr<TImageList> New(int nWidth = 16, int nHeight = 16);
    // The list behind a handle, nullptr for an unknown one.
    static std::shared_ptr<TImageList> FromHandle(GdiHandle hImageList);
    ~TImageList();

    GdiHandle hImageList = 0;
    int nWidth = 16;
    int nHeight = 16;

    // Adds a picture; one wider than the list's pictures is cut into as many as it holds. With a mask
    // colour, its pixels are left out. Answers the number of the first picture added, -1 for none.
    int Add(const std::shared_ptr<Image>& oBitmap, std::optional<Colour> nClrMask = std::nullopt);
    // The same from a bitmap handle.
    int AddMasked(GdiHandle hBitmap, Colour nClrMask);
    int Len() const { return static_cast<int>(aImages_.size()); }
    // Draws picture nIndex with its top left at (x, y); nothing for a number the list lacks.
    void Draw(Canvas& canvas, int nIndex, int x, int y) const;
    void End();

  private:
    std::vector<std::shared_ptr<Image>> aImages_;
};

}  // namespace kx::kit

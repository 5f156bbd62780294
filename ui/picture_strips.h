#pragma once
// The pictures of every picture button, loaded once per name into a few shared bitmaps: strips of 640 x 32
// pixels holding 20 slots of 32 x 32. A picture is known by its slot number over all strips (slot 21 is the
// first of the second strip). The kit's picture buttons take their pictures from here (StripPictures).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/button_pictures.h"
#include "platform/kit/gdi_objects.h"

namespace kx::ui {

using kit::HGdi;

// One row of the slot index: the name's text and the loaded picture's size, each at most 32.
struct SlotRow {
    std::string cName;
    int nWidth = 0;
    int nHeight = 0;
};

// Adds a strip filled with red; true.
bool CREABMPBTN();
// Deletes every strip bitmap and empties both lists.
void DELBMPBTN();
// The picture's slot, loaded the first time its name is asked for (a number is a resource id, a name with
// "." a bitmap file, any other name a bitmap resource); a picture that does not load still takes its slot,
// which stays red. With lRaw the picture's own bitmap, neither kept nor given a slot.
std::int64_t LOADBMP(const std::string& cName, bool lRaw = false);
std::int64_t LOADBMP(int nId, bool lRaw = false);
// The slot's whole 32 x 32 square, unchanged, at (nCol, nRow).
void PINTABMP(HGdi hDC, int nSlot, int nRow, int nCol, int nWidth, int nHeight);
// The slot's picture stretched to nWidth x nHeight with its background left out.
void PAINTMASK(HGdi hDC, int nSlot, int nRow, int nCol, int nWidth, int nHeight, bool lPressed = false);
// The slot's picture greyed as disabled on white, drawn with hBrush.
void PDISABLE(HGdi hDC, int nSlot, int nRow, int nCol, int nWidth, int nHeight, HGdi hBrush);
const std::vector<HGdi>& GETHBMPBTN();
const std::vector<SlotRow>& GETACBTNS();
// Writes strip i to "boton" + i + ".bmp" in the current folder; a strip that cannot be written says so.
void HBMPTOFILE();
bool DRAWSTATE(HGdi hDC, HGdi hBrush, HGdi hBitmap, int nX, int nY, int nWidth, int nHeight, unsigned nFlags);

// The strips as the kit's picture store.
class StripPictures : public kit::ButtonPictures {
  public:
    int Load(const std::string& cName) override;
    kit::Size PictureSize(int nPicture) override;
    void Paint(kit::Canvas& canvas, int nPicture, const kit::Rect& dest) override;
    void PaintDisabled(kit::Canvas& canvas, int nPicture, const kit::Rect& dest,
                       kit::Colour nBackground) override;
};

}  // namespace kx::ui

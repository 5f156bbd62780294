/*
 * Keeps loaded pictures in shared strip bitmaps of 20 slots of 32x32 pixels, with a row per slot
 * holding its key and its size capped at 32. Loading by name or id returns the 1-based slot of an
 * earlier load of the same key, or copies the new bitmap into the next slot and frees it, adding a
 * strip when the slots outgrow the strips. Plain, masked and disabled painting read a slot back by
 * number through place. DELBMPBTN, registered at exit with the first strip, frees all strips.
 */
#include "ui/picture_strips.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/messages.h"
#include "platform/kit/bmp_writer.h"
#include "platform/kit/canvas.h"
#include "platform/kit/device_context.h"
#include "platform/kit/gdi_drawing.h"
#include "platform/kit/load_image.h"

namespace kx::ui {
namespace {

constexpr int kSlot = 32;
constexpr int kSlotsPerStrip = 20;
constexpr kit::Colour kEmptySlot = 0x0000FF;

struct Strips {
    std::vector<HGdi> aStrips;
    std::vector<SlotRow> aSlots;
};

Strips& strips() {
    // One table serves the whole program.
    static Strips s;
    return s;
}

// Where a slot lies: its strip and the left of its pixels there.
struct SlotPlace {
    HGdi hStrip = 0;
    int x = 0;
};

SlotPlace place(int nSlot) {
    if (nSlot < 1) return {};
    // For example, slot 21 is in strip (21+19)/20 = 2 at position 1, so x = 1. Slot 40 is in strip
    // 2 at position 20, so x = 19*32+1 = 609.
    std::size_t strip = static_cast<std::size_t>((nSlot + kSlotsPerStrip - 1) / kSlotsPerStrip);
    int p = nSlot % kSlotsPerStrip == 0 ? kSlotsPerStrip : nSlot % kSlotsPerStrip;
    // Slots below 1, or in strips not yet made, give an empty place, which every painter treats as
    // nothing to draw.
    if (strip > strips().aStrips.size()) return {};
    return {strips().aStrips[strip - 1], (p - 1) * kSlot + 1};
}

// A memory context with a bitmap selected, released when it goes.
class MemoryDC {
  public:
    // The context is compatible with the screen. The destructor deletes it.
    explicit MemoryDC(HGdi hBitmap) : hDC_(kit::CreateCompatibleDC(0)) { kit::SelectObject(hDC_, hBitmap); }
    ~MemoryDC() { kit::DeleteDC(hDC_); }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HGdi Handle() const { return hDC_; }

  private:
    HGdi hDC_;
};

// The slot's picture in its own size, stretched into a new bitmap of nWidth x nHeight.
HGdi stretchedSlot(int nSlot, int nWidth, int nHeight) {
    HGdi hBitmap = kit::CreateCompatibleBitmap(0, nWidth, nHeight);
    SlotPlace at = place(nSlot);
    // For an unknown slot, the new bitmap is returned as created, and the caller frees it just the
    // same.
    if (!at.hStrip || nSlot > static_cast<int>(strips().aSlots.size())) return hBitmap;
    const SlotRow& row = strips().aSlots[static_cast<std::size_t>(nSlot - 1)];
    MemoryDC target(hBitmap), source(at.hStrip);
    // Only the slot's recorded width and height, at most 32 each, are taken from the strip.
    kit::StretchBlt(target.Handle(), 0, 0, nWidth, nHeight, source.Handle(), at.x, 0, row.nWidth, row.nHeight,
                    kit::SRCCOPY);
    return hBitmap;
}

std::int64_t loadInto(const std::string& cKey, bool lRaw, const std::function<HGdi()>& load) {
    auto& slots = strips().aSlots;
    auto found =
        std::find_if(slots.begin(), slots.end(), [&](const SlotRow& row) { return row.cName == cKey; });
    // A repeated key returns its existing slot. With lRaw, the picture is always loaded anew and
    // its handle is returned without entering a strip.
    if (found != slots.end() && !lRaw) return found - slots.begin() + 1;
    HGdi hPicture = load();
    if (lRaw) return hPicture;
    // A failed load still adds a 0x0 row, so the slot number is used up and the slot keeps the
    // strip's fill colour.
    kit::Size size = kit::GetBitmapSize(hPicture).value_or(kit::Size{});
    slots.push_back({cKey, std::min(size.cx, kSlot), std::min(size.cy, kSlot)});
    auto n = static_cast<int>(slots.size());
    // For example, a 21st slot with one strip: 21 > 20, so a second strip is made.
    if (n > kSlotsPerStrip * static_cast<int>(strips().aStrips.size())) CREABMPBTN();
    if (hPicture) {
        SlotPlace at = place(n);
        const SlotRow& row = slots.back();
        MemoryDC strip(at.hStrip), picture(hPicture);
        // A larger picture is shrunk to fit, for example 48x48 into 32x32.
        kit::StretchBlt(strip.Handle(), at.x, 0, row.nWidth, row.nHeight, picture.Handle(), 0, 0, size.cx,
                        size.cy, kit::SRCCOPY);
        kit::DeleteObject(hPicture);
    }
    return n;
}

}  // namespace

bool CREABMPBTN() {
    HGdi hStrip = kit::CreateCompatibleBitmap(0, kSlotsPerStrip * kSlot, kSlot);
    MemoryDC dc(hStrip);
    HGdi red = kit::CreateSolidBrush(kEmptySlot);
    // The whole strip, 32 high and 640 wide, is filled with kEmptySlot so that unused slots show
    // it.
    kit::FillRect(dc.Handle(), kit::Rect{0, 0, kSlot, kSlotsPerStrip * kSlot}, red);
    kit::DeleteObject(red);
    strips().aStrips.push_back(hStrip);
    // The strips go at exit, before the table of GDI objects their first bitmap brought into being.
    static bool cleanup = (std::atexit(DELBMPBTN), true);
    (void)cleanup;
    return true;
}

void DELBMPBTN() {
    for (HGdi hStrip : strips().aStrips)
        kit::DeleteObject(hStrip);
    strips().aStrips.clear();
    strips().aSlots.clear();
}

std::int64_t LOADBMP(const std::string& cName, bool lRaw) {
    return loadInto(cName, lRaw, [&] {
        // A name containing a dot is loaded as a file; any other name is loaded as a resource of
        // the program.
        bool file = cName.find('.') != std::string::npos;
        return kit::LoadImage(cName, kit::IMAGE_BITMAP, 0, 0, file ? kit::LR_LOADFROMFILE : 0);
    });
}

std::int64_t LOADBMP(int nId, bool lRaw) {
    // Ids are keyed by their decimal text, so id 5 and the name "5" share a slot.
    return loadInto(std::to_string(nId), lRaw,
                    [&] { return kit::LoadImage(nId, kit::IMAGE_BITMAP, 0, 0, 0); });
}

// A full 32x32 square is copied from the slot, whatever its recorded size; the last two arguments
// are unused.
void PINTABMP(HGdi hDC, int nSlot, int nRow, int nCol, int, int) {
    SlotPlace at = place(nSlot);
    if (!at.hStrip) return;
    MemoryDC strip(at.hStrip);
    kit::BitBlt(hDC, nCol, nRow, kSlot, kSlot, strip.Handle(), at.x, 0, kit::SRCCOPY);
}

// The picture is stretched to nWidth x nHeight and drawn masked at nRow, nCol. The temporary
// bitmap is freed afterwards.
void PAINTMASK(HGdi hDC, int nSlot, int nRow, int nCol, int nWidth, int nHeight, bool) {
    HGdi hStretched = stretchedSlot(nSlot, nWidth, nHeight);
    kit::DrawMasked(hDC, hStretched, nRow, nCol);
    kit::DeleteObject(hStretched);
}

void PDISABLE(HGdi hDC, int nSlot, int nRow, int nCol, int nWidth, int nHeight, HGdi hBrush) {
    // The picture is drawn masked onto a white background first, and DrawState then paints that
    // background bitmap in its disabled style.
    HGdi hBack = kit::CreateCompatibleBitmap(0, nWidth, nHeight);
    {
        MemoryDC back(hBack);
        HGdi white = kit::CreateSolidBrush(0xFFFFFF);
        kit::FillRect(back.Handle(), kit::Rect{0, 0, nHeight, nWidth}, white);
        kit::DeleteObject(white);
        HGdi hStretched = stretchedSlot(nSlot, nWidth, nHeight);
        kit::DrawMasked(back.Handle(), hStretched, 0, 0);
        kit::DeleteObject(hStretched);
    }
    // DRAWSTATE takes x before y, so the column comes first.
    DRAWSTATE(hDC, hBrush, hBack, nCol, nRow, nWidth, nHeight, kit::DST_BITMAP | kit::DSS_DISABLED);
    kit::DeleteObject(hBack);
}

const std::vector<HGdi>& GETHBMPBTN() {
    return strips().aStrips;
}

const std::vector<SlotRow>& GETACBTNS() {
    return strips().aSlots;
}

void HBMPTOFILE() {
    const auto& all = strips().aStrips;
    // Each strip is saved as boton1.bmp, boton2.bmp and so on. Each failed save shows its own
    // message.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::error_code error; !kit::SaveBitmapFile(
                all[i], std::filesystem::absolute("boton" + std::to_string(i + 1) + ".bmp", error)))
            foundation::MSGINFO(rt::Value::string("No se pudo crear el bitmap"));
}

bool DRAWSTATE(HGdi hDC, HGdi hBrush, HGdi hBitmap, int nX, int nY, int nWidth, int nHeight,
               unsigned nFlags) {
    return kit::DrawState(hDC, hBrush, hBitmap, nX, nY, nWidth, nHeight, nFlags);
}

int StripPictures::Load(const std::string& cName) {
    // The first Load makes the first strip; later strips are added inside loadInto.
    if (strips().aStrips.empty()) CREABMPBTN();
    return static_cast<int>(LOADBMP(cName));
}

kit::Size StripPictures::PictureSize(int nPicture) {
    const auto& slots = strips().aSlots;
    // A picture number out of range has a 0x0 size.
    if (nPicture < 1 || nPicture > static_cast<int>(slots.size())) return {};
    const SlotRow& row = slots[static_cast<std::size_t>(nPicture - 1)];
    return {row.nWidth, row.nHeight};
}

void StripPictures::Paint(kit::Canvas& canvas, int nPicture, const kit::Rect& dest) {
    kit::PaintDC dc(canvas);
    PAINTMASK(dc.Handle(), nPicture, dest.top, dest.left, dest.width(), dest.height());
}

void StripPictures::PaintDisabled(kit::Canvas& canvas, int nPicture, const kit::Rect& dest,
                                  kit::Colour nBackground) {
    kit::PaintDC dc(canvas);
    // The background brush is made for this one drawing and freed after it.
    HGdi brush = kit::CreateSolidBrush(nBackground);
    PDISABLE(dc.Handle(), nPicture, dest.top, dest.left, dest.width(), dest.height(), brush);
    kit::DeleteObject(brush);
}

}  // namespace kx::ui

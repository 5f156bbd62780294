/*
 * Calls the User32 menu functions by name, passing MENUINFO and MENUITEMINFO records built as byte
 * strings whose first field is the record's size and whose second is its mask. user32 turns a call
 * that did not happen, or a non-integer result, into 0, which the callers read as failure.
 */
#include "ui/menu_bar_colour.h"

#include <vector>

#include "platform/kit/gdi_drawing.h"
#include "platform/kit/load_image.h"
#include "platform/kit/native_records.h"
#include "platform/os/native_calls.h"

namespace kx::ui {
namespace {

constexpr std::size_t kMenuInfoSize = 28;
constexpr std::size_t kMenuItemInfoSize = 44;
constexpr std::uint32_t MIM_BACKGROUND = 2;
constexpr std::uint32_t MIM_APPLYTOSUBMENUS = 0x80000000;
constexpr std::uint32_t MIIM_BITMAP = 0x80;
constexpr std::size_t kBrushAt = 16;  // MENUINFO.hbrBack

std::int64_t user32(const char* cFunction, std::vector<os::NativeValue>& arguments) {
    os::NativeCall call = os::callNative("User32.dll", cFunction, arguments);
    const auto* answer = std::get_if<std::int64_t>(&call.result);
    return call.called && answer ? *answer : 0;
}

std::string record(std::size_t nSize, std::uint32_t nMask) {
    std::string bytes(nSize, '\0');
    kit::WriteInt32(bytes, 0, static_cast<std::int64_t>(nSize));
    kit::WriteInt32(bytes, 4, nMask);
    return bytes;
}

}  // namespace

void SETCOLORMENUBAR(kit::Handle hWnd, kit::HGdi hMenu, kit::Colour nColor, bool lSubmenus,
                     const std::string& cBitmap) {
    kit::HGdi hBitmap = 0;
    if (!cBitmap.empty()) {
        // The bitmap is tried as a file first, then as a resource of the program.
        hBitmap = kit::LoadImage(cBitmap, kit::IMAGE_BITMAP, 0, 0,
                                 kit::LR_LOADFROMFILE | kit::LR_LOADTRANSPARENT | kit::LR_LOADMAP3DCOLORS);
        if (!hBitmap)
            hBitmap = kit::LoadImage(cBitmap, kit::IMAGE_BITMAP, 0, 0,
                                     kit::LR_LOADTRANSPARENT | kit::LR_LOADMAP3DCOLORS);
    }
    std::string info = record(kMenuInfoSize, MIM_BACKGROUND | (lSubmenus ? MIM_APPLYTOSUBMENUS : 0u));
    // The brush handle is written at the hbrBack offset: a pattern brush from the bitmap when one
    // loaded, else a solid brush of nColor.
    kit::WriteInt32(info, kBrushAt,
                    hBitmap ? kit::CreatePatternBrush(hBitmap) : kit::CreateSolidBrush(nColor));
    std::vector<os::NativeValue> set{std::int64_t(hMenu), info};
    user32("SetMenuInfo", set);
    std::vector<os::NativeValue> draw{std::int64_t(hWnd)};
    user32("DrawMenuBar", draw);
}

void RESETMENUMETRICS(kit::HGdi hMenu) {
    std::vector<os::NativeValue> count{std::int64_t(hMenu)};
    // A failed count gives 0, so position starts at -1 and the loop does not run.
    for (std::int64_t position = user32("GetMenuItemCount", count) - 1; position >= 0; --position) {
        // The third argument asks for the item by position. The record's mask asks only for the
        // bitmap setting.
        std::vector<os::NativeValue> item{std::int64_t(hMenu), position, std::int64_t(1),
                                          record(kMenuItemInfoSize, MIIM_BITMAP)};
        // The item is written only when it could be read, and it gets back exactly the record that
        // was read.
        if (user32("GetMenuItemInfoA", item)) user32("SetMenuItemInfoA", item);
    }
}

}  // namespace kx::ui

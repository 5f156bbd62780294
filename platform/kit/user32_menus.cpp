/*
 * Registers the "User32" menu functions as native functions. They read their arguments as numbers
 * and byte records, resolve handles to the kit's menus and windows, and answer 1 on success and 0
 * on failure. sizedRecord checks each record against its declared size before any field is read or
 * written. The info functions then read the mask at byte 4 and act only on the bits named here.
 */
#include "platform/kit/user32_menus.h"

#include <string>

#include "platform/kit/gdi_objects.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/native_records.h"
#include "platform/kit/window.h"
#include "platform/os/native_calls.h"

namespace kx::kit {
namespace {

using os::NativeValue;
using Arguments = std::span<NativeValue>;

constexpr std::size_t kMenuInfoSize = 28;
constexpr std::size_t kMenuItemInfoOldSize = 44;  // without hbmpItem
constexpr std::size_t kMenuItemInfoSize = 48;
constexpr std::uint32_t MIM_BACKGROUND = 0x2;
constexpr std::uint32_t MIM_APPLYTOSUBMENUS = 0x80000000;
constexpr std::uint32_t MIIM_BITMAP = 0x80;
constexpr std::size_t kBrushAt = 16;       // MENUINFO.hbrBack
constexpr std::size_t kItemBitmapAt = 44;  // MENUITEMINFO.hbmpItem

NativeValue number(std::int64_t value) {
    return NativeValue(value);
}

// A handle that names no menu gives null, which each caller treats as failure.
std::shared_ptr<TMenu> menuArgument(Arguments a, std::size_t index) {
    return GdiObjectAs<TMenu>(static_cast<GdiHandle>(os::numberArgument(a, index)), GdiKind::Menu);
}

TWindow* windowArgument(Arguments a, std::size_t index) {
    return WindowFromHandle(static_cast<Handle>(os::numberArgument(a, index)));
}

// A record whose first four bytes give its size, which must be one of the sizes allowed.
std::string* sizedRecord(Arguments a, std::size_t index, std::size_t size, std::size_t otherSize = 0) {
    // At least four bytes must exist to read the size. The declared size must be an allowed one
    // and the buffer must hold that much, so a 48-byte buffer that declares 44 passes as the old
    // record.
    std::string* bytes = NativeRecord(a, index, 4);
    if (!bytes) return nullptr;
    auto declared = static_cast<std::size_t>(ReadInt32(*bytes, 0));
    if ((declared != size && declared != otherSize) || bytes->size() < declared) return nullptr;
    return bytes;
}

// With lSubMenus set, every sub-menu below gets the brush too. Each menu is marked changed after
// its sub-menus.
void setBackground(TMenu& menu, GdiHandle hBrush, std::shared_ptr<TBrush> brush, bool lSubMenus) {
    menu.hBrushBack = hBrush;
    menu.oBrush = brush;
    if (lSubMenus)
        for (auto& item : menu.aItems)
            if (item->oSubMenu) setBackground(*item->oSubMenu, hBrush, brush, true);
    menu.Changed();
}

// The item by position in the menu, or by command id anywhere below it.
TMenuItem* itemArgument(TMenu& menu, Arguments a, std::size_t itemAt, std::size_t byPositionAt) {
    std::int64_t item = os::numberArgument(a, itemAt);
    // Zero in the by-position argument makes the number a command id, searched below the menu.
    // Otherwise it is a position checked against the item count, so -1, or a position equal to the
    // count, gives null.
    if (os::numberArgument(a, byPositionAt) == 0) return menu.GetMenuItem(static_cast<int>(item));
    if (item < 0 || item >= static_cast<std::int64_t>(menu.aItems.size())) return nullptr;
    return menu.aItems[static_cast<std::size_t>(item)].get();
}

NativeValue getMenuInfo(Arguments a) {
    auto menu = menuArgument(a, 0);
    std::string* info = sizedRecord(a, 1, kMenuInfoSize);
    if (!menu || !info) return number(0);
    // Only the background is answered; other mask bits leave the record as it was.
    if (static_cast<std::uint32_t>(ReadInt32(*info, 4)) & MIM_BACKGROUND)
        WriteInt32(*info, kBrushAt, menu->hBrushBack);
    return number(1);
}

NativeValue setMenuInfo(Arguments a) {
    auto menu = menuArgument(a, 0);
    std::string* info = sizedRecord(a, 1, kMenuInfoSize);
    if (!menu || !info) return number(0);
    auto mask = static_cast<std::uint32_t>(ReadInt32(*info, 4));
    if (mask & MIM_BACKGROUND) {
        // The brush object is looked up from the handle, while hBrushBack keeps the handle as
        // given.
        auto hBrush = static_cast<GdiHandle>(ReadInt32(*info, kBrushAt));
        setBackground(*menu, hBrush, GdiObjectAs<TBrush>(hBrush, GdiKind::Brush),
                      (mask & MIM_APPLYTOSUBMENUS) != 0);
    }
    return number(1);
}

NativeValue getMenuItemInfo(Arguments a) {
    auto menu = menuArgument(a, 0);
    std::string* info = sizedRecord(a, 3, kMenuItemInfoOldSize, kMenuItemInfoSize);
    TMenuItem* item = menu && info ? itemArgument(*menu, a, 1, 2) : nullptr;
    if (!item) return number(0);
    // The bitmap field exists only in the 48-byte record. A 44-byte record with MIIM_BITMAP is
    // accepted and left unchanged.
    bool withBitmap = static_cast<std::size_t>(ReadInt32(*info, 0)) == kMenuItemInfoSize;
    if ((static_cast<std::uint32_t>(ReadInt32(*info, 4)) & MIIM_BITMAP) && withBitmap) {
        // The same handle each time while it lasts.
        if (item->hBitmap && BitmapOf(item->hBmpHandle) != item->hBitmap)
            item->hBmpHandle = BitmapHandle(item->hBitmap);
        WriteInt32(*info, kItemBitmapAt, item->hBitmap ? item->hBmpHandle : 0);
    }
    return number(1);
}

NativeValue setMenuItemInfo(Arguments a) {
    auto menu = menuArgument(a, 0);
    std::string* info = sizedRecord(a, 3, kMenuItemInfoOldSize, kMenuItemInfoSize);
    TMenuItem* item = menu && info ? itemArgument(*menu, a, 1, 2) : nullptr;
    if (!item) return number(0);
    bool withBitmap = static_cast<std::size_t>(ReadInt32(*info, 0)) == kMenuItemInfoSize;
    if ((static_cast<std::uint32_t>(ReadInt32(*info, 4)) & MIIM_BITMAP) && withBitmap) {
        auto handle = static_cast<GdiHandle>(ReadInt32(*info, kItemBitmapAt));
        // A handle that names no bitmap clears the item's bitmap and stores 0 as its handle.
        item->hBitmap = BitmapOf(handle);
        item->hBmpHandle = item->hBitmap ? handle : 0;
    }
    // The item is measured again with the menu.
    menu->Changed();
    return number(1);
}

}  // namespace

void RegisterUser32MenuFunctions() {
    auto add = [](const char* name, os::NativeFunction function) {
        os::registerNativeFunction("User32", name, std::move(function));
    };
    add("GetMenu", [](Arguments a) {
        TWindow* window = windowArgument(a, 0);
        // A window without a menu, or an unknown window, answers 0.
        return number(window && window->oMenu ? window->oMenu->hMenu : 0);
    });
    add("SetMenu", [](Arguments a) {
        TWindow* window = windowArgument(a, 0);
        auto menu = menuArgument(a, 1);
        // A handle of 0 passes a null menu and so takes the window's menu away. A non-zero handle
        // that names no menu fails.
        if (!window || (!menu && os::numberArgument(a, 1) != 0)) return number(0);
        window->SetMenu(menu);
        return number(1);
    });
    add("DrawMenuBar", [](Arguments a) {
        TWindow* window = windowArgument(a, 0);
        if (!window || !window->oMenu) return number(0);
        window->oMenu->DrawMenuBar();
        return number(1);
    });
    add("GetMenuItemCount", [](Arguments a) {
        auto menu = menuArgument(a, 0);
        // An unknown handle answers -1, since 0 is a valid count of an empty menu.
        return number(menu ? static_cast<std::int64_t>(menu->aItems.size()) : -1);
    });
    add("GetMenuInfo", getMenuInfo);
    add("SetMenuInfo", setMenuInfo);
    add("GetMenuItemInfoA", getMenuItemInfo);
    add("SetMenuItemInfoA", setMenuItemInfo);
}

}  // namespace kx::kit

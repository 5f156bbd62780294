#pragma once
// 32-bit handles for the kit's GDI objects (menus, brushes, bitmaps, ...), as Windows hands them to programs
// that call its functions by name. A handle names one object of one kind; a deleted handle is never given
// out again, so a caller that still holds it gets nothing instead of another object.

#include <cstdint>
#include <memory>

namespace kx::kit {

using GdiHandle = std::uint32_t;

enum class GdiKind { Menu, Brush, Bitmap, Font, DC, ImageList };

// The table keeps the object alive until the handle is deleted; a kit object that has a life of its own (a
// menu held by its window) is registered without that (lKeepAlive false) and deletes its handle itself.
GdiHandle AddGdiObject(GdiKind eKind, const std::shared_ptr<void>& object, bool lKeepAlive = true);
// The object of that kind behind the handle; nullptr for an unknown or deleted handle or another kind.
std::shared_ptr<void> GdiObject(GdiHandle handle, GdiKind eKind);
template <class T>
std::shared_ptr<T> GdiObjectAs(GdiHandle handle, GdiKind eKind) {
    return std::static_pointer_cast<T>(GdiObject(handle, eKind));
}
// DeleteObject: false for an unknown handle.
bool DeleteGdiObject(GdiHandle handle);

}  // namespace kx::kit

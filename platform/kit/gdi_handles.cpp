#include "platform/kit/gdi_handles.h"

#include <map>

namespace kx::kit {
namespace {

struct Entry {
    GdiKind eKind;
    std::shared_ptr<void> kept;
    std::weak_ptr<void> object;
};

// Window handles are a block's base (a multiple of 4) plus 4 times a slot; these are 2 past a multiple of 4,
// so that neither is ever taken for the other.
constexpr GdiHandle kFirstGdiHandle = 0x40000002;

struct Table {
    std::map<GdiHandle, Entry> live;
    GdiHandle next = kFirstGdiHandle;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

GdiHandle AddGdiObject(GdiKind eKind, const std::shared_ptr<void>& object, bool lKeepAlive) {
    Table& t = table();
    GdiHandle handle = t.next;
    t.next += 4;
    t.live[handle] = {eKind, lKeepAlive ? object : nullptr, object};
    return handle;
}

std::shared_ptr<void> GdiObject(GdiHandle handle, GdiKind eKind) {
    auto found = table().live.find(handle);
    if (found == table().live.end() || found->second.eKind != eKind) return nullptr;
    return found->second.object.lock();
}

bool DeleteGdiObject(GdiHandle handle) {
    return table().live.erase(handle) > 0;
}

}  // namespace kx::kit

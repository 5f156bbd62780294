/*
 * Shows the wait cursor for the object's lifetime. The destructor sets no cursor, which restores
 * the default. The hourglass shape is made once and shared.
 */
#include "tables/busy_cursor.h"

#include "platform/kit/backend.h"
#include "platform/kit/icon.h"

namespace kx::tables {

BusyCursor::BusyCursor() {
    static const std::shared_ptr<kit::TCursor> hourglass = kit::TCursor::Shape(kit::CursorShape::Wait);
    kit::CurrentBackend().SetCursor(hourglass.get());
}

BusyCursor::~BusyCursor() {
    kit::CurrentBackend().SetCursor(nullptr);
}

}  // namespace kx::tables

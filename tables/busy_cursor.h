#pragma once
// The hourglass while a long table operation runs (opening a view, building a tag); the default cursor
// again when it ends, however it ends.

namespace kx::tables {

class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kx::tables

#pragma once
// Where the record, file and header locks of a table lie (see the README's table).

#include <cstdint>

#include "platform/db/table_layout.h"

namespace kx::db {

struct LockRange {
    std::uint64_t offset;
    std::uint64_t length;
};

class LockLayout {
  public:
    explicit LockLayout(const TableLayout& layout)
        : withIndex_((layout.tableFlags & kFlagProductionIndex) != 0),
          headerLength_(layout.headerLength),
          recordLength_(layout.recordLength) {}

    LockRange header() const { return {withIndex_ ? 0x7FFFFFFEu : 0x40000000u, 1}; }
    LockRange record(std::uint32_t recno) const {
        if (withIndex_) return {0x7FFFFFFEu - std::uint64_t(recno), 1};
        return {0x40000000u + headerLength_ + std::uint64_t(recno - 1) * recordLength_, 1};
    }
    LockRange file() const {
        return withIndex_ ? LockRange{0x77FFFFFF, 0x07FFFFFF} : LockRange{0x40000001, 0x3FFFFFFD};
    }
    // Whether record recno has a lock byte inside the file lock's range.
    bool lockable(std::uint32_t recno) const {
        LockRange whole = file(), one = record(recno);
        return recno >= 1 && one.offset >= whole.offset && one.offset < whole.offset + whole.length;
    }

  private:
    bool withIndex_;
    std::uint64_t headerLength_;
    std::uint64_t recordLength_;
};

}  // namespace kx::db

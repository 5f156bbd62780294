#pragma once
// A byte-range lock on an open file, taken without waiting and released when the scope ends (on every way
// out) unless kept: a lock that outlives the scope is handed over with keep().

#include "platform/db/lock_layout.h"
#include "platform/os/file.h"

namespace kx::db {

class ScopedLock {
  public:
    ScopedLock(os::File& file, LockRange range, os::LockKind kind)
        : file_(file),
          range_(range),
          held_(file.lock(range.offset, range.length, kind) == os::WinError::None) {}
    ~ScopedLock() {
        if (held_) file_.unlock(range_.offset, range_.length);
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    bool held() const { return held_; }
    // The lock stays taken after the scope; its owner releases it.
    void keep() { held_ = false; }

  private:
    os::File& file_;
    LockRange range_;
    bool held_;
};

}  // namespace kx::db

#pragma once
// What the row-deletion dialog needs of a browse: the alias it shows, its key field and the bounds of its
// scope, and a way to follow the table after a row went away. The browses of the window library implement
// it; an object of the run time answering the same messages is taken through ObjectBrowse.

#include <string>

#include "platform/rt/value.h"

namespace kx::tables {

class ScopedBrowse {
  public:
    virtual ~ScopedBrowse() = default;
    virtual std::string cAlias() = 0;
    // The key field the scope applies to; empty when the browse has none.
    virtual std::string cField() = 0;
    // The lower and upper bounds of the scope; nothing when unbounded.
    virtual rt::Value uValue1() = 0;
    virtual rt::Value uValue2() = 0;
    // Re-synchronises the browse with its table's position.
    virtual void BugUp() = 0;
    // Repaints every row.
    virtual void Refresh() = 0;
};

// A run-time object (a browse of stored code) behind the interface: each member is a message to it.
class ObjectBrowse : public ScopedBrowse {
  public:
    explicit ObjectBrowse(rt::Value oBrw) : oBrw_(std::move(oBrw)) {}
    std::string cAlias() override;
    std::string cField() override;
    rt::Value uValue1() override;
    rt::Value uValue2() override;
    void BugUp() override;
    void Refresh() override;

  private:
    rt::Value oBrw_;
};

}  // namespace kx::tables

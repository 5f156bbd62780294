#pragma once
// TWBrowseEx: a list browse over a table that can be limited to a range of keys (SetFilter) and counts the
// rows of that range cheaply: exactly while they fit on the screen and lie among the first 999 records,
// else as "very long" (kHugeLen). Painting does not count at all while no range is set. Scope() lets the
// row-deletion dialog follow the browse.

#include <memory>
#include <string>

#include "platform/kit/controls/wbrowse.h"
#include "tables/scoped_browse.h"

namespace kx::ui {

class TWBrowseEx : public kit::TWBrowse {
  public:
    TWBrowseEx();

    std::string ClassName() const override { return "TWBROWSEEX"; }
    void Paint() override;
    bool HasRows() override;
    // The rows of the range: the exact count, 0, or kHugeLen.
    std::int64_t nCuenta();
    // Limits the rows to keys of cField from uValue1 to uValue2 (default uValue1); no uValue1: every row.
    void SetFilter(const std::string& cNewField, rt::Value uNewValue1 = {},
                   std::optional<rt::Value> uNewValue2 = std::nullopt);
    // Whether a range is set (and its key agrees with the index's type).
    bool HasRange() const { return !cField.empty() && !uValue1.isNil(); }
    // The browse as the row-deletion dialog sees it.
    tables::ScopedBrowse& Scope() { return *scope_; }

  private:
    // Whether the current record passes the range test (true without a range).
    bool inRange();
    std::int64_t skipInRange(std::int64_t nRows);
    void goBottomInRange();
    rt::Value seekable(const rt::Value& uKey);
    bool typesAgree_ = true;
    std::unique_ptr<tables::ScopedBrowse> scope_;
};

}  // namespace kx::ui

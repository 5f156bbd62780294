#pragma once
// A quiet, shared view of a user's layout tables in their index order (a table that does not open is not
// reported); the work area current before is current again when it closes.

#include <string>

#include "looks/layout_tables.h"

namespace kx::looks {

class LayoutView {
  public:
    enum class Tables { Windows, Lists, Both };
    LayoutView(const LayoutFiles& files, Tables which);
    ~LayoutView();
    LayoutView(const LayoutView&) = delete;
    LayoutView& operator=(const LayoutView&) = delete;

    bool opened() const { return nView_ != 0; }
    const std::string& cWindowsAlias() const { return windows_; }
    const std::string& cListsAlias() const { return lists_; }

  private:
    int nView_ = 0;
    int previousArea_ = 0;
    std::string windows_;
    std::string lists_;
};

}  // namespace kx::looks

#pragma once
// A list of the agenda or the planner as the record deletion sees it: its table's alias and the list's own
// scope, position and repaint.

#include <string>

#include "platform/kit/controls/wbrowse.h"
#include "tables/scoped_browse.h"

namespace kx::agenda {

class ListScope : public tables::ScopedBrowse {
  public:
    ListScope(kit::TWBrowse& oBrw, std::string cAlias) : oBrw_(oBrw), cAlias_(std::move(cAlias)) {}
    std::string cAlias() override { return cAlias_; }
    std::string cField() override { return oBrw_.cField; }
    rt::Value uValue1() override { return oBrw_.uValue1; }
    rt::Value uValue2() override { return oBrw_.uValue2; }
    void BugUp() override { oBrw_.BugUp(); }
    void Refresh() override { oBrw_.Refresh(); }

  private:
    kit::TWBrowse& oBrw_;
    std::string cAlias_;
};

}  // namespace kx::agenda

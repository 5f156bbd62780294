#pragma once
// TRGroup: rows that share the value of an expression. A change of the value closes the group (its footer
// with its totals) and opens the next one (its header); a group may eject the page when it closes.

#include <vector>

#include "platform/rt/value.h"

namespace kx::print {

class TReport;

class TRGroup {
  public:
    TRGroup(rt::Value bGroup, rt::Value bHeader, rt::Value bFooter, TReport& oReport, bool lEject = false);

    rt::Value bGroup;   // the expression whose change starts a new group
    rt::Value bHeader;  // the header text (no block: no header line)
    rt::Value bFooter;  // the footer text (no block: the totals alone, if any)
    rt::Value bHeadFont;
    rt::Value bFootFont;
    bool lEject;

    rt::Value cValue;               // the group's value now
    int nCounter = 0;               // rows printed in the group
    std::vector<rt::Value> aTotal;  // one per column
    int nHeaderHeight = 0;
    int nFooterHeight = 0;

    void Stabilize();
    // Takes the value of the current row as the group's and empties its totals.
    void Reset();
    bool Changed() const;
    void Add(std::size_t nColumn, const rt::Value& value);
    void SayHeader(int nRow);
    void SayFooter(int nRow);
    bool HasHeader() const { return bHeader.isBlock(); }

  private:
    TReport& report_;
};

}  // namespace kx::print

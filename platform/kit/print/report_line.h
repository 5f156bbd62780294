#pragma once
// TRLine: a report's title, header or footer: one or more text lines, each from a block, with a font
// number per line and an alignment across the report's width.

#include <vector>

#include "platform/rt/value.h"

namespace kx::print {

class TReport;

// Alignment codes of lines and columns.
inline constexpr int RPT_LEFT = 1;
inline constexpr int RPT_RIGHT = 2;
inline constexpr int RPT_CENTER = 3;

class TRLine {
  public:
    TRLine(std::vector<rt::Value> aLine, TReport& oReport, int nPad = RPT_CENTER,
           std::vector<rt::Value> aFont = {});

    std::vector<rt::Value> aLine;  // blocks answering the texts
    std::vector<rt::Value> aFont;  // blocks answering each line's font number (none: the standard font)
    int nPad;
    int nHeight = 0;  // all lines, pixels
    int nWidth = 0;   // the widest line as laid out
    int nRow = 0;     // where it is printed on each page
    int nCol = 0;

    // Heights and the widest text, with the device's metrics.
    void Stabilize();
    // Prints the lines from nRow down, aligned inside the report's width.
    void Say(int nAtRow);
    bool Empty() const;

  private:
    int fontOf(std::size_t line) const;
    TReport& report_;
};

}  // namespace kx::print

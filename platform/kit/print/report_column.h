#pragma once
// TRColumn: one column of a report: title lines and data lines (blocks), its width in characters of the
// report's pattern or taken from what it shows, an explicit position or the one after the column before, a
// picture, an alignment, a font number per row (a block evaluated on each row), a total with an expression of
// its own, a shaded background and grid lines.

#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::print {

class TReport;

class TRColumn {
  public:
    TRColumn(std::vector<rt::Value> aTitle, std::vector<rt::Value> aData, TReport& oReport, int nSize = 0,
             std::string cPicture = {}, int nPad = 0, bool lTotal = false);

    std::vector<rt::Value> aTitle;
    std::vector<rt::Value> aData;
    int nSize;             // width in characters of the pattern; 0: as wide as the widest title or datum
    std::string cPicture;  // Transform picture of the data
    int nPad;              // RPT_LEFT, RPT_RIGHT, RPT_CENTER; 0: numbers right, the rest left
    bool lTotal;
    rt::Value bTotalExpr;  // what the total adds (no block: the first data line's value)
    rt::Value bDataFont;   // font number per row (no block: the standard font)
    rt::Value bTitleFont;  // font number of the titles (no block: the standard font)
    rt::Value bTotalFont;  // font number of the totals (no block: the data font)
    bool lShadow = false;
    bool lGrid = false;
    int nCol = 0;  // explicit position in pixels; 0: after the column before

    // Laid out by Stabilize.
    int nWidth = 0;
    int nPos = 0;
    int nTitleHeight = 0;  // the tallest title line
    int nDataHeight = 0;   // the tallest data line
    rt::Value nTotal;      // grand total

    void Stabilize();
    void SayTitle(int nRow, std::size_t nLine);
    void SayData(int nRow, std::size_t nLine);
    void SayTotal(int nRow, const rt::Value& total);
    // The value the total adds for the current row.
    rt::Value TotalValue() const;

  private:
    int pad(const rt::Value& value) const;
    int dataFont() const;
    TReport& report_;
};

}  // namespace kx::print

#pragma once
// The host's line engine: a listing made of fixed-width text lines in "Courier New" (10 characters an inch,
// 17 when compressed, 6 lines an inch) on a landscape sheet. SELLISTAR drives it: it calls the caller's line
// action with an event and the print row and column (by reference): 17 before the first row, 1 at the top of
// the first page, 4 at the top of each further page, 2 for each row of the current work area and 5 for its
// last row (the row then advances by one and the work area moves on), 3 after the last. The action prints
// through IMPCAB (the page header), COMPRESSED and LINEALISTADO.

#include <string>
#include <vector>

#include "platform/kit/colour.h"
#include "platform/rt/value.h"

namespace kx::host {

// bLine receives (nEvent, @nRow, @nCol). cAlias, when given, is made the current work area; lAsk asks for the
// destination (else the process's printer).
void SELLISTAR(const rt::Value& bLine, const std::string& cTitle, const std::string& cAlias, bool lAsk);
// The page header from nRow: the title with the page number, then the subtitle; nRow ends on the next line.
void IMPCAB(int& nRow, int& nCol, const std::string& cTitle, const std::string& cSubtitle);
// The following lines are printed at 17 characters an inch (IMPCAB goes back to 10).
void COMPRESSED();

struct ListingColumn {
    std::string cTitle;
    int nWidth = 0;
    int nAlign = 1;  // 1 left, 2 right, 3 centred
};
// One line at nRow: kind 1 the titles, 2 a rule under each column, 3 the values, each cut to its column's
// width and aligned in it, columns a blank apart, from nLeft characters in. lLast closes the listing with a
// rule on the next line.
void LINEALISTADO(int nKind, const std::vector<ListingColumn>& aColumns,
                  const std::vector<rt::Value>& aValues, int nLeft, int nRow, bool lLast, kit::Colour nColor);

// The alignment a caller's value names: numbers 1, 2, 3; texts by their first letter (L/I left, R/D right,
// C centred).
int AlignmentOf(const rt::Value& value);

}  // namespace kx::host

#pragma once
// Deleting the current row after the user confirmed it in dialog 20013 (20014 on a touch screen), then
// standing on a row the browse may show: the next one, else the previous one, else the top or, in a scoped
// browse, the lower bound of the scope.

#include "tables/scoped_browse.h"

namespace kx::tables {

// True when the user confirmed. Without a browse the row is the current area's and nothing is scoped.
bool LDELRECORD(ScopedBrowse* oBrw = nullptr, bool lDelete = true);

}  // namespace kx::tables

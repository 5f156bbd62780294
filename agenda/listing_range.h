#pragma once
// The agenda's printed listing: the host's report runner over "AGENDA1", and the range dialog (20004) that
// the listing opens to ask for its order and range.

#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {
class TSay;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

void IMPFICHA(kit::TWBrowse& oBrw, int nView);
// {false} when cancelled, else MAKERETURN's answer.
rt::Value INIAGENDA(int nParentView);
// The labels and the range of the listing order: the first and last value of its field.
void CAMBIARGETS(const std::vector<kit::TSay*>& aSays, std::vector<rt::Value>& aGets, int nParentView);
// {true, aRanges, aOrders} for the range {from, to} and the order.
rt::Value MAKERETURN(const std::vector<rt::Value>& aRange, int nOrder);

}  // namespace kx::agenda

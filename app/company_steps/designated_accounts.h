#pragma once
// The company's special accounts (TCta.dbf) as the journal steps read them.

#include <string_view>

#include "platform/rt/value.h"

namespace kx::app {

// The CUENTA values of the company's TCta.dbf from the top of order 1, as many as the table has records
// (deleted ones counted, so reads past the last row give blank values); an empty array when it does not open.
rt::Value ACARGACTASESPECIALES(std::string_view cAlias);

}  // namespace kx::app

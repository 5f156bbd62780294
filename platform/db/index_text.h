#pragma once
// A work area's index tags as canonical text: per index file its tags in order, each with its key and FOR
// texts, flags, key type and length, and every key in stored order with its record number. dbfdump prints it.

#include <ostream>

#include "platform/db/work_area.h"

namespace kx::db {

void printIndexes(WorkArea& area, std::ostream& out);

}  // namespace kx::db

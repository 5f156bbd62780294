#pragma once
// A row's stored condition (a catalogue's VISIBLE, the dictionary's PRODUCTOS): the row is shown when the
// field is empty or, compiled and evaluated, gives true. One that does not compile or does not answer a
// logical hides the row and is said on standard error with the row's code.

#include <string_view>

namespace kx::db {
class WorkArea;
}

namespace kx::menus {

bool ConditionShows(db::WorkArea& area, std::string_view cField, std::string_view cCodeField);

}  // namespace kx::menus

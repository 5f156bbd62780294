/*
 * Holds the installed Tables, swapped by installTables, and numbers each Area from a counter that
 * only grows, the first being 1.
 */
#include "platform/expr/tables.h"

namespace kx::expr {
namespace {
Tables* installed = nullptr;
std::uint64_t lastSerial = 0;
}  // namespace

Area::Area() : serial_(++lastSerial) {}

Tables* installTables(Tables* tables) {
    Tables* previous = installed;
    installed = tables;
    return previous;
}

Tables* installedTables() {
    return installed;
}

}  // namespace kx::expr

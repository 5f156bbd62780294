#pragma once
// Index tags over the live rows of a table: every tag the library builds leaves deleted rows out.

#include <string_view>

namespace kx::tables {

// Builds the tag cTag over the key expression cKeyExpr (compiled at run time) in the production index of
// the current area, for the rows that are not deleted; unique keys when lUnique. cAlias is accepted and not
// used. False when the engine refused it (the error went to the error handler).
bool LIB_INDEXDATA(std::string_view cTag, std::string_view cAlias, std::string_view cKeyExpr,
                   bool lUnique = false);

}  // namespace kx::tables

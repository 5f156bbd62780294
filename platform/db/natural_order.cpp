/*
 * Refuses any seek in natural order with a no-order EngineError.
 */
#include "platform/db/natural_order.h"

#include "platform/db/engine_error.h"

namespace kx::db {

SeekResult NaturalOrder::seek(const Key&, SeekMatch, bool) {
    throw EngineError(GenCode::NoOrder, "a seek needs a controlling index order");
}

}  // namespace kx::db

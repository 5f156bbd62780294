/*
 * Builds one filtered index tag while a busy cursor is shown.
 */
#include "tables/index_tags.h"

#include "platform/db/engine.h"
#include "tables/busy_cursor.h"

namespace kx::tables {

bool LIB_INDEXDATA(std::string_view cTag, std::string_view, std::string_view cKeyExpr, bool lUnique) {
    BusyCursor busy;
    // The busy cursor lives until the tag is built; the deleted-row filter is fixed whatever the
    // caller passes.
    return db::createTag(cTag, cKeyExpr, ".NOT. DELETED()", lUnique);
}

}  // namespace kx::tables

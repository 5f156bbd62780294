/*
 * Makes cAlias the current area, then has LNETQSTLOCK lock its row, asking in CP1252 whether to
 * retry while it is held.
 */
#include "agenda/row_locks.h"

#include "platform/db/engine.h"
#include "platform/rt/text.h"
#include "tables/locks.h"

namespace kx::agenda {

using namespace rt::literals;

bool LockAsking(const std::string& cAlias) {
    db::workspace().select(cAlias);
    return tables::LNETQSTLOCK(
        {"El registro está bloqueado por otro usuario."_cp, "¿Desea volver a intentarlo?"_cp});
}

}  // namespace kx::agenda

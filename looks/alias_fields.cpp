/*
 * Reads, writes and selects by alias through the workspace. fieldPos answers 0 for an absent
 * field, so each call answers nil or false and leaves the table untouched.
 */
#include "looks/alias_fields.h"

#include "platform/db/engine.h"

namespace kx::looks {

rt::Value FieldOf(std::string_view cAlias, std::string_view cField) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return {};
    const std::size_t position = db::fieldPos(*area, cField);
    return position ? db::fieldGet(*area, position) : rt::Value();
}

bool PutField(std::string_view cAlias, std::string_view cField, const rt::Value& value) {
    db::WorkArea* area = db::workspace().area(cAlias);
    // A nil value is refused before any lookup, so nothing is written.
    if (!area || value.isNil()) return false;
    const std::size_t position = db::fieldPos(*area, cField);
    return position && db::fieldPut(*area, position, value);
}

bool SelectAlias(std::string_view cAlias) {
    // An empty alias answers false without asking the workspace.
    return !cAlias.empty() && db::workspace().select(cAlias);
}

}  // namespace kx::looks

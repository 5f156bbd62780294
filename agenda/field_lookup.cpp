/*
 * Runs the agenda's field checks against open work areas. A private helper seeks a key in a named
 * area between a position snapshot and its restore. The duplicate-key and sub-account checks build
 * on that helper: the first shows a stop box when the key is found, the second when it is missing.
 * Reading a field by name and building the help text share no state with the checks.
 */
#include "agenda/field_lookup.h"

#include "agenda/agenda_session.h"
#include "platform/db/engine.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/records.h"

namespace kx::agenda {
namespace {

using namespace rt::literals;

constexpr const char* kRefusedTitle = " Valor no aceptado";

// Seeks uKey in the area's order nOrder (0: the order in force); the position and order are put back.
bool keyFound(const std::string& cAlias, const rt::Value& uKey, int nOrder) {
    // A missing area answers false before any snapshot is taken. The snapshot is taken before the
    // order changes, so restoring it also puts back the index that nOrder may have switched.
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    if (nOrder) db::setOrder(*area, rt::Value::integer(nOrder));
    const bool found = db::seek(*area, uKey, false);
    tables::GETSTATUS(cAlias, saved);
    return found;
}

}  // namespace

bool LEXISTE(const rt::Value& uKey, const std::string& cMsg) {
    db::WorkArea* area = db::workspace().currentArea();
    if (!area) return false;
    // Order 0 keeps the area's current order, so the duplicate check follows whatever index the
    // caller has selected.
    const bool found = keyFound(area->alias(), uKey, 0);
    if (found) tables::showStop(cMsg, kRefusedTitle);
    return found;
}

rt::Value UCAMPO(std::string_view cName) {
    db::WorkArea* area = db::workspace().currentArea();
    if (!area) return {};
    // fieldPos answers 0 for an unknown name, which yields an empty Value instead of a read at
    // position 0.
    const std::size_t position = db::fieldPos(*area, rt::upper(rt::alltrim(cName)));
    return position ? db::fieldGet(*area, position) : rt::Value();
}

bool LEXISTES(const std::string& cCode) {
    // Order 1 of the host area is searched with an exact seek, so a code that is only a prefix of
    // a stored one counts as missing.
    const bool found = keyFound(AliasOf(kSlotHost), rt::Value::string(cCode), 1);
    if (!found) tables::showStop("La subcuenta no existe", kRefusedTitle);
    return found;
}

std::string CHELPMSG(std::string_view cKind, bool lShort, bool lKey) {
    std::string cText = lShort ? "Búsqueda"_cp
                               : "Pulsar tecla (+) "_cp + (lKey ? "o hacer clic sobre la lupa " : "") +
                                     "para buscar códigos"_cp;
    // Any other kind adds nothing, so an unknown kind gets the bare message.
    if (cKind == "SUBCTA") cText += " por subcuenta";
    if (cKind == "TRABAJA") cText += " por trabajador";
    return cText;
}

}  // namespace kx::agenda

/*
 * Reads and rewrites the report rights kept in a catalogue's ACCESOS field, which holds a run of
 * two-character user codes. CACCESOLISTADO answers for one row and wraps its moves in ASETSTATUS
 * and GETSTATUS. AFILLACCESO calls it for each row to build a rights list of "2" and "0" entries.
 * LS_FILLACCESO takes such a list back and adds or removes one user's code in each row. It returns
 * the codes of the rows it could not write.
 */
#include "menus/report_rights.h"

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"
#include "tables/records.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

constexpr std::size_t kCodeWidth = 2;

// The position (0-based) of the user's chunk in a list of two-character codes, as the rows store them.
std::optional<std::size_t> chunkOf(const std::string& cList, std::string_view cUser) {
    const std::string user = NormalCode(cUser);
    // The loop only tests whole two-character chunks, so a trailing odd character is never
    // compared. The result is a character offset, not a chunk index. For example, with list "01A2"
    // and user " a2", the user becomes "A2": offset 0 holds "01", offset 2 matches, and the
    // function returns 2.
    for (std::size_t at = 0; at + 1 < cList.size(); at += kCodeWidth)
        if (NormalCode(cList.substr(at, kCodeWidth)) == user) return at;
    return std::nullopt;
}

bool everyReport(std::string_view cUser) {
    // The Supervisor, or any user when foundation::LLUMINA() is true, passes without the row being
    // read.
    return NormalCode(cUser) == "00" || foundation::LLUMINA();
}

std::string currentUser() {
    // CCODUSER is called only if it is registered. A missing function or a non-text answer gives
    // "".
    const Value code = foundation::callIfRegistered("CCODUSER", {}, Value::string(""));
    return code.isString() ? code.string() : std::string();
}

}  // namespace

std::string FieldText(db::WorkArea& area, std::string_view cField) {
    // fieldPos returns 0 for a missing field and otherwise a 1-based position.
    const std::size_t position = db::fieldPos(area, cField);
    const Value value = position ? db::fieldGet(area, position) : Value();
    return value.isString() ? value.string() : std::string();
}

std::string NormalCode(std::string_view cCode) {
    return rt::upper(rt::alltrim(cCode));
}

std::string WithoutBlanks(std::string_view cText) {
    std::string out(cText);
    std::erase(out, ' ');
    return out;
}

ReportRight* FindRight(RightsList& aRights, std::string_view cCode) {
    const std::string code = NormalCode(cCode);
    for (ReportRight& right : aRights)
        if (NormalCode(right.cCode) == code) return &right;
    return nullptr;
}

bool CatalogueReady(std::string_view cAlias, std::string_view cDbf) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    std::string missing;
    if (area->orderCount() < 2)
        missing = "los órdenes 1 y 2"_cp;
    else if (!area->orderNamed("CODIGO"))
        missing = "la etiqueta CODIGO"_cp;
    if (missing.empty()) return true;
    tables::showStop(
        "El índice del fichero de listados "_cp + std::string(cDbf) + " no tiene " + missing + ".",
        "Atención"_cp);
    return false;
}

bool CACCESOLISTADO(std::string_view cAlias, const ListingRightsQuery& query) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    const std::string user = query.lOtherUser ? query.cUserCode : currentUser();
    const tables::PositionSnapshot position = tables::ASETSTATUS(cAlias);
    // The current row's CODIGO is read here, before the order change and the optional seek move
    // the table.
    const std::string code = query.cCode.value_or(FieldText(*area, "CODIGO"));
    bool allowed = everyReport(user);
    if (!allowed) {
        // The rows are looked up in order 2. Without lSeek the row the caller stands on is judged.
        // Reaching end of file means denied.
        db::setOrder(*area, Value::integer(2));
        if (query.lSeek) db::seek(*area, Value::string(rt::upper(code)), false);
        // Blanks are removed before matching so that a space in the stored text cannot shift the
        // two-character chunks.
        allowed = !area->eof() && chunkOf(WithoutBlanks(FieldText(*area, "ACCESOS")), user).has_value();
    }
    tables::GETSTATUS(cAlias, position);
    return allowed;
}

RightsList AFILLACCESO(std::string_view cAlias, std::string_view cUserCode) {
    RightsList rights;
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return rights;
    db::setOrder(*area, Value::integer(2));
    // Each call runs without a seek, so it judges the loop's current row. Its status snapshot puts
    // the table back on that row before the skip.
    for (db::goTop(*area); !area->eof(); db::skip(*area)) {
        const bool allowed =
            CACCESOLISTADO(cAlias, {.lOtherUser = true, .cUserCode = std::string(cUserCode)});
        // Every row gets an entry, so a Supervisor list is all "2" entries.
        rights.push_back({std::string(rt::alltrim(FieldText(*area, "CODIGO"))), allowed ? "2" : "0"});
    }
    db::goTop(*area);
    return rights;
}

std::vector<std::string> LS_FILLACCESO(std::string_view cAlias, std::string_view cUserCode,
                                       const RightsList& aRights) {
    std::vector<std::string> left;
    db::WorkArea* area = db::workspace().area(cAlias);
    // LNETRECLOCK is called without an alias, so the catalogue has to be the selected area.
    if (!area || !db::workspace().select(cAlias)) return left;
    // This is a copy because FindRight needs a non-const list.
    RightsList rights = aRights;
    const std::size_t field = db::fieldPos(*area, "ACCESOS");
    if (!field) return left;
    // fieldPos is 1-based and field() is 0-based, hence the minus one.
    const std::size_t width = area->field(field - 1).length;
    const std::string user = NormalCode(cUserCode);
    db::setOrder(*area, Value::integer(2));
    for (db::goTop(*area); !area->eof(); db::skip(*area)) {
        const std::string code(rt::alltrim(FieldText(*area, "CODIGO")));
        std::string list = WithoutBlanks(FieldText(*area, "ACCESOS"));
        const ReportRight* right = FindRight(rights, code);
        const bool allowed = right && right->cAccess == "2";
        const std::optional<std::size_t> at = chunkOf(list, user);
        // A code missing from aRights counts as denied. For example, "0103" with user "03" denied
        // loses the chunk at offset 2 and becomes "01".
        if (!at && allowed) list += user;
        if (at && !allowed) list.erase(*at, kCodeWidth);
        // A list too long for the field leaves the row unchanged and reports its code. A failed
        // lock does the same.
        if (list.size() > width) {
            left.push_back(code);
            continue;
        }
        if (!tables::LNETRECLOCK()) {
            left.push_back(code);
            continue;
        }
        db::fieldPut(*area, field, Value::string(list));
        area->unlockRecord(area->recno());
    }
    db::goTop(*area);
    return left;
}

}  // namespace kx::menus

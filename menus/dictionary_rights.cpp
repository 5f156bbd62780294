/*
 * Reads and writes users' report access, kept in ACCESO1 + ACCESO2 as three-character entries: a
 * two-character user code followed by one access digit. CACCESOINFORME answers for one report and
 * one user. AFILLACCESO collects the edited user's access over every report. TI_FILLACCESO writes
 * a rights list back for that user. EditedInformesUser is shared state and must name the user
 * before either of the last two runs.
 */
#include "menus/dictionary_rights.h"

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"

namespace kx::menus {
namespace {

using rt::Value;

constexpr std::size_t kEntryWidth = 3;

std::string rightsText(db::WorkArea& area) {
    // Blanks are removed after the two fields are joined, so an entry split across the fields
    // reads as one.
    return WithoutBlanks(FieldText(area, "ACCESO1") + FieldText(area, "ACCESO2"));
}

// The position (0-based) of the user's entry.
std::optional<std::size_t> entryOf(const std::string& cText, std::string_view cUser) {
    const std::string user = NormalCode(cUser);
    // The scan steps by three and compares two characters. For example, with text "011052" and
    // user "05", the entry is found at offset 3 and its access is the '2' at offset 5.
    for (std::size_t at = 0; at + 1 < cText.size(); at += kEntryWidth)
        if (NormalCode(cText.substr(at, 2)) == user) return at;
    return std::nullopt;
}

std::string userOf(const InformeRightsQuery& query) {
    if (query.lEditedUser) return EditedInformesUser();
    const Value code = foundation::callIfRegistered("CCODUSER", {}, Value::string(""));
    return code.isString() ? code.string() : std::string();
}

}  // namespace

std::string& EditedInformesUser() {
    static std::string user;
    return user;
}

std::string CACCESOINFORME(std::string_view cAlias, const InformeRightsQuery& query) {
    const std::string user = userOf(query);
    // The Supervisor "00", and any user when LLUMINA() holds, get "2" without the table being
    // read.
    if (NormalCode(user) == "00" || foundation::LLUMINA()) return "2";
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return "0";
    // The seek uses the alias's current order and no soft seek. A miss reaches eof and gives "0".
    if (query.lSeek) db::seek(*area, Value::string(rt::upper(query.cCode.value_or(""))), false);
    if (area->eof()) return "0";
    const std::string text = rightsText(*area);
    const std::optional<std::size_t> at = entryOf(text, user);
    // An entry cut short with no access digit counts as "0".
    return at && *at + 2 < text.size() ? text.substr(*at + 2, 1) : "0";
}

RightsList AFILLACCESO(std::string_view cAlias) {
    RightsList rights;
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return rights;
    // Order 5 sets the order of the list. The table is rewound afterwards, so the caller finds it
    // at the top.
    db::setOrder(*area, Value::integer(5));
    for (db::goTop(*area); !area->eof(); db::skip(*area))
        rights.push_back({std::string(rt::alltrim(FieldText(*area, "INFORME"))),
                          CACCESOINFORME(cAlias, {.lEditedUser = true}), FieldText(*area, "CATEGORIA"),
                          FieldText(*area, "SUBCAT")});
    db::goTop(*area);
    return rights;
}

std::vector<std::string> TI_FILLACCESO(std::string_view cAlias, const RightsList& aRights) {
    std::vector<std::string> left;
    db::WorkArea* area = db::workspace().area(cAlias);
    // fieldPos is 1-based and gives 0 when the field is missing, so a missing field or an
    // unselectable alias returns an empty list.
    const std::size_t first = area ? db::fieldPos(*area, "ACCESO1") : 0;
    const std::size_t second = area ? db::fieldPos(*area, "ACCESO2") : 0;
    if (!first || !second || !db::workspace().select(cAlias)) return left;
    const std::size_t firstWidth = area->field(first - 1).length;
    // The combined width of both fields.
    const std::size_t room = firstWidth + area->field(second - 1).length;
    RightsList rights = aRights;
    const std::string user = NormalCode(EditedInformesUser());
    db::setOrder(*area, Value::integer(5));
    for (db::goTop(*area); !area->eof(); db::skip(*area)) {
        const std::string code(rt::alltrim(FieldText(*area, "INFORME")));
        std::string text = rightsText(*area);
        const ReportRight* right = FindRight(rights, code);
        // A report missing from aRights gets an explicit "0" entry for the user.
        const std::string entry = user + (right ? right->cAccess : "0");
        if (const auto at = entryOf(text, user)) {
            // The length is clamped, so a short trailing entry is replaced whole.
            text.replace(*at, std::min(kEntryWidth, text.size() - *at), entry);
        } else {
            text += entry;
        }
        // Never half an entry: a text that does not fit leaves the row as it was.
        if (text.size() > room - room % kEntryWidth || !tables::LNETRECLOCK()) {
            left.push_back(code);
            continue;
        }
        // The text is split at the first field's width, and the remainder goes to ACCESO2, which
        // is emptied when there is no remainder.
        db::fieldPut(*area, first, Value::string(text.substr(0, firstWidth)));
        db::fieldPut(*area, second, Value::string(text.size() > firstWidth ? text.substr(firstWidth) : ""));
        area->unlockRecord(area->recno());
    }
    db::goTop(*area);
    return left;
}

}  // namespace kx::menus

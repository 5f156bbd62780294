/*
 * Keeps track of the work areas a step opens so they close together. Also gives by-name field
 * access, row walks, seeks and appends, each run with the given area made current through
 * evaluateIn. StepTables records area numbers in opening order; the free functions take an area
 * but do not own it. companyFolder reads the company's COD through fieldValue and turns it into a
 * folder under the root.
 */
#include "app/company_steps/step_tables.h"

#include <algorithm>

#include "app/step_helpers.h"
#include "platform/db/engine.h"
#include "platform/rt/error.h"
#include "tables/table_open.h"

namespace kx::app {

// However the step leaves, every area it opened through this object is closed here.
StepTables::~StepTables() {
    closeAll();
}

db::WorkArea* StepTables::open(std::string_view cFile, std::string_view cAlias, double nSeconds, int nOrder,
                               bool lShared) {
    // Exclusive unless lShared; a new area is asked for on every open.
    tables::NetUseOptions options{.lExclusive = !lShared,
                                  .nSeconds = nSeconds,
                                  .cAlias = std::string(cAlias),
                                  .lNewArea = true,
                                  .nOrder = nOrder};
    if (!tables::LNETUSE(cFile, options)) return nullptr;
    // After LNETUSE succeeds, the area is read back as the workspace's current one; its number is
    // what close and closeAll later use.
    db::WorkArea* area = db::workspace().currentArea();
    areas_.push_back(area->number());
    return area;
}

void StepTables::close(db::WorkArea* area) {
    // An area this object did not open is left open.
    auto found = std::find(areas_.begin(), areas_.end(), area->number());
    if (found == areas_.end()) return;
    areas_.erase(found);
    db::workspace().close(area->number());
}

void StepTables::closeAll() {
    // Areas are closed last-opened first.
    while (!areas_.empty()) {
        db::workspace().close(areas_.back());
        areas_.pop_back();
    }
}

namespace {

std::size_t fieldPosition(db::WorkArea& area, std::string_view cName) {
    // The lookup runs inside the area, so cName is resolved against that area's table. Position 0
    // means the field is missing and raises error 1003.
    std::size_t position = db::workspace().evaluateIn(area.number(), [&] { return db::fieldPos(cName); });
    if (position == 0) rt::raise(rt::standardError(rt::GenCode::NoVariable, 1003, cName));
    return position;
}

}  // namespace

rt::Value fieldValue(db::WorkArea& area, std::string_view cName) {
    std::size_t position = fieldPosition(area, cName);
    if (position == 0) return {};
    return db::workspace().evaluateIn(area.number(), [&] { return db::fieldGet(position); });
}

void setFieldValue(db::WorkArea& area, std::string_view cName, const rt::Value& value) {
    std::size_t position = fieldPosition(area, cName);
    if (position == 0) return;
    db::workspace().evaluateIn(area.number(), [&] { return db::fieldPut(position, value); });
}

std::string trimmed(std::string_view text) {
    // Example: "  ab " gives first 2 and last 3, so substr(2, 2) is "ab"; text that is empty or
    // all blanks gives "".
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void forEachRow(db::WorkArea& area, const std::function<void()>& visit) {
    db::workspace().evaluateIn(area.number(), [&] {
        for (area.goTop(); !area.eof(); area.skip()) {
            // Deleted rows are stepped over but not visited.
            if (!area.deleted()) visit();
        }
    });
}

void forEachRowInFileOrder(db::WorkArea& area, const std::function<void()>& visit) {
    // Order 0 is the file's physical order; the controlling order is saved here and put back after
    // the walk.
    std::size_t controlling = area.orderNumber();
    area.setOrder(0);
    forEachRow(area, visit);
    area.setOrder(controlling);
}

bool seekIn(db::WorkArea& area, const rt::Value& key, bool lSoft) {
    return db::workspace().evaluateIn(area.number(), [&] { return db::seek(key, lSoft); });
}

bool onArea(db::WorkArea& area, std::string_view cOperation,
            const std::function<void(db::WorkArea&)>& action) {
    return db::workspace().evaluateIn(
        area.number(), [&] { return db::guarded(cOperation, area.alias(), [&] { action(area); }); });
}

bool appendRow(db::WorkArea& area) {
    return db::workspace().evaluateIn(area.number(), [] { return db::appendBlank(); });
}

bool rebuildIndexes(db::WorkArea& area) {
    return db::workspace().evaluateIn(area.number(), [] { return db::reindex(); });
}

void buildNewIndex(std::string_view cTable, std::string_view cAlias, std::initializer_list<TagSpec> tags) {
    CHECKUSE(cTable);
    // The table is closed when the function returns, after the tags are built.
    StepTables opened;
    if (!opened.open(cTable, cAlias)) return;
    for (const TagSpec& tag : tags)
        INDEXDATA(tag.cTag, cAlias, tag.cKey);
}

std::optional<std::string> companyFolder(std::string_view cRoot, std::string_view cAlias) {
    db::WorkArea* company = db::workspace().area(cAlias);
    if (!company) return std::nullopt;
    std::string cCode = trimmed(fieldValue(*company, "COD").text());
    // Example: COD " 07 " gives cRoot + "\Emp07\"; "..\x" or "C:" give nothing, as does an alias
    // that is not open.
    if (cCode.find_first_of("\\/:") != std::string::npos || cCode.find("..") != std::string::npos) {
        return std::nullopt;
    }
    return std::string(cRoot) + "\\Emp" + cCode + "\\";
}

}  // namespace kx::app

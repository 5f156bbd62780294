/*
 * Shared helpers that copy rows between tables, recreate tables and indexes, and read the company
 * row. Tables are opened exclusively through LNETUSE and closed again by their workspace number,
 * so no helper leaves an area of its own open. Work inside an open table runs through db::guarded,
 * so a failure reaches the error handler under that table's alias. LANADEREG and LANADEREGSINMETER
 * share appendRows and differ only in whether a meter text is passed.
 */
#include "app/step_helpers.h"

#include <optional>
#include <string>

#include "app/progress.h"
#include "app/step_table.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "platform/db/row_copier.h"
#include "platform/db/table_commands.h"
#include "platform/db/table_copy.h"
#include "platform/kit/message_loop.h"
#include "platform/os/file_functions.h"
#include "platform/rt/frames.h"
#include "tables/busy_cursor.h"
#include "tables/records.h"
#include "tables/table_open.h"
#include "tables/waits.h"

namespace kx::app {
namespace {

// Opens a table exclusively under an alias; the area's number, or nothing when it did not open.
std::optional<int> openExclusive(std::string_view cFile, std::string_view cAlias, double nSeconds) {
    // LNETUSE leaves the new area current on success, which is why the number is read from the
    // current area.
    if (!tables::LNETUSE(cFile, {.lExclusive = true, .nSeconds = nSeconds, .cAlias = std::string(cAlias)})) {
        return std::nullopt;
    }
    return db::workspace().currentNumber();
}

// Whether the table opens for reading (its header checked against the file): a copy from it may then begin.
bool readable(std::string_view cFile) {
    // Only whether the read-only open throws an engine error matters here; the opened table is not
    // kept.
    try {
        db::Table::open(cFile, {.readOnly = true});
        return true;
    } catch (const db::EngineError&) {
        return false;
    }
}

// The appending of LANADEREG: every row the source area shows, in physical order, into the target area.
bool appendRows(std::string_view cSource, std::string_view cTarget, const std::string* cText) {
    // Each table is opened even when the other fails, and whichever one opened is closed below, so
    // a failed open leaves no area behind.
    std::optional<int> target = openExclusive(cTarget, "Destino", 2);
    std::optional<int> source = openExclusive(cSource, "Origen", 2);
    db::Workspace& areas = db::workspace();
    if (target && source) {
        db::WorkArea& from = *areas.area(*source);
        db::WorkArea& into = *areas.area(*target);
        if (cText) startPartialMeter(*cText, from.recordCount());
        db::guarded("LANADEREG", into.alias(), [&] {
            db::RowCopier copier(from.table().file(), into.table());
            // Natural order makes the copy follow the physical row order, whatever index was
            // controlling.
            from.setOrder(0);
            for (from.goTop(); !from.eof(); from.skip()) {
                into.appendRecord(copier.copy(from.record()));
                if (cText) advancePartialMeter();
            }
            into.flush();
        });
    }
    if (source) areas.close(*source);
    if (target) areas.close(*target);
    // The partial meter is set back to the stored partial total only when a meter was started,
    // that is, with a text and with both tables open.
    if (cText && target && source) setPartialMeter(updateState().nTotParcial);
    return target && source;
}

}  // namespace

double NCOPIAFICH(std::string_view cSource, std::string_view cTarget) {
    rt::CallFrame frame("NCOPIAFICH");
    frame.param(rt::Value::string(cSource)).param(rt::Value::string(cTarget));
    std::optional<int> target = openExclusive(cTarget, "Destin", 1);
    if (!target) return 0;
    if (readable(cSource)) {
        db::WorkArea& area = *db::workspace().area(*target);
        db::guarded("NCOPIAFICH", area.alias(), [&] {
            // Emptying and appending share one guarded call, so a failure in either is reported
            // under the target's alias.
            area.zap();
            db::appendFrom(area, cSource);
        });
    }
    db::workspace().close(*target);
    return 0;
}

bool LCREARDBF(std::string_view cFile, const rt::Value& aStruct) {
    rt::CallFrame frame("LCREARDBF");
    frame.param(rt::Value::string(cFile));
    const std::string table = std::string(cFile) + ".Dbf";
    if (os::fileExists(table)) {
        os::deleteFile(table);
        os::deleteFile(std::string(cFile) + std::string(tables::kIndexExtension));
        tables::SEGUNDOS(0.5);
    }
    db::createTable(table, aStruct);
    // The result is whether the file exists after createTable, not a value returned by the engine.
    return os::fileExists(table);
}

void CHECKUSE(std::string_view cFile) {
    os::deleteFile(tables::withoutExtension(cFile) + std::string(tables::kIndexExtension));
    tables::CHECKMDX(cFile);
}

bool LANADEREG(std::string_view cSource, std::string_view cTarget, std::string_view cText) {
    rt::CallFrame frame("LANADEREG");
    frame.param(rt::Value::string(cSource)).param(rt::Value::string(cTarget)).param(rt::Value::string(cText));
    const std::string text(cText);
    return appendRows(cSource, cTarget, &text);
}

bool LANADEREGSINMETER(std::string_view cSource, std::string_view cTarget) {
    rt::CallFrame frame("LANADEREGSINMETER");
    frame.param(rt::Value::string(cSource)).param(rt::Value::string(cTarget));
    return appendRows(cSource, cTarget, nullptr);
}

bool replaceTableByCopy(std::string_view cSource, std::string_view cTarget,
                        std::optional<std::uint32_t> indexCounter) {
    return db::guarded("KXCOPYFILE", cTarget,
                       [&] { db::replaceTableByCopy(cSource, cTarget, indexCounter); });
}

void INDEXDATA(std::string_view cTag, std::string_view, std::string_view cKeyExpr, kit::TMeter* oMeter,
               int nStep) {
    rt::CallFrame frame("INDEXDATA");
    frame.param(rt::Value::string(cTag)).param(rt::Value::string(cKeyExpr));
    {
        // The hourglass lives in its own block so it is gone before pending messages are
        // processed. With nStep 4, for example, the meter is set to 5.
        tables::BusyCursor hourglass;
        db::createTag(cTag, cKeyExpr);
    }
    kit::SysRefresh();
    if (nStep >= 0 && oMeter) {
        oMeter->Set(nStep + 1);
        oMeter->Repaint();
    }
}

bool CREAINDICE(std::string_view cAlias, std::string_view cKeyExpr, std::string_view cBag, bool lUnique,
                bool lClear, bool lNewBag) {
    rt::CallFrame frame("CREAINDICE");
    frame.param(rt::Value::string(cAlias)).param(rt::Value::string(cKeyExpr)).param(rt::Value::string(cBag));
    db::Workspace& areas = db::workspace();
    const int area = cAlias.empty() ? areas.currentNumber() : areas.numberOf(cAlias);
    // An unknown alias gives number 0, which is refused before any area is touched.
    if (area == 0 || !areas.area(area)) return false;
    std::string tag = tables::withoutExtension(cBag);
    // The tag takes the bag's bare file name. For "C:\Inf\Saldos.mdx", the extension is dropped
    // and then everything up to the last backslash, slash or colon, giving "Saldos". With no
    // separator, find_last_of gives npos, npos + 1 wraps to 0, and nothing is erased.
    tag.erase(0, tag.find_last_of("\\/:") + 1);
    db::WorkArea& target = *areas.area(area);
    if (lClear) db::setOrder(target, rt::Value::integer(0));
    return db::createTag(target, tag, cKeyExpr, {}, lUnique, false, lNewBag ? cBag : std::string_view());
}

void buildNewIndex(std::string_view cTable, std::string_view cAlias, std::initializer_list<TagSpec> tags) {
    CHECKUSE(cTable);
    const StepTable table = StepTable::open(cTable, cAlias);
    if (!table.opened()) return;
    for (const TagSpec& tag : tags)
        INDEXDATA(tag.cTag, cAlias, tag.cKey);
}

void DELETETAGS() {}

rt::Value AEMPRESA() {
    db::Workspace& areas = db::workspace();
    int company = areas.numberOf(updateState().companyAlias);
    // With no open company table the result is an empty array. Otherwise the fields are read with
    // the company area made current for the call.
    if (company == 0) return rt::Value::newArray();
    return areas.evaluateIn(company, [] { return tables::ACAMPOSLEE(); });
}

}  // namespace kx::app

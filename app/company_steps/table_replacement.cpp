/*
 * Swaps a company table for another file. replaceTable copies table, memo and index straight over.
 * restructureTable first fills an emptied template through a caller's fill function and then
 * copies it over the table. Memo (.fpt) and index names are derived from the table name, and
 * appendRows serves as a fill that copies raw records field by field.
 */
#include "app/company_steps/table_replacement.h"

#include "app/company_steps/step_tables.h"
#include "app/step_helpers.h"
#include "foundation/windows_wrappers.h"
#include "platform/db/engine.h"
#include "platform/db/row_copier.h"
#include "platform/os/file_functions.h"
#include "tables/table_open.h"

namespace kx::app {
namespace {

std::string memoOf(std::string_view cTable) {
    return tables::withoutExtension(cTable) + ".fpt";
}

std::string indexOf(std::string_view cTable) {
    return tables::withoutExtension(cTable) + std::string(tables::kIndexExtension);
}

// The table file and its memo file; a memo file the source lacks would belong to the old rows, so it goes.
bool copyTableAndMemo(std::string_view cSource, std::string_view cTarget) {
    // A failed table copy returns before the memo is touched, so nothing of the target changes.
    if (!foundation::KXCOPYFILE(cSource, cTarget)) return false;
    if (os::fileExists(memoOf(cSource))) {
        foundation::KXCOPYFILE(memoOf(cSource), memoOf(cTarget));
    } else if (os::fileExists(memoOf(cTarget))) {
        os::deleteFile(memoOf(cTarget));
    }
    return true;
}

void markIndexed(std::string_view cTable) {
    db::guarded("DBUSEAREA", cTable, [&] {
        // Opened exclusively only to set the header flag that ties the table to its production
        // index; a failure goes through guarded's error handling.
        db::Table::open(cTable, db::OpenOptions{.exclusive = true})->setProductionIndexFlag(true);
    });
}

}  // namespace

bool replaceTable(std::string_view cSource, std::string_view cTarget) {
    if (!copyTableAndMemo(cSource, cTarget)) return false;
    if (os::fileExists(indexOf(cSource))) {
        foundation::KXCOPYFILE(indexOf(cSource), indexOf(cTarget));
    } else {
        CHECKUSE(cTarget);
    }
    return true;
}

bool appendRows(db::WorkArea& target, db::WorkArea& source) {
    return onArea(target, "APPEND FROM", [&source](db::WorkArea& area) {
        db::RowCopier copier(source.table().file(), area.table());
        db::Record image;
        std::uint32_t total = source.recordCount();
        // Records are read straight from the file by number, from 1 to recordCount, so index order
        // and filters play no part. A record whose first byte is the deleted flag is skipped.
        for (std::uint32_t recno = 1; recno <= total; ++recno) {
            source.table().file().readRecord(recno, image);
            if (image[0] != db::kDeletedFlag) area.appendRecord(copier.copy(image));
        }
    });
}

void restructureTable(const Restructure& restructure,
                      const std::function<bool(db::WorkArea& templ, db::WorkArea& old)>& fill) {
    StepTables opened;
    db::WorkArea* templ = opened.open(restructure.cTemplate, restructure.cTemplateAlias);
    if (!templ) return;
    db::WorkArea* old = opened.open(restructure.cTable, restructure.cSourceAlias);
    if (!old) return;
    // The template is emptied before fill, so only the old rows end up in it.
    if (!onArea(*templ, "__DBZAP", [](db::WorkArea& area) { area.zap(); })) return;
    if (!fill(*templ, *old)) return;
    // Both tables are closed before their files are copied over one another.
    opened.closeAll();

    // Example: the template has no index and the table has one. The table's index file stays, only
    // table and memo are copied, and the index flag is set again; the index is rebuilt below.
    bool keepOwnIndex =
        !os::fileExists(indexOf(restructure.cTemplate)) && os::fileExists(indexOf(restructure.cTable));
    if (keepOwnIndex) {
        if (!copyTableAndMemo(restructure.cTemplate, restructure.cTable)) return;
        markIndexed(restructure.cTable);
    } else if (!replaceTable(restructure.cTemplate, restructure.cTable)) {
        return;
    }
    db::WorkArea* table = opened.open(restructure.cTable, restructure.cTableAlias);
    if (table) rebuildIndexes(*table);
}

}  // namespace kx::app

#include "platform/db/table_commands.h"

#include "platform/db/engine_error.h"
#include "platform/db/row_copier.h"
#include "platform/db/scope_guard.h"

namespace kx::db {
namespace {

bool search(WorkArea& area) {
    const auto& condition = area.locateCondition();
    while (!area.eof() && !(condition && condition()))
        area.skip();
    area.setFound(!area.eof());
    return area.found();
}

}  // namespace

std::uint64_t appendFrom(WorkArea& area, std::string_view sourcePath) {
    std::unique_ptr<Table> source = Table::open(sourcePath, {.readOnly = true});
    // This open only reads, once, from start to end: whole pages at a time.
    source->file().setBuffering(true);
    std::uint64_t appended = appendRows(area, source->file());
    area.flush();
    return appended;
}

std::uint64_t appendRows(WorkArea& area, TableFile& source) {
    RowCopier copier(source, area.table());
    // In exclusive use the rows count as one change, made durable by the flush after them (the tags'
    // rebuild or the caller's): none of them is counted, or synced, on the way.
    TableFile& target = area.table().file();
    target.deferCount(area.table().exclusive());
    ScopeGuard countAtFlush([&target] { target.deferCount(false); });
    std::uint64_t appended = 0;
    Record image;
    std::uint32_t total = source.recordCount();
    // Index keys of as many rows as the table holds are cheaper sorted once than inserted one by one.
    area.appendInBulk(total >= area.recordCount(), [&] {
        for (std::uint32_t recno = 1; recno <= total; ++recno) {
            source.readRecord(recno, image);
            if (image[0] == kDeletedFlag) continue;
            if (!area.appendRecord(copier.copy(image))) {
                throw EngineError(GenCode::AppendLock,
                                  "another user holds the append lock of " + area.alias());
            }
            if (!area.table().exclusive()) area.unlockRecord(area.recno());
            ++appended;
        }
    });
    return appended;
}

std::uint64_t copyTo(WorkArea& area, std::string_view targetPath) {
    std::vector<FieldSpec> structure;
    for (std::size_t i = 0; i < area.fieldCount(); ++i) {
        const FieldDescriptor& field = area.field(i);
        if (!field.isSystem()) structure.push_back({field.name, field.type, field.length, field.decimals});
    }
    Table::create(targetPath, structure);
    std::unique_ptr<Table> target = Table::open(targetPath, {.exclusive = true});
    RowCopier copier(area.table().file(), *target);
    std::uint64_t copied = 0;
    for (area.goTop(); !area.eof(); area.skip()) {
        target->file().appendRecord(copier.copy(area.record()));
        ++copied;
    }
    return copied;
}

bool locate(WorkArea& area, std::function<bool()> condition) {
    area.setLocateCondition(std::move(condition));
    area.goTop();
    return search(area);
}

bool continueLocate(WorkArea& area) {
    area.skip();
    return search(area);
}

std::uint64_t count(WorkArea& area, const std::function<bool()>& condition) {
    std::uint64_t total = 0;
    for (area.goTop(); !area.eof(); area.skip()) {
        if (!condition || condition()) ++total;
    }
    return total;
}

}  // namespace kx::db

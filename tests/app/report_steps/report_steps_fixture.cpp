/*
 * Implements the report-step fixture. Each test gets emp, tmp and inf below a fresh root, a reset
 * update state whose root is that folder, and the report steps registered by name. Tables are
 * written with mkinstall's writer and then indexed with the tags of their structure. Readers open
 * tables read-only and turn records into canonical text. expectTagsFresh walks every tag, rebuilds
 * the index and walks again, so a step that left a key out of date shows up as a difference.
 */
#include "tests/app/report_steps/report_steps_fixture.h"

#include "app/report_steps/registration.h"
#include "app/update_state.h"
#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "tools/mkinstall/table_writer.h"

namespace kxtest {

namespace fs = std::filesystem;

ReportStepsTest::ReportStepsTest() {
    for (const char* folder : {"emp", "tmp", "inf"})
        fs::create_directory(root / folder);
    // The state is global. Resetting it before setting the root keeps one test's values out of the
    // next, and the destructor resets it again.
    kx::app::updateState() = kx::app::UpdateState{};
    kx::app::updateState().cPathRaiz = root.path().string();
    // Without this, callFunction and findFunction cannot find the steps by name.
    kx::app::registerReportSteps();
}

ReportStepsTest::~ReportStepsTest() {
    kx::app::updateState() = kx::app::UpdateState{};
}

fs::path ReportStepsTest::file(std::string_view relative) const {
    return root / relative;
}

void ReportStepsTest::writeTable(std::string_view relative, const kx::mkinstall::TableDef& table,
                                 const std::vector<TestRow>& rows) {
    // The old table and its index are removed first. A table whose structure has no tags therefore
    // never keeps an index from an earlier write.
    fs::remove(file(relative));
    fs::remove(fs::path(file(relative)).replace_extension(".cdx"));
    // The callback runs once per row index, starting from 0. Fields the row does not name stay
    // blank.
    kx::mkinstall::writeTable(file(relative), table, int(rows.size()),
                              [&](kx::mkinstall::SampleRow& row, int index) {
                                  for (const auto& [name, value] : rows[index].values)
                                      row.set(name, value);
                                  if (rows[index].deleted) row.markDeleted();
                              });
    if (!table.tags.empty()) indexTable(relative, table);
}

void ReportStepsTest::indexTable(std::string_view relative, const kx::mkinstall::TableDef& table) {
    // A failing ASSERT here returns from indexTable only, and the test goes on without an index.
    ASSERT_TRUE(kx::db::useArea(true, file(relative).string(), "INDEXED", false, false));
    for (const kx::mkinstall::TagDef& tag : table.tags)
        EXPECT_TRUE(kx::db::createTag(tag.name, tag.key)) << tag.name;
    kx::db::workspace().closeCurrent();
}

std::vector<std::string> ReportStepsTest::tagWalks(std::string_view relative) {
    std::vector<std::string> walks;
    EXPECT_TRUE(kx::db::useArea(true, file(relative).string(), "WALKED", true, true)) << relative;
    kx::db::WorkArea* area = kx::db::workspace().currentArea();
    // The null check stops the walk when no area is current.
    for (std::size_t order = 1; area && order <= area->orderCount(); ++order) {
        area->setOrder(order);
        std::string walk = std::to_string(order) + ":";
        for (area->goTop(); !area->eof(); area->skip())
            walk += " " + std::to_string(area->recno());
        walks.push_back(walk);
    }
    kx::db::workspace().closeCurrent();
    return walks;
}

void ReportStepsTest::expectTagsFresh(std::string_view relative) {
    const std::vector<std::string> walks = tagWalks(relative);
    EXPECT_FALSE(walks.empty()) << relative << " has no tags";
    ASSERT_TRUE(kx::db::useArea(true, file(relative).string(), "REBUILT", false, false));
    // The rebuild runs in its own area, after tagWalks has closed its area. The walks are then
    // taken again and compared with the first ones.
    EXPECT_TRUE(kx::db::reindex());
    kx::db::workspace().closeCurrent();
    EXPECT_EQ(tagWalks(relative), walks) << relative;
}

// Deleted records are included; canonicalRow marks them.
std::vector<std::string> ReportStepsTest::rows(std::string_view relative) const {
    auto table = kx::db::Table::open(file(relative).string(), {.readOnly = true});
    std::vector<std::string> lines;
    for (std::uint32_t recno = 1; recno <= table->file().recordCount(); ++recno)
        lines.push_back(kx::db::canonicalRow(table->file(), recno));
    return lines;
}

std::vector<std::string> ReportStepsTest::fields(std::string_view relative,
                                                 const std::vector<std::string>& names) const {
    auto table = kx::db::Table::open(file(relative).string(), {.readOnly = true});
    kx::db::TableFile& dbf = table->file();
    std::vector<std::string> lines;
    kx::db::Record record;
    for (std::uint32_t recno = 1; recno <= dbf.recordCount(); ++recno) {
        dbf.readRecord(recno, record);
        // The first byte of a record holds its deletion flag. Skipping those records means
        // fields() lists live rows only.
        if (record[0] == kx::db::kDeletedFlag) continue;
        std::string line;
        for (const std::string& name : names) {
            const std::size_t index = dbf.fieldIndex(name).value();
            line += (line.empty() ? "" : "|") +
                    kx::db::canonicalValue(dbf.field(index), dbf.value(record, index));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kxtest

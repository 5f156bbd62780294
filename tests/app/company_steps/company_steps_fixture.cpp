/*
 * Builds and inspects dbf tables for the company-step tests. The constructor registers the engine
 * functions, creates emp, tmp and Emp001 under the temporary root, and resets the shared update
 * state to point at that root. It also turns SET DELETED on and opens a one-row Empresa table as
 * area "Empresa"; the destructor closes every area and undoes these settings. makeTable, tagNames
 * and expectTagsFresh open their table in an extra area and then reselect the area that was
 * current, so a step under test finds the workspace as set up. rows and structure read files
 * directly, read-only, leaving the workspace alone.
 */
#include "tests/app/company_steps/company_steps_fixture.h"

#include <filesystem>

#include "app/update_state.h"
#include "platform/db/canonical_text.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/table.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"

namespace kxtest {

using kx::rt::Value;

CompanyStepsTest::CompanyStepsTest() {
    kx::db::registerEngineFunctions();
    for (const char* folder : {"emp", "tmp", "Emp001"})
        std::filesystem::create_directory(root / folder);
    // SET DELETED is global; the destructor turns it back off so the setting does not carry into
    // other tests.
    kx::rt::set(kx::rt::SetOption::Deleted, Value::logical(true));
    // The update state is shared, so it is cleared before the root is stored, removing anything an
    // earlier test left.
    kx::app::updateState() = {};
    kx::app::updateState().cPathRaiz = root.path().string();
    makeTable("emp/Empresa.dbf", {{"COD", 'C', 3, 0}, {"PLAN", 'N', 1, 0}, {"TASACONVER", 'N', 12, 6}},
              {{Value::string("001"), Value::integer(1), Value::decimal(166.386, 3)}});
    // Empresa stays open and current on its only record, company 001, which the steps read to find
    // the Emp001 folder.
    EXPECT_TRUE(kx::db::useArea(true, at("emp\\Empresa.dbf"), "Empresa", false, false));
}

CompanyStepsTest::~CompanyStepsTest() {
    kx::db::workspace().closeAll();
    kx::rt::set(kx::rt::SetOption::Deleted, Value::logical(false));
    kx::app::updateState() = {};
}

std::string CompanyStepsTest::at(const std::string& relative) const {
    return root.path().string() + "\\" + relative;
}

void CompanyStepsTest::makeTable(const std::string& relative, const Fields& fields,
                                 const std::vector<Row>& rows, const std::vector<int>& deleted,
                                 const Tags& tags) {
    // One four-element array per field: name, one-letter type, length and decimals.
    Value structure = Value::newArray();
    for (const auto& field : fields) {
        structure.array().push(
            Value::arrayOf({Value::string(field.name), Value::string(std::string(1, field.type)),
                            Value::integer(field.length), Value::integer(field.decimals)}));
    }
    ASSERT_TRUE(kx::db::createTable(at(relative), structure));
    // A table with no rows and no tags is left as created, without being opened.
    if (rows.empty() && tags.empty()) return;
    // The current area is remembered so that Empresa is current again when makeTable returns.
    int previous = kx::db::workspace().currentNumber();
    ASSERT_TRUE(kx::db::useArea(true, at(relative), "FILLER", false, false));
    kx::db::WorkArea* area = kx::db::workspace().currentArea();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(kx::db::appendBlank());
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            // Field numbers start at 1, hence f + 1. A nil value is skipped, so that field stays
            // blank.
            if (!rows[r][f].isNil()) kx::db::fieldPut(f + 1, rows[r][f]);
        }
        // `deleted` holds row numbers counted from 1, so {2} marks the second appended row.
        if (std::find(deleted.begin(), deleted.end(), int(r + 1)) != deleted.end()) area->deleteRecord();
    }
    // Tags are created after every row is appended, so each index is built over the finished
    // table.
    for (const auto& [tag, key] : tags)
        ASSERT_TRUE(kx::db::createTag(tag, key));
    // FILLER is closed before the earlier area is reselected, so makeTable leaves no extra area
    // open.
    kx::db::workspace().closeCurrent();
    kx::db::workspace().select(previous);
}

std::vector<std::string> CompanyStepsTest::rows(const std::string& relative,
                                                const std::vector<std::string>& fields) {
    std::vector<std::string> result;
    // Opened read-only outside the workspace, so neither the open areas nor the current selection
    // change.
    auto table = kx::db::Table::open(at(relative), {.readOnly = true});
    kx::db::TableFile& file = table->file();
    kx::db::Record image;
    for (std::uint32_t recno = 1; recno <= file.recordCount(); ++recno) {
        file.readRecord(recno, image);
        // Byte 0 of a record image is its deletion flag; the line starts with '*' for a deleted
        // record and a blank otherwise.
        std::string line(1, image[0] == kx::db::kDeletedFlag ? '*' : ' ');
        for (const std::string& name : fields) {
            auto index = file.fieldIndex(name);
            // A missing field fails the test, but the line still gets the other named fields.
            if (!index) {
                ADD_FAILURE() << relative << " has no field " << name;
                continue;
            }
            // A blank goes between fields but not after the flag, giving lines such as
            // "*CODMOVPER=\"C\" ASIEN=\"5\"".
            if (line.size() > 1) line += ' ';
            line += name + "=" + kx::db::canonicalValue(file.field(*index), file.value(image, *index));
        }
        result.push_back(line);
    }
    return result;
}

namespace {

// The record numbers of every tag of the current area in key order, deleted rows included.
std::vector<std::vector<std::uint32_t>> walkTags(kx::db::WorkArea& area) {
    std::vector<std::vector<std::uint32_t>> walks;
    for (std::size_t order = 1; order <= area.orderCount(); ++order) {
        area.setOrder(order);
        std::vector<std::uint32_t>& walk = walks.emplace_back();
        for (area.goTop(); !area.eof(); area.skip())
            walk.push_back(area.recno());
    }
    return walks;
}

}  // namespace

std::vector<std::string> CompanyStepsTest::tagNames(const std::string& relative) {
    std::vector<std::string> names;
    int previous = kx::db::workspace().currentNumber();
    EXPECT_TRUE(kx::db::useArea(true, at(relative), "TAGS", false, true));
    for (std::size_t order = 1; order <= kx::db::workspace().currentArea()->orderCount(); ++order)
        names.push_back(kx::rt::callFunction("ORDNAME", {Value::integer(std::int64_t(order))}).string());
    kx::db::workspace().closeCurrent();
    kx::db::workspace().select(previous);
    return names;
}

void CompanyStepsTest::expectTagsFresh(const std::string& relative) {
    int previous = kx::db::workspace().currentNumber();
    // SET DELETED is turned off so the walks include deleted rows, then turned back on at the end,
    // as the constructor left it.
    kx::rt::set(kx::rt::SetOption::Deleted, Value::logical(false));
    ASSERT_TRUE(kx::db::useArea(true, at(relative), "TAGS", false, false));
    kx::db::WorkArea& area = *kx::db::workspace().currentArea();
    auto asWritten = walkTags(area);
    // The walks as the step left the tags are compared with the walks after reindex rebuilds every
    // tag from the rows. A stale, missing or extra key in any tag makes them differ.
    ASSERT_TRUE(kx::db::reindex());
    EXPECT_EQ(asWritten, walkTags(area)) << relative;
    EXPECT_EQ(asWritten.size(), area.orderCount());
    kx::db::workspace().closeCurrent();
    kx::db::workspace().select(previous);
    kx::rt::set(kx::rt::SetOption::Deleted, Value::logical(true));
}

std::vector<std::string> CompanyStepsTest::structure(const std::string& relative) {
    std::vector<std::string> result;
    auto table = kx::db::Table::open(at(relative), {.readOnly = true});
    for (std::size_t i = 0; i < table->file().fieldCount(); ++i) {
        const auto& field = table->file().field(i);
        // System fields are left out, so only user fields appear, for example "COD C 3 0" for
        // Empresa.
        if (field.isSystem()) continue;
        result.push_back(field.name + " " + field.type + " " + std::to_string(field.length) + " " +
                         std::to_string(field.decimals));
    }
    return result;
}

}  // namespace kxtest

#pragma once
// An installation root with its emp/, tmp/ and inf/ folders, the update state pointing at it, report tables
// written from the installation's own structures, their rows read back as canonical text, and a clock that
// lets waits pass at once.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/field_value.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"
#include "tools/mkinstall/catalogue.h"

namespace kxtest {

// A row to write: values by field name (the others stay blank).
struct TestRow {
    std::vector<std::pair<std::string_view, kx::db::FieldValue>> values;
    bool deleted = false;
};

class ReportStepsTest : public TablesTest {
  protected:
    ReportStepsTest();
    ~ReportStepsTest() override;

    // The Linux path of a file below the root ("inf/campos.dbf").
    std::filesystem::path file(std::string_view relative) const;
    // Writes a table (in place of one there) with its production index, as an installation has it.
    void writeTable(std::string_view relative, const kx::mkinstall::TableDef& table,
                    const std::vector<TestRow>& rows);
    // Every record as canonical text, "<recno><' ' or '*'> NAME=value ...".
    std::vector<std::string> rows(std::string_view relative) const;
    // The named fields of every live record, canonical values joined by "|".
    std::vector<std::string> fields(std::string_view relative, const std::vector<std::string>& names) const;

    // Writes the table's production index with the tags of its installation structure.
    void indexTable(std::string_view relative, const kx::mkinstall::TableDef& table);
    // Each tag's record numbers in key order, one line per tag ("2: 3 1 2").
    std::vector<std::string> tagWalks(std::string_view relative);
    // Expects every tag of the table to list its rows as a fresh rebuild of it does.
    void expectTagsFresh(std::string_view relative);

    // Lock and wait times pass at once.
    ManualClock clock;
};

}  // namespace kxtest

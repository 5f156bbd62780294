#pragma once
// An installation root with emp\, tmp\ and one company folder Emp001\, the company table open as "Empresa"
// standing on company 001, the update state pointing at the root, SET DELETED on as the program sets it, and
// tables made and read back by code.

#include <string>
#include <vector>

#include "platform/db/table_layout.h"
#include "platform/rt/value.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kxtest {

using Fields = std::vector<kx::db::FieldSpec>;
// One row's values in field order; a nil value leaves the field blank.
using Row = std::vector<kx::rt::Value>;
// {tag, key expression} of the production index.
using Tags = std::vector<std::pair<std::string, std::string>>;

// A text value of a row, written as a literal.
inline kx::rt::Value text(const char* value) {
    return kx::rt::Value::string(value);
}

class CompanyStepsTest : public TablesTest {
  protected:
    CompanyStepsTest();
    ~CompanyStepsTest() override;

    // The Windows-form path of a file below the root ("Emp001\venci.dbf").
    std::string at(const std::string& relative) const;
    // The company folder as the steps build it, with its trailing separator.
    std::string companyFolder() const { return at("Emp001") + "\\"; }

    // Creates a table below the root with these rows; the rows numbered in `deleted` (from 1) are deleted.
    void makeTable(const std::string& relative, const Fields& fields, const std::vector<Row>& rows,
                   const std::vector<int>& deleted = {}, const Tags& tags = {});
    // The tags of a table's production index, and whether each walks the rows as a fresh rebuild of it does
    // (deleted rows included).
    std::vector<std::string> tagNames(const std::string& relative);
    void expectTagsFresh(const std::string& relative);
    // Every record of a table below the root, "<' ' or '*'>NAME=value NAME=value" for the fields named, in
    // the canonical value form of dbfdump.
    std::vector<std::string> rows(const std::string& relative, const std::vector<std::string>& fields);
    // The table's structure as "NAME T L D" lines.
    std::vector<std::string> structure(const std::string& relative);

    ManualClock clock;
};

}  // namespace kxtest

#pragma once
// What an index tag needs of its table: the records, and its key and FOR expressions evaluated on any record
// image as if that record were current in the table's work area.

#include <cstdint>

#include "platform/db/table_file.h"
#include "platform/expr/expression.h"

namespace kx::db {

class RecordSource {
  public:
    virtual ~RecordSource() = default;
    virtual std::uint32_t recordCount() = 0;
    virtual void readRecord(std::uint32_t recno, Record& into) = 0;
    virtual Record blankRecord() = 0;
    virtual const TableLayout& layout() = 0;
    virtual rt::Value evaluateOn(const expr::Expression& expression, std::uint32_t recno,
                                 const Record& image) = 0;
};

}  // namespace kx::db

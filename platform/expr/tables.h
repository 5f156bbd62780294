#pragma once
// What expressions need of the table engine: work areas by alias or number, their fields by name, the
// record state that DELETED(), RECNO(), EOF(), ... report, and evaluation in another area without leaving
// the current one. The engine installs its implementation; without one, no table is open anywhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::expr {

// One open table in a work area. An Area object stands for one opening: a table opened later, even in the
// same area, is another Area. Compiled expressions resolve a field name once per Area and keep the answer.
class Area {
  public:
    Area();
    virtual ~Area() = default;
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    // Unique for the life of the process (an address could be reused after a close).
    std::uint64_t serial() const { return serial_; }

    virtual std::string alias() const = 0;
    // The position of a field (matched without regard to case), or nothing.
    virtual std::optional<std::size_t> fieldIndex(std::string_view name) const = 0;
    // The field of the current record as a value (a number carries the field's width and decimals).
    virtual rt::Value field(std::size_t index) = 0;
    // Stores into the field of the current record; errors are raised through the error block.
    virtual void assignField(std::size_t index, const rt::Value& value) = 0;

    virtual std::uint32_t recno() = 0;
    virtual std::uint32_t recordCount() = 0;
    virtual bool bof() = 0;
    virtual bool eof() = 0;
    virtual bool found() = 0;
    virtual bool deleted() = 0;

  private:
    std::uint64_t serial_;
};

class Tables {
  public:
    virtual ~Tables() = default;
    // The table of the current area; nullptr when none is open there.
    virtual Area* current() = 0;
    // The table under an alias (without regard to case) or in a numbered area; nullptr when none.
    virtual Area* byAlias(std::string_view alias) = 0;
    virtual Area* byNumber(int number) = 0;
    // Makes `area` current while `action` runs, then the previous area again, also when it throws.
    virtual rt::Value evaluateIn(Area& area, const std::function<rt::Value()>& action) = 0;
};

// Installs the engine's tables (nullptr: none) and returns the ones it replaces.
Tables* installTables(Tables* tables);
Tables* installedTables();

}  // namespace kx::expr

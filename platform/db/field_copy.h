#pragma once
// How the bytes of the fields of one table's rows become those of another's when rows are copied: the way
// of each pair of fields is chosen once from their definitions, and each row then runs one short loop per
// way. Each way writes exactly what converting the field's value would write, and declines the bytes it
// does not cover (conversion then decides).

#include <cstdint>
#include <vector>

#include "platform/db/table_layout.h"

namespace kx::db {

class FieldCopier {
  public:
    // A pair of fields; `item` is the caller's number for it, handed back when conversion must decide.
    void add(const FieldDescriptor& from, const FieldDescriptor& to, std::size_t item);

    // Writes the target fields, blank before (as a new record holds them), from the source record's bytes,
    // and appends to `declined` the items left to conversion: fields with a null bit and pairs of kinds no
    // way covers, numbers and dates not written as the engine writes them, digits that do not fit.
    void copy(const std::uint8_t* source, std::uint8_t* target, std::vector<std::size_t>& declined) const;

  private:
    struct Step {
        std::uint32_t fromOffset, fromLength, toOffset, toLength;
        int decimals;  // the source field's
        std::size_t item;
    };
    std::vector<Step> texts_;          // C to C: cut or padded with blanks
    std::vector<Step> logicals_;       // L to L: T or F; L to C: "T" or "F"
    std::vector<Step> numbers_;        // N or F to N or F of the same decimals: the digits right-aligned
    std::vector<Step> numberTexts_;    // N or F to C: the number as the field holds it
    std::vector<Step> dates_;          // D to D, D to C: the digits
    std::vector<std::size_t> others_;  // through the value
};

}  // namespace kx::db

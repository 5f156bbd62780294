#pragma once
// How the bytes of a field of one table become those of a field of another when rows are copied: the way is
// chosen once per pair of definitions, then taken for each row. Each way writes exactly what converting the
// field's value would write, and declines the bytes it does not cover (conversion then decides).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/db/table_layout.h"

namespace kx::db {

enum class FieldCopy {
    Convert,      // through the value: every other pair, and fields with a null bit
    Text,         // C to C: cut or padded with blanks
    Logical,      // L to L: T or F
    LogicalText,  // L to C: "T" or "F"
    Number,       // N or F to N or F of the same decimals: the digits right-aligned, where they fit
    NumberText,   // N or F to C: the number as the field holds it
    Date,         // D to D
    DateText,     // D to C: its digits
};

// One field's way, with the bytes it reads and writes in the two records.
struct FieldCopyStep {
    FieldCopy way;
    std::uint32_t fromOffset, fromLength, toOffset, toLength;
    int decimals;  // the source field's
};

FieldCopyStep fieldCopyStep(const FieldDescriptor& from, const FieldDescriptor& to);

// Writes each step's target field, blank before (as a new record holds it), from the source record's
// bytes, and appends to `declined` the position of each step left to conversion (nothing written: a number
// or date not written as the engine writes it, digits that do not fit, a way that is Convert).
void copyFields(std::span<const FieldCopyStep> steps, const std::uint8_t* source, std::uint8_t* target,
                std::vector<std::size_t>& declined);

}  // namespace kx::db

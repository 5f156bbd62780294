#pragma once
// Rows as arrays of their field values (in field order, texts untrimmed), fields by name or number, and
// position snapshots {record number, order} of an alias.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::tables {

// The current row of the current area.
rt::Value ACAMPOSLEE();
// Writes element i into field i for every element; the caller holds the lock.
bool ACAMPOSGRABA(const rt::Value& aValues);
// Blank values of each field's type: spaces of the width, 0, false, the empty date (an empty memo).
rt::Value ACAMPOSBLANK();
// Copies the current row of cSrcAlias into the current row of the current area, field by field, so memo
// texts are copied rather than pointers into another memo file.
bool RECCOPY(std::string_view cSrcAlias);

// A field of the current area by name (trimmed) or number; nothing for any other type.
rt::Value UGETCAMPO(const rt::Value& uField);
void UPUTCAMPO(const rt::Value& uField, const rt::Value& uValue);

struct PositionSnapshot {
    std::uint32_t nRecord = 0;
    std::size_t nOrder = 0;
    rt::Value toArray() const;
    static PositionSnapshot fromArray(const rt::Value& aStatus);
};

PositionSnapshot ASETSTATUS(std::string_view cAlias);
// Puts back the order, then the record.
void GETSTATUS(std::string_view cAlias, const PositionSnapshot& aStatus);

// The row of cAlias whose key in order nOrder is uKey, as an array; blanks when there is none. The alias's
// order and record are put back.
rt::Value AGETFIELD(const rt::Value& uKey, int nOrder, std::string_view cAlias);

}  // namespace kx::tables

#pragma once
// Reads and writes field values in a record image, by the storage rules of each field type.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/db/field_value.h"
#include "platform/db/table_layout.h"

namespace kx::db {

// How one field is read, chosen once per table from its type and null bits, so that a read does no dispatch
// on the type.
struct FieldReader {
    using Decode = FieldView (*)(const FieldReader&, std::span<const std::uint8_t> record);
    Decode decode = nullptr;
    std::size_t offset = 0;
    std::size_t length = 0;
    int nullBit = -1;       // -1: the field has none
    int varLengthBit = -1;  // V and Q fields shorter than their width
    std::size_t nullFlagsOffset = 0;
    bool memo = false;  // the value is a MemoRef (or null)
};

class RecordCodec {
  public:
    explicit RecordCodec(const TableLayout& layout);

    // The value of field i (0-based, in descriptor order) of a whole record image.
    FieldValue decode(std::size_t field, std::span<const std::uint8_t> record) const {
        return owned(view(field, record));
    }
    // The same with texts as views into `record`.
    FieldView view(std::size_t field, std::span<const std::uint8_t> record) const {
        const FieldReader& reader = readers_[field];
        return reader.decode(reader, record);
    }
    // Whether field i reads as a MemoRef (a block of the memo file) when it is not null.
    bool readsMemoRef(std::size_t field) const { return readers_[field].memo; }
    // Stores value into field i. A value of the wrong type raises a data-type error, a number too wide for
    // its field a data-width error; the record is unchanged then.
    void encode(std::size_t field, const FieldValue& value, std::span<std::uint8_t> record) const;
    // A live record with every field empty.
    std::vector<std::uint8_t> blankRecord() const;

  private:
    void setBit(std::span<std::uint8_t> record, int bit, bool on) const;

    std::vector<FieldDescriptor> fields_;
    std::vector<FieldReader> readers_;
    std::size_t nullFlagsOffset_ = 0;
    std::size_t recordLength_;
};

}  // namespace kx::db

#pragma once
// Reads and writes field values in a record image, by the storage rules of each field type.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/db/field_value.h"
#include "platform/db/table_layout.h"

namespace kx::db {

class RecordCodec {
  public:
    explicit RecordCodec(const TableLayout& layout);

    // The value of field i (0-based, in descriptor order) of a whole record image.
    FieldValue decode(std::size_t field, std::span<const std::uint8_t> record) const {
        return owned(view(field, record));
    }
    // The same with texts as views into `record`.
    FieldView view(std::size_t field, std::span<const std::uint8_t> record) const;
    // Stores value into field i. A value of the wrong type raises a data-type error, a number too wide for
    // its field a data-width error; the record is unchanged then.
    void encode(std::size_t field, const FieldValue& value, std::span<std::uint8_t> record) const;
    // A live record with every field empty.
    std::vector<std::uint8_t> blankRecord() const;

  private:
    struct NullBits {
        int null = -1;
        int varLength = -1;
    };
    bool bitSet(std::span<const std::uint8_t> record, int bit) const;
    void setBit(std::span<std::uint8_t> record, int bit, bool on) const;

    std::vector<FieldDescriptor> fields_;
    std::vector<NullBits> bits_;
    std::size_t nullFlagsOffset_ = 0;
    std::size_t recordLength_;
};

}  // namespace kx::db

#pragma once
// Copies rows between two tables: fields matched by name, values converted between types; between identical
// structures the record image is copied whole and only memo texts are carried one by one. How each field
// goes is chosen once (FieldCopier): most go as bytes, the rest through their values.

#include <cstdint>
#include <vector>

#include "platform/db/field_copy.h"
#include "platform/db/table.h"

namespace kx::db {

class RowCopier {
  public:
    RowCopier(TableFile& source, Table& target);

    // The target image of a source record (deleted flag included), valid until the next copy. Memo texts
    // are written to the target's memo file on the way.
    const Record& copy(const Record& sourceImage);
    bool sameStructure() const { return same_; }

  private:
    struct Pair {
        std::size_t source;
        std::size_t target;
    };
    TableFile& source_;
    Table& target_;
    std::vector<Pair> pairs_;  // the fields matched by name, in the target's order
    FieldCopier fields_;       // copies them, by the positions in pairs_
    std::vector<std::size_t> declined_;
    Record blank_;
    Record image_;
    std::vector<std::size_t> memoFields_;
    bool same_ = false;
};

// A value of one field's kind converted for another field: numbers and texts through Str and Val, dates
// through DToS and, for other texts, CToD under SET DATE and EPOCH, logicals as "T"/"F"; a kind with no
// conversion gives nothing (the field stays blank).
std::optional<FieldValue> convertValue(const FieldDescriptor& from, const FieldValue& value,
                                       const FieldDescriptor& to);

}  // namespace kx::db

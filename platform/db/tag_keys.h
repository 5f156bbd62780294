#pragma once
// A tag's key and FOR expressions compiled, and the key bytes they give for a record: character keys
// blank-padded to the key length and ordered by the ESWIN weights, numbers and dates in the sortable 8-byte
// form, logicals as 'T'/'F'.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/cdx/collation.h"
#include "platform/db/cdx/key_encoding.h"
#include "platform/db/order.h"
#include "platform/db/record_source.h"

namespace kx::db {

// The ESWIN (code page 1252) order of the run time, for every character tag the engine reads or writes.
const cdx::Collation& eswinCollation();

// The bytes a seek looks for: a text as given (a partial key), numbers, dates and logicals in key form.
// Raises DataType for a value no key can hold.
Key seekKey(const rt::Value& value);

class TagKeys {
  public:
    // Compiles both texts and learns the key's type and length from the key of a blank record; a stored
    // keyLength (an existing tag) wins over the evaluated one. Raises an EngineError naming the tag when a
    // text does not compile or the key cannot be stored: for an existing tag a corruption, also when its
    // key cannot be computed on this table (a field it names is missing).
    TagKeys(std::string_view tagName, std::string_view keyText, std::string_view forText,
            RecordSource& records, std::optional<std::uint16_t> keyLength = std::nullopt);

    cdx::KeyType type() const { return type_; }
    // Whether the 8-byte keys are dates (Julian day numbers) rather than numbers.
    bool dates() const { return dates_; }
    std::uint16_t length() const { return length_; }
    const cdx::Collation& collation() const;
    const std::string& keyText() const { return keyText_; }
    const std::string& forText() const { return forText_; }

    // The record's key, whether or not it satisfies the FOR condition.
    Key key(std::uint32_t recno, const Record& image) const;
    // The key when the record belongs in the tag (FOR condition true or absent).
    std::optional<Key> qualifyingKey(std::uint32_t recno, const Record& image) const;
    // Whether a write from `before` to `after` may change the key or the FOR condition's answer. It cannot
    // when both expressions read only fields of this table (no memo fields, whose texts change behind the
    // same pointer) and call only functions that answer from their arguments, and those fields and the
    // deletion flag are the same in both images.
    bool mayChange(const Record& before, const Record& after) const;
    // Whether the keys depend on the record's bytes alone (the condition of mayChange): evaluated again on
    // the same bytes they give the same keys.
    bool fromRecordAlone() const { return reads_.has_value(); }
    // -1, 0, 1 comparing a stored key with a seek key as a seek compares them (Partial: only key's bytes).
    int compare(std::string_view stored, std::string_view key, SeekMatch match) const;

  private:
    void learnKeys(std::optional<std::uint16_t> keyLength);
    void learnReads();
    Key keyOf(const rt::Value& value) const;

    std::string tagName_;
    std::string keyText_;
    std::string forText_;
    RecordSource& records_;
    std::optional<expr::Expression> key_;
    std::optional<expr::Expression> condition_;
    cdx::KeyType type_ = cdx::KeyType::Character;
    std::uint16_t length_ = 0;
    bool dates_ = false;
    struct Bytes {
        std::size_t offset, length;
    };
    // The record bytes the expressions read; none known when they may read anything else.
    std::optional<std::vector<Bytes>> reads_;
};

}  // namespace kx::db

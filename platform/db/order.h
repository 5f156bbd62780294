#pragma once
// An order over a table's records: natural order now, index tags later. A work area moves through its
// controlling order only through this interface, and tells every order of each write so that it stays right.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/table_file.h"

namespace kx::db {

// Key bytes as the order compares them.
using Key = std::string;

enum class SeekMatch {
    Exact,    // the whole key (SET EXACT on)
    Partial,  // only the bytes given (SET EXACT off)
};

struct SeekResult {
    std::uint32_t recno = 0;  // where the seek stands: the match, or the next key in order; 0 past the end
    bool found = false;
};

class Order {
  public:
    virtual ~Order() = default;

    virtual std::string name() const = 0;
    virtual std::string keyExpression() const = 0;
    virtual std::string forExpression() const = 0;

    // Records in order, within the scope; 0 when there is none.
    virtual std::uint32_t first() = 0;
    virtual std::uint32_t last() = 0;
    virtual std::uint32_t next(std::uint32_t recno) = 0;
    virtual std::uint32_t previous(std::uint32_t recno) = 0;
    // The first (or, with fromEnd, the last) record whose key matches.
    virtual SeekResult seek(const Key& key, SeekMatch match, bool fromEnd) = 0;
    // Whether the record's key matches key as a seek would match it.
    virtual bool keyMatches(std::uint32_t recno, const Key& key, SeekMatch match) = 0;
    // Limits first/last/next/previous/seek to keys between top and bottom (either may be open).
    virtual void setScope(std::optional<Key> top, std::optional<Key> bottom) = 0;

    // Upkeep: a record was appended (before is nullptr) or rewritten (deleted, recalled or changed).
    virtual void recordWritten(std::uint32_t recno, const Record* before, const Record& after) = 0;
};

}  // namespace kx::db

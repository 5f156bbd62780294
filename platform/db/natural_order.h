#pragma once
// Records by record number: the order of a table without a controlling index tag.

#include <functional>

#include "platform/db/order.h"

namespace kx::db {

class NaturalOrder final : public Order {
  public:
    // recordCount gives the table's current count (which can grow under other processes' appends).
    explicit NaturalOrder(std::function<std::uint32_t()> recordCount)
        : recordCount_(std::move(recordCount)) {}

    std::string name() const override { return {}; }
    std::string keyExpression() const override { return {}; }
    std::string forExpression() const override { return {}; }

    std::uint32_t first() override { return recordCount_() >= 1 ? 1 : 0; }
    std::uint32_t last() override { return recordCount_(); }
    std::uint32_t next(std::uint32_t recno) override { return recno < recordCount_() ? recno + 1 : 0; }
    std::uint32_t previous(std::uint32_t recno) override { return recno > 1 ? recno - 1 : 0; }
    // Natural order has no keys to seek.
    SeekResult seek(const Key& key, SeekMatch match, bool fromEnd) override;
    bool keyMatches(std::uint32_t, const Key&, SeekMatch) override { return false; }
    void setScope(std::optional<Key>, std::optional<Key>) override {}

    void recordWritten(std::uint32_t, const Record*, const Record&) override {}

  private:
    std::function<std::uint32_t()> recordCount_;
};

}  // namespace kx::db

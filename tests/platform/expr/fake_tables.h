/*
 * Keeps work areas in memory so expression tests can read and write fields without real tables.
 * FakeTables installs itself as the expression layer's tables when constructed and installs
 * previous_ again when destroyed. It holds one FakeArea per area number and a current number that
 * select changes directly. evaluateIn makes the given area current for a single action, then puts
 * the old number back when it returns or throws. Each FakeArea holds rows of values, a deleted
 * flag per row and a record pointer that starts at 1, and counts its fieldIndex calls.
 */
#pragma once
// Work areas held in memory for the tests: fields as values, a record pointer, and a count of field-name
// look-ups so that tests can see names resolved once per area.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/expr/tables.h"
#include "platform/rt/text.h"

namespace kxtest {

class FakeArea : public kx::expr::Area {
  public:
    FakeArea(std::string alias, std::vector<std::string> names)
        : alias_(std::move(alias)), names_(std::move(names)) {}

    void addRow(std::vector<kx::rt::Value> row, bool deleted = false) {
        rows_.push_back(std::move(row));
        deletedRows_.push_back(deleted);
    }
    void go(std::uint32_t recno) { recno_ = recno; }
    // This counter is mutable so the const fieldIndex can increase it, and tests read it to see
    // how many times names were resolved.
    mutable int lookups = 0;

    std::string alias() const override { return alias_; }
    // The search is a linear, case-insensitive scan that returns the first matching name. Every
    // call counts, including calls that find nothing.
    std::optional<std::size_t> fieldIndex(std::string_view name) const override {
        ++lookups;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (kx::rt::upper(names_[i]) == kx::rt::upper(name)) return i;
        return std::nullopt;
    }
    // The record number is 1-based, so record 1 is rows_[0]. A record of 0, or one past the last
    // row, makes at() throw std::out_of_range.
    kx::rt::Value field(std::size_t index) override { return rows_.at(recno_ - 1).at(index); }
    void assignField(std::size_t index, const kx::rt::Value& value) override {
        rows_.at(recno_ - 1).at(index) = value;
    }
    std::uint32_t recno() override { return recno_; }
    std::uint32_t recordCount() override { return static_cast<std::uint32_t>(rows_.size()); }
    bool bof() override { return false; }
    // With two rows, recno 3 is EOF, and so would be any number above 2.
    bool eof() override { return recno_ > rows_.size(); }
    bool found() override { return true; }
    bool deleted() override { return deletedRows_.at(recno_ - 1); }

  private:
    std::string alias_;
    std::vector<std::string> names_;
    std::vector<std::vector<kx::rt::Value>> rows_;
    std::vector<bool> deletedRows_;
    std::uint32_t recno_ = 1;
};

// Numbered areas; installed for the lifetime of the object.
class FakeTables : public kx::expr::Tables {
  public:
    // Stores what installTables returned, and the destructor installs that value again.
    FakeTables() : previous_(kx::expr::installTables(this)) {}
    ~FakeTables() override { kx::expr::installTables(previous_); }

    // Replaces any area already held at that number and destroys it, so earlier references to that
    // area must not be used afterwards.
    FakeArea& open(int number, std::string alias, std::vector<std::string> names) {
        areas_[number] = std::make_unique<FakeArea>(std::move(alias), std::move(names));
        return *areas_[number];
    }
    void select(int number) { current_ = number; }
    int currentNumber() const { return current_; }

    kx::expr::Area* current() override { return byNumber(current_); }
    // Areas are scanned in ascending number order, and the first alias that matches in any case is
    // returned.
    kx::expr::Area* byAlias(std::string_view alias) override {
        for (auto& [number, area] : areas_)
            if (kx::rt::upper(area->alias()) == kx::rt::upper(alias)) return area.get();
        return nullptr;
    }
    kx::expr::Area* byNumber(int number) override {
        auto it = areas_.find(number);
        return it == areas_.end() ? nullptr : it->second.get();
    }
    // Restore captures the current number before the scan. Its destructor puts that number back
    // after action() returns or throws. If the area is not held here, the current number stays as
    // it was during the action.
    kx::rt::Value evaluateIn(kx::expr::Area& area, const std::function<kx::rt::Value()>& action) override {
        struct Restore {
            int& current;
            int previous;
            ~Restore() { current = previous; }
        } restore{current_, current_};
        for (auto& [number, held] : areas_)
            if (held.get() == &area) current_ = number;
        return action();
    }

  private:
    kx::expr::Tables* previous_;
    std::map<int, std::unique_ptr<FakeArea>> areas_;
    int current_ = 1;
};

}  // namespace kxtest

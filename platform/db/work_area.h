#pragma once
// A numbered work area: an open table under an alias, its orders (one controlling), the record pointer with
// BOF/EOF/FOUND, the current record, locks, and relations into other areas.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/natural_order.h"
#include "platform/db/order.h"
#include "platform/db/settings.h"
#include "platform/db/table.h"

namespace kx::db {

class WorkArea;

// Where a relation sends its child area: a record number, or a key to seek in the child's controlling order.
using RelationTarget = std::variant<std::uint32_t, Key>;

struct Relation {
    WorkArea* child = nullptr;
    std::string expression;  // as written, for reports
    // Evaluated in the parent area after each of its moves.
    std::function<RelationTarget()> target;
};

class WorkArea {
  public:
    WorkArea(int number, std::string alias, std::unique_ptr<Table> table, const Settings& settings);
    ~WorkArea();
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int number() const { return number_; }
    const std::string& alias() const { return alias_; }
    Table& table() { return *table_; }

    // Orders: number 0 is natural order, 1.. the added ones.
    void addOrder(std::unique_ptr<Order> order);
    std::size_t orderCount() const { return orders_.size(); }
    Order& order(std::size_t number) { return number == 0 ? natural_ : *orders_.at(number - 1); }
    void setOrder(std::size_t number);
    std::size_t orderNumber() const { return controlling_; }
    Order& controllingOrder() { return order(controlling_); }

    void goTop();
    void goBottom();
    // Goes to a record by number whatever SET DELETED says; a number out of range goes to the end.
    void goTo(std::uint32_t recno);
    void skip(long count = 1);
    // Seeks in the controlling order under SET EXACT and, unless softSeek is given, SET SOFTSEEK.
    bool seek(const Key& key, std::optional<bool> softSeek = std::nullopt, bool fromEnd = false);

    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool found() const { return found_; }
    void setFound(bool found) { found_ = found; }
    // The current record number; at the end, the record count + 1.
    std::uint32_t recno() const { return recno_; }
    std::uint32_t recordCount() { return table_->recordCount(); }

    std::size_t fieldCount() const { return table_->file().fieldCount(); }
    std::optional<std::size_t> fieldIndex(std::string_view name) const {
        return table_->file().fieldIndex(name);
    }
    const FieldDescriptor& field(std::size_t index) const { return table_->file().field(index); }
    FieldValue get(std::size_t index);
    // Writes a field of the current record to the file at once; in shared use the record must be locked.
    // At the end of the table there is no record and nothing is written.
    void put(std::size_t index, const FieldValue& value);
    const Record& record() const { return current_; }
    // Replaces the whole current record image (same layout), as a row copy between identical tables does.
    void putRecord(const Record& image);

    bool deleted() const { return current_[0] == kDeletedFlag; }
    void deleteRecord() { setDeletedFlag(true); }
    void recall() { setDeletedFlag(false); }

    // Locks the current record (or recno) and re-reads it; false when another open holds it.
    bool lockRecord(std::optional<std::uint32_t> recno = std::nullopt);
    void unlockRecord(std::uint32_t recno) { table_->unlockRecord(recno); }
    bool lockFile() { return table_->lockFile(); }
    void unlockAll() { table_->unlockAll(); }
    // Appends a blank record and goes to it; in shared use the other record locks are released and the new
    // record is locked. False, with the pointer unmoved, when the append lock is refused.
    bool appendBlank();
    // Appends a whole record image, as appendBlank does.
    bool appendRecord(const Record& image);

    // Remove deleted records / all records; both need exclusive use or the file lock.
    void pack();
    void zap();

    void setRelation(Relation relation);
    void clearRelations() { relations_.clear(); }
    const std::vector<Relation>& relations() const { return relations_; }
    // Drops relations into child (the child area is closing).
    void forgetChild(const WorkArea* child);

    // The condition of the last LOCATE, for CONTINUE.
    void setLocateCondition(std::function<bool()> condition) { locateCondition_ = std::move(condition); }
    const std::function<bool()>& locateCondition() const { return locateCondition_; }

    // Writes buffered pages and the header.
    void flush() { table_->file().flush(); }

  private:
    bool visible(std::uint32_t recno);
    std::uint32_t firstVisibleFrom(std::uint32_t recno, bool forward);
    void load(std::uint32_t recno);
    void toEnd();
    void moved();
    void followRelation(const Relation& relation);
    void write(const Record& before);
    void setDeletedFlag(bool deleted);

    int number_;
    std::string alias_;
    std::unique_ptr<Table> table_;
    const Settings& settings_;
    NaturalOrder natural_;
    std::vector<std::unique_ptr<Order>> orders_;
    std::size_t controlling_ = 0;
    std::vector<Relation> relations_;
    std::function<bool()> locateCondition_;

    Record current_;
    std::uint32_t recno_ = 0;
    bool bof_ = false;
    bool eof_ = false;
    bool found_ = false;
};

}  // namespace kx::db

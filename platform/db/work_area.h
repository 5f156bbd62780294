#pragma once
// A numbered work area: an open table under an alias, its index files and orders (one controlling), the
// record pointer with BOF/EOF/FOUND, the current record, locks, and relations into other areas. It is the
// table as expressions see it (fields by name, record state), also while an index key is evaluated on
// another record image.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/index_file.h"
#include "platform/db/natural_order.h"
#include "platform/db/order.h"
#include "platform/db/record_source.h"
#include "platform/db/settings.h"
#include "platform/db/table.h"
#include "platform/expr/tables.h"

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

class WorkArea;
// Runs an action with the area current, for expressions that name its fields.
using InArea = std::function<rt::Value(WorkArea&, const std::function<rt::Value()>&)>;

// What a new tag is, as the user gives it.
struct TagRequest {
    std::string name;
    std::string keyExpression;
    std::string forExpression;
    bool unique = false;
    bool descending = false;
    std::string bag;  // Windows path of the index file; empty: the production index
};

class WorkArea final : public RecordSource {
  public:
    // Opens the production index (the table's name with ".cdx") when it exists; its tags become orders
    // 1..n. inArea makes the area current while key expressions run (nothing: run them as they come).
    // The destructor writes what is left (see flush), leaving marked the indexes of a table it could not
    // write.
    WorkArea(int number, std::string alias, std::unique_ptr<Table> table, const Settings& settings,
             InArea inArea = {});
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
    // The order of a tag by name (any case), 0 when there is none.
    std::size_t orderNamed(std::string_view tagName) const;
    // The index file an order lives in; nullptr for natural order and orders of no file.
    const IndexFile* bagOf(std::size_t number) const;

    // Index files (exclusive use or the file lock needed for all but addIndex and clearIndexes).
    // Builds a tag over every record and makes it the controlling order; creates the file when missing.
    void createTag(const TagRequest& request);
    void deleteTag(std::string_view tagName, std::string_view bag);
    // Rebuilds every tag of every open index file from its stored key and FOR texts.
    void reindex();
    // Opens another index file; its tags become the next orders.
    void addIndex(std::string_view bag);
    // Closes every index file but the production index.
    void clearIndexes();
    const std::vector<std::unique_ptr<IndexFile>>& indexes() const { return bags_; }
    // Why the production index could not be read when the table opened ("" when it could, or is missing).
    const std::string& indexDamage() const { return indexDamage_; }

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

    std::size_t fieldCount() const { return table_->file().fieldCount(); }
    std::optional<std::size_t> fieldIndex(std::string_view name) const {
        return table_->file().fieldIndex(name);
    }
    const FieldDescriptor& field(std::size_t index) const { return table_->file().field(index); }
    // A field of the current record; texts are views valid until the area moves or writes, or its table's
    // records are read otherwise (a memo text until the same field is read again).
    FieldView get(std::size_t index) { return table_->file().view(currentRecord(), index); }
    // Writes a field of the current record to the file at once; in shared use the record must be locked.
    // At the end of the table there is no record and nothing is written.
    void put(std::size_t index, const FieldValue& value);
    // The current record image, copied out of the table's buffer.
    const Record& record() const;
    bool deleted() const { return currentRecord()[0] == kDeletedFlag; }
    // Replaces the whole current record image (same layout), as a row copy between identical tables does.
    void putRecord(const Record& image);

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

    // Runs appends; with rebuild (and exclusive use) the orders are rebuilt once at the end, even when the
    // appends fail, instead of taking each new key.
    void appendInBulk(bool rebuild, const std::function<void()>& appends);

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

    // Writes buffered pages, the header and the index pages kept in memory: in exclusive use the table is
    // durable before the index pages, and the indexes are unmarked only then.
    void flush();

    // The table as expressions see it: on the current record, or on the record whose key is evaluated.
    expr::Area& expressionArea();
    static WorkArea& of(expr::Area& view);

    // Records for the index tags.
    std::uint32_t recordCount() override { return table_->recordCount(); }
    void readRecord(std::uint32_t recno, Record& into) override { table_->file().readRecord(recno, into); }
    Record blankRecord() override { return table_->file().blankRecord(); }
    const TableLayout& layout() override { return table_->file().layout(); }
    rt::Value evaluateOn(const expr::Expression& expression, std::uint32_t recno,
                         const Record& image) override;

  private:
    class View;
    struct Keying {
        std::uint32_t recno;
        const Record* image;
    };
    std::span<const std::uint8_t> image() const {
        return keying_ ? std::span<const std::uint8_t>(*keying_->image) : currentRecord();
    }
    // The current record where it lies in the table's buffer, or the area's copy of it.
    std::span<const std::uint8_t> currentRecord() const {
        if (inBuffer_ && table_->file().bufferGeneration() != bufferGeneration_) fetch(recno_);
        if (inBuffer_) return {inBuffer_, table_->file().layout().recordLength};
        return current_;
    }
    std::filesystem::path bagPath(std::string_view bag) const;
    IndexFile* openBag(const std::filesystem::path& path) const;
    void addOrdersOf(IndexFile& bag);
    void dropOrdersOf(const IndexFile& bag);
    void checkIndexWrite(const char* operation);
    void openProductionIndex();
    // Rebuilds every index file's tags from their stored texts, and every other order.
    void rebuildOrders();
    void rebuildBag(IndexFile& bag);
    // The orders of a bag just opened; a bag a writer left unfinished is rebuilt first, or refused as damaged
    // where this open cannot rebuild it.
    void addOrdersOfOpened(IndexFile& bag);
    // Marks the index files whose keys a write of the record may change (see IndexFile::Writing).
    std::vector<std::unique_ptr<IndexFile::Writing>> beginWrite(std::uint32_t recno, const Record* before,
                                                                const Record& after);

    bool visible(std::uint32_t recno);
    std::uint32_t firstVisibleFrom(std::uint32_t recno, bool forward);
    void load(std::uint32_t recno);
    // Finds the record in the table's buffer, or copies it into current_.
    void fetch(std::uint32_t recno) const;
    // Copies the current record into current_ when it is still in the buffer.
    Record& ownRecord() const;
    void toEnd();
    void moved();
    void followRelation(const Relation& relation);
    void write(const Record& before);
    // Changes the current record and writes it, checking first that it may be written; on a failure the
    // record stays as it was.
    void changeRecord(const std::function<void(Record&)>& change);
    void setDeletedFlag(bool deleted);

    int number_;
    std::string alias_;
    std::unique_ptr<Table> table_;
    const Settings& settings_;
    InArea inArea_;
    NaturalOrder natural_;
    std::vector<std::unique_ptr<IndexFile>> bags_;  // the production index first, when there is one
    std::vector<std::unique_ptr<Order>> orders_;
    std::string indexDamage_;
    bool upkeepDeferred_ = false;
    std::size_t controlling_ = 0;
    std::vector<Relation> relations_;
    std::function<bool()> locateCondition_;

    // The current record: in the table's buffer (inBuffer_, while the buffer's generation is the one it was
    // found in: reads are not copied), or in current_ (tables other processes write, the end, a record about
    // to change).
    mutable Record current_;
    mutable const std::uint8_t* inBuffer_ = nullptr;
    mutable std::uint64_t bufferGeneration_ = 0;
    Record probe_;  // a record looked at for its deleted flag only
    std::uint32_t recno_ = 0;
    bool bof_ = false;
    bool eof_ = false;
    bool found_ = false;
    std::optional<Keying> keying_;
    std::unique_ptr<View> view_;
};

}  // namespace kx::db

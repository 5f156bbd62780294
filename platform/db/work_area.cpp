/*
 * Keeps a record pointer moving through the controlling order, passing over records that SET
 * DELETED hides. The current record is held as a pointer into the table's buffer or as the area's
 * own copy. Every write goes through beginWrite, then the table write, then recordWritten on each
 * order, then done on each index Writing. Each move ends in moved(), which repositions the child
 * areas of relations. View exposes the area to expressions and switches to another record image
 * while evaluateOn runs.
 */
#include "platform/db/work_area.h"

#include <algorithm>

#include "platform/db/engine_error.h"
#include "platform/db/scope_guard.h"
#include "platform/db/tag_order.h"
#include "platform/db/value_conversion.h"

namespace kx::db {

WorkArea::WorkArea(int number, std::string alias, std::unique_ptr<Table> table, const Settings& settings,
                   InArea inArea)
    : number_(number),
      alias_(std::move(alias)),
      table_(std::move(table)),
      settings_(settings),
      inArea_(std::move(inArea)),
      natural_([this] { return table_->recordCount(); }),
      view_(std::make_unique<View>(*this)) {
    openProductionIndex();
    // Leaves the area on the first visible record, or at the end with BOF set when there is none.
    goTop();
}

WorkArea::~WorkArea() {
    // A destructor must not let an exception escape, since that would end the program.
    try {
        flush();
    } catch (...) {
        // The failure was raised by the close that came first (Workspace::close), or nobody is left to hear.
    }
}

void WorkArea::addOrder(std::unique_ptr<Order> order) {
    orders_.push_back(std::move(order));
}

void WorkArea::setOrder(std::size_t number) {
    // The number may equal the count because order 0 is natural order. With 3 added orders,
    // setOrder(3) is accepted and setOrder(4) throws.
    if (number > orders_.size())
        throw EngineError(GenCode::NoOrder, "order " + std::to_string(number) + " does not exist");
    controlling_ = number;
}

bool WorkArea::visible(std::uint32_t recno) {
    // Only byte 0, the deleted flag, is read. A record outside the buffer is read into probe_ so
    // that current_ is left untouched.
    if (!settings_.deleted) return true;
    if (const std::uint8_t* inBuffer = table_->file().recordInBuffer(recno))
        return inBuffer[0] != kDeletedFlag;
    table_->file().readRecord(recno, probe_);
    return probe_[0] != kDeletedFlag;
}

std::uint32_t WorkArea::firstVisibleFrom(std::uint32_t recno, bool forward) {
    Order& order = controllingOrder();
    // Returns 0 when the order runs out before a visible record is found.
    while (recno != 0 && !visible(recno))
        recno = forward ? order.next(recno) : order.previous(recno);
    return recno;
}

void WorkArea::load(std::uint32_t recno) {
    fetch(recno);
    recno_ = recno;
    eof_ = false;
}

void WorkArea::fetch(std::uint32_t recno) const {
    TableFile& file = table_->file();
    inBuffer_ = file.recordInBuffer(recno);
    // The pointer is trusted only while the buffer's generation matches. currentRecord fetches
    // again once the buffer has been reused.
    if (inBuffer_)
        bufferGeneration_ = file.bufferGeneration();
    else
        file.readRecord(recno, current_);
}

Record& WorkArea::ownRecord() const {
    // Copying out and dropping the pointer means a later buffer reuse cannot change the record
    // under a caller about to modify it.
    if (inBuffer_) {
        std::span<const std::uint8_t> bytes = currentRecord();
        current_.assign(bytes.begin(), bytes.end());
        inBuffer_ = nullptr;
    }
    return current_;
}

const Record& WorkArea::record() const {
    return ownRecord();
}

void WorkArea::toEnd() {
    inBuffer_ = nullptr;
    current_ = table_->file().blankRecord();
    // At the end the area holds a blank record, and recno is the count + 1.
    recno_ = table_->recordCount() + 1;
    eof_ = true;
}

void WorkArea::moved() {
    for (const Relation& relation : relations_)
        followRelation(relation);
}

void WorkArea::followRelation(const Relation& relation) {
    WorkArea& child = *relation.child;
    // When the parent is at the end, the child goes to its end with FOUND false, and its own
    // relations follow in turn.
    if (eof_) {
        child.toEnd();
        child.bof_ = false;
        child.found_ = false;
        child.moved();
        return;
    }
    RelationTarget target = relation.target();
    if (auto recno = std::get_if<std::uint32_t>(&target)) {
        child.goTo(*recno);
        // A record number counts as found when it is in range. A key is sought with soft seek off,
        // so a missing key sends the child to its end.
        child.found_ = !child.eof_;
    } else {
        child.seek(std::get<Key>(target), false);
    }
}

void WorkArea::goTop() {
    std::uint32_t recno = firstVisibleFrom(controllingOrder().first(), true);
    recno ? load(recno) : toEnd();
    // BOF is set only when no record is visible.
    bof_ = recno == 0;
    found_ = false;
    moved();
}

void WorkArea::goBottom() {
    std::uint32_t recno = firstVisibleFrom(controllingOrder().last(), false);
    recno ? load(recno) : toEnd();
    bof_ = recno == 0;
    found_ = false;
    moved();
}

void WorkArea::goTo(std::uint32_t recno) {
    // goTo bypasses firstVisibleFrom, so a deleted record can become current.
    recno >= 1 && recno <= table_->recordCount() ? load(recno) : toEnd();
    bof_ = false;
    found_ = false;
    moved();
}

void WorkArea::skip(long count) {
    Order& order = controllingOrder();
    bof_ = false;
    if (count == 0) {
        // skip(0) reloads the current record, picking up changes to it in the file.
        eof_ ? toEnd() : load(recno_);
    } else if (count > 0) {
        // Stops once the end is reached. Skipping 5 with 2 records left loads those 2, goes to the
        // end on the third step, and stops.
        for (long step = 0; step < count && !eof_; ++step) {
            std::uint32_t next = firstVisibleFrom(order.next(recno_), true);
            next ? load(next) : toEnd();
        }
    } else {
        for (long step = 0; step > count; --step) {
            // Stepping back from the end starts at the last visible record.
            std::uint32_t previous = eof_ ? firstVisibleFrom(order.last(), false)
                                          : firstVisibleFrom(order.previous(recno_), false);
            if (previous == 0) {
                // Before the first record: BOF, standing on the first record.
                std::uint32_t top = firstVisibleFrom(order.first(), true);
                top ? load(top) : toEnd();
                bof_ = true;
                break;
            }
            load(previous);
        }
    }
    found_ = false;
    moved();
}

bool WorkArea::seek(const Key& key, std::optional<bool> softSeek, bool fromEnd) {
    Order& order = controllingOrder();
    SeekMatch match = settings_.exact ? SeekMatch::Exact : SeekMatch::Partial;
    SeekResult result = order.seek(key, match, fromEnd);
    std::uint32_t recno = result.recno;
    // A match hidden by SET DELETED is passed over like any hidden record; the next one may still match.
    if (recno && !visible(recno)) {
        // The search for a visible record runs forward, or backward when seeking from the end.
        // FOUND is then re-tested on the record reached.
        recno = firstVisibleFrom(recno, !fromEnd);
        result.found = recno && order.keyMatches(recno, key, match);
    }
    bool stay = result.found || softSeek.value_or(settings_.softSeek);
    // A miss without soft seek goes to the end; so does a soft seek that found no record at all.
    recno&& stay ? load(recno) : toEnd();
    bof_ = false;
    found_ = result.found && recno != 0;
    moved();
    return found_;
}

class WorkArea::View final : public expr::Area {
  public:
    explicit View(WorkArea& area) : area_(area) {}
    WorkArea& area() { return area_; }

    std::string alias() const override { return area_.alias_; }
    std::optional<std::size_t> fieldIndex(std::string_view name) const override {
        return area_.fieldIndex(name);
    }
    rt::Value field(std::size_t index) override {
        TableFile& file = area_.table_->file();
        return toValue(file.field(index), file.view(area_.image(), index));
    }
    void assignField(std::size_t index, const rt::Value& value) override {
        try {
            area_.put(index, fromValue(area_.field(index), value));
        } catch (const EngineError& failure) {
            raiseEngineError(failure, "FIELDPUT", area_.alias_);
        }
    }
    // While a key is being evaluated, expressions see the keyed record's number, and BOF, EOF and
    // FOUND all read false.
    std::uint32_t recno() override { return area_.keying_ ? area_.keying_->recno : area_.recno_; }
    std::uint32_t recordCount() override { return area_.recordCount(); }
    bool bof() override { return !area_.keying_ && area_.bof_; }
    bool eof() override { return !area_.keying_ && area_.eof_; }
    bool found() override { return !area_.keying_ && area_.found_; }
    // image() is the keyed record during evaluateOn, so deleted() reports that record's flag, not
    // the current one's.
    bool deleted() override { return area_.image()[0] == kDeletedFlag; }

  private:
    WorkArea& area_;
};

expr::Area& WorkArea::expressionArea() {
    return *view_;
}

WorkArea& WorkArea::of(expr::Area& view) {
    return static_cast<View&>(view).area();
}

rt::Value WorkArea::evaluateOn(const expr::Expression& expression, std::uint32_t recno, const Record& image) {
    // The guard restores the previous keying_ also on an exception or a nested evaluation.
    ScopeGuard restore([this, saved = keying_] { keying_ = saved; });
    keying_ = Keying{recno, &image};
    // Without inArea_ the expression runs in whatever area is current.
    if (!inArea_) return expression.evaluate();
    return inArea_(*this, [&] { return expression.evaluate(); });
}

std::vector<std::unique_ptr<IndexFile::Writing>> WorkArea::beginWrite(std::uint32_t recno,
                                                                      const Record* before,
                                                                      const Record& after) {
    std::vector<IndexFile*> files;
    for (auto& bag : bags_) {
        // In shared use a write that moves no key leaves the indexes alone; in exclusive use the mark costs
        // nothing after the first write.
        bool moves = !bag->shared() || !before;
        for (auto& order : orders_) {
            auto* tag = dynamic_cast<TagOrder*>(order.get());
            if (!moves && tag && &tag->bag() == bag.get()) moves = tag->keyChanges(recno, *before, after);
        }
        if (moves) files.push_back(bag.get());
    }
    // Index locks are taken in one order by every process.
    std::sort(files.begin(), files.end(),
              [](const IndexFile* a, const IndexFile* b) { return a->path() < b->path(); });
    std::vector<std::unique_ptr<IndexFile::Writing>> writings;
    for (IndexFile* file : files)
        writings.push_back(std::make_unique<IndexFile::Writing>(*file));
    return writings;
}

void WorkArea::write(const Record& before) {
    // done() is reached only after the table write and every order's upkeep have returned.
    auto writings = beginWrite(recno_, &before, current_);
    table_->writeRecord(recno_, current_);
    for (auto& order : orders_)
        order->recordWritten(recno_, &before, current_);
    for (auto& writing : writings)
        writing->done();
}

void WorkArea::put(std::size_t index, const FieldValue& value) {
    changeRecord([&](Record& image) { table_->setValue(image, index, value); });
}

void WorkArea::putRecord(const Record& image) {
    changeRecord([&](Record& current) { current = image; });
}

void WorkArea::changeRecord(const std::function<void(Record&)>& change) {
    // At the end there is no record, so nothing is changed or written.
    if (eof_) return;
    // Checked before anything is written: a memo text goes to its file before the record does.
    table_->checkRecordWrite(recno_);
    ownRecord();
    // The copy taken before the change is both the image handed to the orders and what current_ is
    // restored to on a failure.
    Record before = current_;
    try {
        change(current_);
        write(before);
    } catch (...) {
        current_ = before;
        throw;
    }
}

void WorkArea::setDeletedFlag(bool deleted) {
    if (eof_) return;
    Record image = record();
    // record() gives a copy; only byte 0 changes, and the whole image is written back through
    // putRecord.
    image[0] = deleted ? kDeletedFlag : kLiveFlag;
    putRecord(image);
}

bool WorkArea::lockRecord(std::optional<std::uint32_t> recno) {
    std::uint32_t target = recno.value_or(recno_);
    if (!table_->lockRecord(target)) return false;
    // Another process may have changed the record before the lock was ours.
    if (target == recno_ && !eof_) load(recno_);
    return true;
}

bool WorkArea::appendBlank() {
    return appendRecord(table_->file().blankRecord());
}

bool WorkArea::appendRecord(const Record& image) {
    if (!table_->exclusive() && !table_->fileLocked()) {
        // The locked set is copied first because unlocking changes it during the loop.
        for (std::uint32_t held :
             std::vector(table_->lockedRecords().begin(), table_->lockedRecords().end())) {
            table_->unlockRecord(held);
        }
    }
    // Record 0 with no before image marks every index file, since every key is new.
    auto writings = beginWrite(0, nullptr, image);
    std::optional<Table::Appended> appended = table_->appendLocked(image);
    // With upkeep deferred the orders take no keys here; appendInBulk rebuilds them afterwards.
    if (appended && !upkeepDeferred_) {
        for (auto& order : orders_)
            order->recordWritten(appended->recno, nullptr, image);
    }
    // Records a stopped writer left uncounted may lack their keys: the mark stays up for the next exclusive
    // open.
    if (!appended || !appended->adoptedUncounted) {
        for (auto& writing : writings)
            writing->done();
    }
    // A refused append returns before the pointer or current_ is touched.
    if (!appended) return false;
    // The new record is kept as the area's own copy, not as a buffer pointer.
    inBuffer_ = nullptr;
    current_ = image;
    recno_ = appended->recno;
    bof_ = eof_ = found_ = false;
    moved();
    return true;
}

void WorkArea::flush() {
    table_->file().flush();
    for (auto& bag : bags_)
        bag->flush();
}

void WorkArea::appendInBulk(bool rebuild, const std::function<void()>& appends) {
    // Without a rebuild, exclusive use and at least one order, each append keeps the keys itself.
    if (!rebuild || !table_->exclusive() || orders_.empty()) return appends();
    upkeepDeferred_ = true;
    try {
        appends();
    } catch (...) {
        upkeepDeferred_ = false;
        // Rebuilding before rethrowing gives the orders the records appended before the failure.
        rebuildOrders();
        throw;
    }
    upkeepDeferred_ = false;
    rebuildOrders();
}

void WorkArea::pack() {
    table_->checkExclusiveUse("PACK");
    ownRecord();  // the buffer goes with the old file; a failed PACK leaves the area where it was
    // The new table comes before its new indexes: until they replace the old ones those are marked.
    for (auto& bag : bags_)
        bag->mark();
    // The mark is set first, then the table is packed, the orders rebuilt, and the pointer sent to
    // the top, because record numbers change.
    table_->pack();
    rebuildOrders();
    goTop();
}

void WorkArea::zap() {
    table_->checkExclusiveUse("ZAP");
    ownRecord();
    for (auto& bag : bags_)
        bag->mark();
    table_->zap();
    rebuildOrders();
    goTop();
}

void WorkArea::setRelation(Relation relation) {
    relations_.push_back(std::move(relation));
    // The child is positioned at once, before the parent moves again.
    followRelation(relations_.back());
}

void WorkArea::forgetChild(const WorkArea* child) {
    // Removes every relation into that child, not only the first.
    std::erase_if(relations_, [child](const Relation& relation) { return relation.child == child; });
}

}  // namespace kx::db

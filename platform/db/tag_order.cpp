/*
 * Presents one tag of an index bag as a record order. First, last, next, previous and seek run
 * inside the bag's read and return record numbers, 0 meaning none or outside the scope. A
 * descending tag reverses stored order, so each move first works out its stored direction. The tag
 * and cursor are cached and fetched again when the bag's change count moves or the bag is shared.
 * Writes call keyChanges, then recordWritten for the same record: pending_ carries the keys
 * between the two calls, and lastFiled_ spares evaluating the old image again.
 */
#include "platform/db/tag_order.h"

#include "platform/db/work_area.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

cdx::Cursor::Match cursorMatch(SeekMatch match) {
    return match == SeekMatch::Exact ? cdx::Cursor::Match::Exact : cdx::Cursor::Match::Partial;
}

}  // namespace

TagOrder::TagOrder(IndexFile& bag, const cdx::TagDefinition& definition, RecordSource& records)
    : bag_(bag),
      definition_(definition),
      records_(records),
      keys_(definition.name, definition.keyExpression, definition.forExpression, records,
            definition.keyLength) {}

cdx::Tag& TagOrder::tag(cdx::CompoundIndex& index) {
    // A shared bag is fetched again on every call. Otherwise the cached tag stays until the bag's
    // change count differs from the one last seen.
    if (!tag_ || tagChanges_ != bag_.changes() || bag_.shared()) {
        tag_ = index.tag(definition_.name, {.keyType = keys_.type(), .collation = &keys_.collation()});
        tagChanges_ = bag_.changes();
    }
    return *tag_;
}

cdx::Cursor& TagOrder::cursor(cdx::CompoundIndex& index) {
    if (!cursor_ || cursorChanges_ != bag_.changes() || bag_.shared()) {
        cursor_.emplace(tag(index).cursor());
        cursorChanges_ = bag_.changes();
    }
    return *cursor_;
}

bool TagOrder::step(cdx::Cursor& cursor, bool forward) const {
    bool stored = forward != definition_.descending;
    // From an invalid cursor, stepping back in stored order lands on the last entry, while
    // stepping forward fails.
    if (!cursor.valid()) return stored ? false : cursor.last();
    return stored ? cursor.next() : cursor.prev();
}

bool TagOrder::seekFrom(cdx::Cursor& cursor, const Key& bound, SeekMatch match, bool atOrAfter) const {
    bool storedFirst = atOrAfter != definition_.descending;
    return storedFirst ? cursor.seek(bound, cursorMatch(match)) : cursor.seekLast(bound, cursorMatch(match));
}

bool TagOrder::inScope(const cdx::Cursor& cursor) const {
    if (!cursor.valid()) return false;
    // For a descending tag, multiplying by -1 flips each comparison so top and bottom keep their
    // logical meaning. Example: ascending with top "B", a key "A..." compares -1 and is out of
    // scope.
    int direction = definition_.descending ? -1 : 1;
    if (top_ && keys_.compare(cursor.key(), *top_, SeekMatch::Partial) * direction < 0) return false;
    if (bottom_ && keys_.compare(cursor.key(), *bottom_, SeekMatch::Partial) * direction > 0) return false;
    return true;
}

std::uint32_t TagOrder::here(const cdx::Cursor& cursor) const {
    return inScope(cursor) ? cursor.record() : 0;
}

std::uint32_t TagOrder::edge(bool top) {
    return bag_.read([&](cdx::CompoundIndex& index) {
        cdx::Cursor& c = cursor(index);
        const std::optional<Key>& bound = top ? top_ : bottom_;
        if (bound) {
            // The top edge seeks the first key matching the top bound, and the bottom edge the
            // last key matching the bottom bound, both as partial matches.
            seekFrom(c, *bound, SeekMatch::Partial, top);
        } else {
            top != definition_.descending ? c.first() : c.last();
        }
        return here(c);
    });
}

std::uint32_t TagOrder::first() {
    return edge(true);
}

std::uint32_t TagOrder::last() {
    return edge(false);
}

std::uint32_t TagOrder::neighbour(std::uint32_t recno, bool forward) {
    return bag_.read([&](cdx::CompoundIndex& index) {
        cdx::Cursor& c = cursor(index);
        // The cursor is used only while it still stands on recno. Otherwise the entry is found
        // again from the record's current image.
        if (!c.valid() || c.record() != recno) {
            Record image;
            records_.readRecord(recno, image);
            // A record outside the tag (its FOR condition false) stands where its key would be.
            bool listed = c.seekEntry(keys_.key(recno, image), recno);
            bool storedForward = forward != definition_.descending;
            // An unlisted record leaves the cursor where its entry would be. Moving forward in
            // stored order, that position is already the answer; moving backward needs one step
            // back, or the last entry if the cursor ran past the end.
            if (!listed && storedForward) return here(c);
            if (!listed) {
                c.valid() ? c.prev() : c.last();
                return here(c);
            }
        }
        const cdx::Entry from{std::string(c.key()), c.record()};
        step(c, forward);
        // A sibling chain that leads back would walk for ever: each step must move on in stored order.
        if (c.valid()) {
            // Equal keys are ordered by record number.
            int order = keys_.collation().compare(c.key(), from.key);
            bool ahead = order > 0 || (order == 0 && c.record() > from.record);
            if (ahead != (forward != definition_.descending)) {
                throw corruption(bag_.path().filename().string() + ": damaged index: tag " +
                                 definition_.name + " leads back in its order");
            }
        }
        return here(c);
    });
}

std::vector<cdx::Entry> TagOrder::entries() {
    return bag_.read([&](cdx::CompoundIndex& index) { return tag(index).entries(); });
}

std::uint32_t TagOrder::next(std::uint32_t recno) {
    return neighbour(recno, true);
}

std::uint32_t TagOrder::previous(std::uint32_t recno) {
    return neighbour(recno, false);
}

SeekResult TagOrder::seek(const Key& key, SeekMatch match, bool fromEnd) {
    return bag_.read([&](cdx::CompoundIndex& index) {
        cdx::Cursor& c = cursor(index);
        bool found = seekFrom(c, key, match, !fromEnd);
        // Seeking the last match stands, when there is none, on the first key after the sought one.
        if (!found && fromEnd && !step(c, true) && !c.valid()) definition_.descending ? c.last() : c.first();
        std::uint32_t recno = here(c);
        // A match outside the scope gives record 0 and found false.
        return SeekResult{recno, found && recno != 0};
    });
}

bool TagOrder::keyMatches(std::uint32_t recno, const Key& key, SeekMatch match) {
    Record image;
    records_.readRecord(recno, image);
    std::optional<Key> stored = keys_.qualifyingKey(recno, image);
    return stored && keys_.compare(*stored, key, match) == 0;
}

void TagOrder::setScope(std::optional<Key> top, std::optional<Key> bottom) {
    top_ = std::move(top);
    bottom_ = std::move(bottom);
}

void TagOrder::insert(cdx::CompoundIndex& index, const Key& key, std::uint32_t recno) {
    cdx::Tag& t = tag(index);
    // When insert reports false on a unique tag, the record listed under the key is replaced if
    // its number is higher. Example: key held by record 7, inserting record 3 removes 7 and lists
    // 3; inserting 9 changes nothing.
    if (t.insert(key, recno) || !definition_.unique) return;
    // A unique tag lists the lowest record of each key.
    cdx::Cursor holder = t.cursor();
    holder.seek(key);
    if (holder.valid() && holder.record() > recno) {
        t.remove(key, holder.record());
        t.insert(key, recno);
    }
}

void TagOrder::remove(cdx::CompoundIndex& index, const Key& key, std::uint32_t recno) {
    cdx::Tag& t = tag(index);
    if (!t.remove(key, recno) || !definition_.unique) return;
    // The next record with the same key takes the removed one's place in a unique tag.
    Record image;
    // Records are scanned from 1 upwards, so the first whose qualifying key equals the removed one
    // is the lowest such record. In the worst case every record in the table is read.
    for (std::uint32_t other = 1; other <= records_.recordCount(); ++other) {
        if (other == recno) continue;
        records_.readRecord(other, image);
        if (keys_.qualifyingKey(other, image) == key) {
            t.insert(key, other);
            return;
        }
    }
}

TagOrder::KeyChange TagOrder::keysOf(std::uint32_t recno, const Record* before, const Record& after) {
    if (before && !keys_.mayChange(*before, after))
        return KeyChange{recno, after, std::nullopt, std::nullopt, false};
    KeyChange change{recno, after, std::nullopt, keys_.qualifyingKey(recno, after)};
    if (before) {
        // lastFiled_ holds the key filed for the image left by the last write. When that image
        // equals before, its key is reused instead of evaluating the old image again.
        bool filedJustNow = lastFiled_ && lastFiled_->recno == recno && lastFiled_->image == *before;
        change.was = filedJustNow ? lastFiled_->key : keys_.qualifyingKey(recno, *before);
    }
    return change;
}

bool TagOrder::keyChanges(std::uint32_t recno, const Record& before, const Record& after) {
    // Kept for recordWritten, which reuses it when called with the same record number and after
    // image.
    pending_ = keysOf(recno, &before, after);
    return pending_->was != pending_->is;
}

void TagOrder::recordWritten(std::uint32_t recno, const Record* before, const Record& after) {
    bool found = pending_ && pending_->recno == recno && pending_->after == after;
    KeyChange change = found ? std::move(*pending_) : keysOf(recno, before, after);
    pending_.reset();
    if (!change.evaluated) {
        // The record stays under the key it had: what was filed for it last still holds for the new image.
        if (lastFiled_ && before && lastFiled_->recno == recno && lastFiled_->image == *before) {
            lastFiled_->image = after;
        } else {
            lastFiled_.reset();
        }
        return;
    }
    // Cleared before the index changes, so if bag_.change throws, no cached key remains for an
    // image the tag may not hold.
    lastFiled_.reset();
    if (change.was != change.is) {
        bag_.change([&](cdx::CompoundIndex& index) {
            // Removal goes first, so on a unique tag the old entry is gone before the new key is
            // inserted.
            if (change.was) remove(index, *change.was, recno);
            if (change.is) insert(index, *change.is, recno);
        });
    }
    lastFiled_ = Filed{recno, after, std::move(change.is)};
}

void TagOrder::build(cdx::CompoundIndex& index, const cdx::TagDefinition& definition, const TagKeys& keys,
                     RecordSource& records) {
    cdx::TagBuilder builder =
        index.buildTag(definition, {.keyType = keys.type(), .collation = &keys.collation()});
    Record image;
    std::uint32_t count = records.recordCount();
    for (std::uint32_t recno = 1; recno <= count; ++recno) {
        records.readRecord(recno, image);
        if (std::optional<Key> key = keys.qualifyingKey(recno, image)) builder.add(*key, recno);
    }
    builder.finish();
}

std::optional<std::uint32_t> productionIndexCounterAsRebuilt(WorkArea& area) {
    if (area.orderCount() == 0) return std::nullopt;
    IndexFile* bag = nullptr;
    for (std::size_t number = 1; number <= area.orderCount(); ++number) {
        auto* tag = dynamic_cast<TagOrder*>(&area.order(number));
        // Every order must be a TagOrder from one and the same bag, and each tag's keys must
        // depend on the record bytes alone; otherwise there is no counter to return.
        if (!tag || (bag && &tag->bag() != bag) || !tag->keys().fromRecordAlone()) return std::nullopt;
        bag = &tag->bag();
    }
    std::filesystem::path production = area.table().path();
    production.replace_extension(".cdx");
    // The bag must sit in the table's directory and carry the table's name with .cdx, compared
    // without regard to case.
    if (bag->path().parent_path() != production.parent_path() ||
        !rt::equalIgnoringCase(bag->path().filename().string(), production.filename().string()))
        return std::nullopt;
    return bag->counterAsRebuilt();
}

}  // namespace kx::db

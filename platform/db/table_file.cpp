#include "platform/db/table_file.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

TableLayout readLayout(Storage& dbf) {
    std::uint64_t fileSize = dbf.size();
    std::vector<std::uint8_t> prefix(kHeaderPrefix);
    if (dbf.readAt(0, prefix) < kHeaderPrefix) throw corruption("the file is shorter than a table header");
    std::vector<std::uint8_t> header(std::max<std::size_t>(headerLengthOf(prefix), kHeaderPrefix));
    header.resize(dbf.readAt(0, header));
    return parseLayout(header, fileSize);
}

void stampToday(TableLayout& layout) {
    auto days = std::chrono::floor<std::chrono::days>(rt::clock().now());
    std::chrono::year_month_day today{days};
    layout.updateYear = int(today.year());
    layout.updateMonth = int(unsigned(today.month()));
    layout.updateDay = int(unsigned(today.day()));
}

}  // namespace

TableFile::TableFile(Storage& dbf, Storage* memo)
    : rawDbf_(dbf), dbf_(dbf), layout_(readLayout(dbf)), codec_(layout_) {
    // The memo file is never buffered: a memo text reaches the file before any record that points at it.
    if (memo && layout_.hasMemoFields()) memo_ = std::make_unique<MemoFile>(*memo);
    // A page of records that leaves memory takes the header's count along (the count stays current), and
    // the memo texts its records point at go first. Records changed in place need neither: each is old or
    // new whenever it reaches the file, as in unbuffered writes.
    dbf_.setBeforeEviction([this] {
        if (!countDeferred_ && (layout_.recordCount != countFlushed_ || memoWritten_)) writeCount();
    });
    countFlushed_ = layout_.recordCount;
}

TableFile::~TableFile() {
    try {
        flush();
    } catch (...) {
        // A close after a failed write: that write already raised its error.
    }
}

void TableFile::create(Storage& dbf, Storage* memo, const std::vector<FieldSpec>& structure) {
    TableLayout layout = layoutFor(structure);
    stampToday(layout);
    std::vector<std::uint8_t> bytes = encodeLayout(layout);
    bytes.push_back(kEndOfFile);
    dbf.resize(0);
    dbf.writeAt(0, bytes);
    dbf.flush();
    if (memo && layout.hasMemoFields()) {
        MemoFile::create(*memo);
        memo->flush();
    }
}

std::optional<std::size_t> TableFile::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
        const std::string& candidate = layout_.fields[i].name;
        if (rt::equalIgnoringCase(candidate, name)) return i;
    }
    return std::nullopt;
}

void TableFile::refreshRecordCount() {
    std::uint64_t size = rawDbf_.size();
    std::uint64_t whole =
        size > layout_.headerLength ? (size - layout_.headerLength) / layout_.recordLength : 0;
    layout_.recordCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(whole, 0xFFFFFFFFu));
}

std::uint32_t TableFile::uncountedRecords() {
    refreshRecordCount();
    std::array<std::uint8_t, 4> counted{};
    rawDbf_.readAt(4, counted);
    std::uint32_t inHeader = readLe(counted);
    return layout_.recordCount > inHeader ? layout_.recordCount - inHeader : 0;
}

void TableFile::checkRecordNumber(std::uint32_t recno) const {
    if (recno < 1 || recno > layout_.recordCount) {
        throw EngineError(GenCode::Read, "record " + std::to_string(recno) + " does not exist");
    }
}

void TableFile::readRecord(std::uint32_t recno, Record& into) {
    checkRecordNumber(recno);
    into.resize(layout_.recordLength);
    if (dbf_.readAt(layout_.recordOffset(recno), into) < into.size()) {
        throw corruption("record " + std::to_string(recno) + " is cut short by the end of the file");
    }
}

const std::uint8_t* TableFile::recordInBuffer(std::uint32_t recno) {
    checkRecordNumber(recno);
    if (!buffering_) return nullptr;
    return dbf_.bytesAt(layout_.recordOffset(recno), layout_.recordLength);
}

void TableFile::writeRecord(std::uint32_t recno, const Record& record) {
    checkRecordNumber(recno);
    dbf_.writeAt(layout_.recordOffset(recno), record);
    changed_ = true;
}

std::uint32_t TableFile::appendRecord(const Record& record) {
    if (layout_.recordCount == 0xFFFFFFFFu) throw EngineError(GenCode::Write, "the table is full");
    std::uint32_t recno = layout_.recordCount + 1;
    appended_.assign(record.begin(), record.end());
    appended_.push_back(kEndOfFile);
    dbf_.writeAt(layout_.recordOffset(recno), appended_);
    layout_.recordCount = recno;
    changed_ = true;
    // Unbuffered, the header follows the record at once; buffered, flush writes it after the records.
    if (!buffering_) writeHeaderPrefix();
    return recno;
}

FieldView TableFile::memoView(std::span<const std::uint8_t> record, std::size_t index) {
    FieldView stored = codec_.view(index, record);
    auto memoRef = std::get_if<MemoRef>(&stored);
    if (!memoRef) return stored;  // null
    if (!memo_) return std::string_view();
    if (memoTexts_.size() <= index) memoTexts_.resize(layout_.fields.size());
    memoTexts_[index] = memo_->read(memoRef->block);
    return std::string_view(memoTexts_[index]);
}

void TableFile::setValue(Record& record, std::size_t index, const FieldValue& value) {
    const FieldDescriptor& target = field(index);
    if (!target.isMemo() && !(target.type == 'B' && target.length != 8))
        return codec_.encode(index, value, record);
    auto stored = codec_.decode(index, record);
    if (auto previous = std::get_if<MemoRef>(&stored)) {
        auto text = std::get_if<std::string>(&value);
        if (!text) return codec_.encode(index, value, record);  // a pointer as it is, or the data-type error
        if (!memo_)
            throw EngineError(GenCode::Write, "the table has no memo file for field " + field(index).name);
        // The memo text goes to disk before the record points at it.
        codec_.encode(index, MemoRef{memo_->write(*text, previous->block)}, record);
        memoWritten_ = true;
        return;
    }
    codec_.encode(index, value, record);
}

void TableFile::writePacked(Storage& into) {
    TableLayout packed = layout_;
    packed.recordCount = 0;
    stampToday(packed);
    std::vector<std::uint8_t> header = encodeLayout(packed);
    into.writeAt(0, header);
    Record record;
    for (std::uint32_t recno = 1; recno <= layout_.recordCount; ++recno) {
        readRecord(recno, record);
        if (record[0] == kDeletedFlag) continue;
        into.writeAt(packed.recordOffset(++packed.recordCount), record);
    }
    const std::uint8_t end = kEndOfFile;
    into.writeAt(packed.recordOffset(packed.recordCount + 1), std::span(&end, 1));
    into.writeAt(0, encodeHeaderPrefix(packed));
}

void TableFile::writeZapped(Storage& into, Storage* memoInto) const {
    TableLayout zapped = layout_;
    zapped.recordCount = 0;
    stampToday(zapped);
    std::vector<std::uint8_t> bytes = encodeLayout(zapped);
    bytes.push_back(kEndOfFile);
    into.writeAt(0, bytes);
    if (memo_ && memoInto) MemoFile::create(*memoInto, memo_->blockSize());
}

void TableFile::setProductionIndexFlag(bool on) {
    std::uint8_t flags =
        on ? layout_.tableFlags | kFlagProductionIndex : layout_.tableFlags & ~kFlagProductionIndex;
    if (flags == layout_.tableFlags) return;
    layout_.tableFlags = flags;
    changed_ = true;
    flush();
}

void TableFile::setBuffering(bool on) {
    flush();
    buffering_ = on;
    dbf_.setBuffering(on);
}

void TableFile::writeHeaderPrefix() {
    stampToday(layout_);
    dbf_.writeThrough(0, encodeHeaderPrefix(layout_));
}

void TableFile::flush() {
    if (!changed_) return;
    writeCount();
    // Buffered, the count is durable too before anything written after the table (its indexes) may be.
    if (buffering_) rawDbf_.sync();
    changed_ = false;
}

void TableFile::writeCount() {
    // Records reach the file before the header that counts them, so that a kill never leaves a count too
    // high; buffered (no other process writes the table) the memo texts and then the records are durable
    // first, so that a power cut does not either. The header needs no sync of its own here: a count that
    // is lost only counts fewer records, and the next sync takes it along.
    if (buffering_ && memo_) memo_->sync();
    dbf_.flush();
    if (buffering_) rawDbf_.sync();
    writeHeaderPrefix();
    countFlushed_ = layout_.recordCount;
    memoWritten_ = false;
}

void TableFile::discard() {
    dbf_.discard();
    changed_ = false;
    memoWritten_ = false;
}

}  // namespace kx::db

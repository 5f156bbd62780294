// Feeds arbitrary bytes to the header, record and memo readers. Every failure must be an EngineError, never a
// crash or a hang. Two shapes of input: raw (the first byte splits the rest into a table file and a memo
// file) and shaped (a valid header of fields the input chooses, then the input's bytes as records and as memo
// blocks), so that the record and memo readers are reached without first guessing a valid header.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"
#include "platform/db/memo_file.h"
#include "platform/db/table_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Shape {
    char type;
    std::uint8_t length;
};
constexpr Shape kShapes[] = {{'C', 7}, {'N', 8}, {'F', 6}, {'D', 8}, {'L', 1}, {'M', 10}, {'M', 4},
                             {'I', 4}, {'B', 8}, {'Y', 8}, {'T', 8}, {'V', 6}, {'0', 1}};

// A valid header with 1 to 8 fields chosen by the input, followed by the input's bytes as records.
Bytes shapedTable(const std::uint8_t*& data, std::size_t& size) {
    kx::db::TableLayout layout;
    layout.version = 0x30;
    std::size_t fields = 1 + data[0] % 8;
    ++data, --size;
    for (std::size_t i = 0; i < fields && size > 0; ++i, ++data, --size) {
        const Shape& shape = kShapes[data[0] % std::size(kShapes)];
        kx::db::FieldDescriptor field{"F" + std::to_string(i),    shape.type,         shape.length, 2,
                                      std::uint8_t(data[0] >> 6), layout.recordLength};
        layout.fields.push_back(field);
        layout.recordLength = std::uint16_t(layout.recordLength + shape.length);
    }
    layout.headerLength = std::uint16_t(32 + 32 * layout.fields.size() + 1);
    std::size_t records = std::min<std::size_t>(size / 2 / layout.recordLength, 64);
    layout.recordCount = std::uint32_t(records);
    Bytes table = kx::db::encodeLayout(layout);
    table.insert(table.end(), data, data + records * layout.recordLength);
    data += records * layout.recordLength;
    size -= records * layout.recordLength;
    return table;
}

// A memo header naming the input's bytes as used blocks of 64 bytes.
Bytes shapedMemo(const std::uint8_t* data, std::size_t size) {
    Bytes memo(kx::db::kMemoHeaderSize, 0);
    memo.insert(memo.end(), data, data + size);
    memo.resize((memo.size() + 63) / 64 * 64);
    kx::db::writeBe(std::span(memo).subspan(0, 4), std::uint32_t(memo.size() / 64));
    kx::db::writeBe(std::span(memo).subspan(6, 2), 64);
    return memo;
}

void readEverything(Bytes tableBytes, Bytes memoBytes) {
    kx::db::MemoryStorage dbf(std::move(tableBytes));
    kx::db::MemoryStorage fpt(std::move(memoBytes));
    try {
        kx::db::TableFile table(dbf, fpt.size() ? &fpt : nullptr);
        kx::db::Record record;
        for (std::uint32_t recno = 1; recno <= table.recordCount() && recno <= 64; ++recno) {
            table.readRecord(recno, record);
            for (std::size_t i = 0; i < table.fieldCount(); ++i) {
                try {
                    table.value(record, i);
                } catch (const kx::db::EngineError&) {
                }
            }
        }
    } catch (const kx::db::EngineError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    bool shaped = data[0] & 1;
    std::size_t split = 1 + std::size_t(data[1]) * (size - 2) / 255;
    data += 2, size -= 2;
    if (shaped) {
        Bytes table = shapedTable(data, size);
        readEverything(std::move(table), shapedMemo(data, size));
    } else {
        split = std::min(split, size);
        readEverything(Bytes(data, data + split), Bytes(data + split, data + size));
    }
    return 0;
}

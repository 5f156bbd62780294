// Feeds arbitrary bytes to the header, record and memo readers: the first byte splits the input into a table
// file and a memo file. Every failure must be an EngineError, never a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "platform/db/engine_error.h"
#include "platform/db/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t split = 1 + std::size_t(data[0]) * (size - 1) / 255;
    kx::db::MemoryStorage dbf(std::vector<std::uint8_t>(data + 1, data + split));
    kx::db::MemoryStorage fpt(std::vector<std::uint8_t>(data + split, data + size));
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
    return 0;
}

// What the engine's crash checks cost (see README.md): the dirty mark of an index around each shared write
// of a key, and once per flush in exclusive use, beside the writes they guard.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/engine.h"
#include "platform/rt/error.h"

namespace {

using kx::db::WorkArea;
using kx::rt::Value;

const std::uint32_t kRows = kx::bench::rowsFor(100000);
const std::uint32_t kWrites = kx::bench::rowsFor(10000);

Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

// A table of kRows rows with two tags, made once.
const std::string& table() {
    static kx::rt::ScopedErrorBlock failures{[](kx::rt::Error& error) -> Value {
        std::fprintf(stderr, "engine error: %s\n", error.description.c_str());
        std::abort();
    }};
    static const std::string path = [] {
        std::string made = (kx::bench::scratchFolder() / "MARKED.DBF").string();
        kx::db::createTable(made, Value::arrayOf({field("CODE", "C", 12), field("QTY", "N", 8)}));
        kx::db::useArea(true, made, "", false, false);
        WorkArea& area = *kx::db::workspace().currentArea();
        for (std::uint32_t row = 0; row < kRows; ++row) {
            area.appendBlank();
            area.put(0, "C" + std::to_string(row * 2654435761u % 1000000007u));
            area.put(1, double(row % 1000));
        }
        kx::db::createTag("CODE", "CODE");
        kx::db::createTag("QTY", "QTY");
        kx::db::workspace().closeAll();
        return made;
    }();
    return path;
}

WorkArea& opened(bool exclusive) {
    kx::db::workspace().closeAll();
    return kx::db::workspace().use(table(), "MARKED", {.exclusive = exclusive});
}

// Shared use: lock a row, write a key of both tags, unlock; each write raises and lowers the mark.
void SharedKeyWrites(benchmark::State& state) {
    WorkArea& area = opened(false);
    std::uint32_t round = 0;
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < kWrites; ++i, ++round) {
            std::uint32_t recno = 1 + round * 7919 % kRows;
            area.lockRecord(recno);
            area.goTo(recno);
            area.put(1, double(round % 5000));
            area.unlockRecord(recno);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWrites);
}
BENCHMARK(SharedKeyWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mark alone, as a shared write takes it: the index lock, the mark raised and lowered.
void SharedMarks(benchmark::State& state) {
    WorkArea& area = opened(false);
    kx::db::IndexFile& bag = *area.indexes().front();
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < kWrites; ++i) {
            kx::db::IndexFile::Writing writing(bag);
            writing.done();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWrites);
}
BENCHMARK(SharedMarks)->Unit(benchmark::kMillisecond)->Iterations(1);

// Exclusive use: a key write and a flush, over and over; each flush makes table and index durable and
// lowers the mark, each first write after it raises the mark again (a synced header write).
void ExclusiveWriteAndFlush(benchmark::State& state) {
    WorkArea& area = opened(true);
    const std::uint32_t cycles = kx::bench::fixedRows(200);
    std::uint32_t round = 0;
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < cycles; ++i, ++round) {
            area.goTo(1 + round * 7919 % kRows);
            area.put(1, double(round % 5000));
            area.flush();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * cycles);
}
BENCHMARK(ExclusiveWriteAndFlush)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mark alone in exclusive use: raised with a synced header write, lowered at the flush.
void ExclusiveMarks(benchmark::State& state) {
    WorkArea& area = opened(true);
    kx::db::IndexFile& bag = *area.indexes().front();
    const std::uint32_t cycles = kx::bench::fixedRows(200);
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < cycles; ++i) {
            bag.mark();
            bag.flush();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * cycles);
}
BENCHMARK(ExclusiveMarks)->Unit(benchmark::kMillisecond)->Iterations(1);

// The check at an exclusive open reads the mark from the header page it reads anyway: an open and close of
// the table with its two tags, the whole of it.
void ExclusiveOpenAndClose(benchmark::State& state) {
    const std::uint32_t cycles = kx::bench::fixedRows(1000);
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < cycles; ++i)
            opened(true);
    }
    kx::db::workspace().closeAll();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * cycles);
}
BENCHMARK(ExclusiveOpenAndClose)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

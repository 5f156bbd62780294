// The table engine on a table with a memo field, the tasks dbf_peer.py times for the Python xBase module on
// the same rows: appending them, a full scan reading every field, reading every memo text.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/peers/sample_rows.h"
#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/workspace.h"

namespace {

namespace fs = std::filesystem;

// kRows is the number of rows appended to every memo table and the count each benchmark reports
// per iteration.
const std::uint32_t kRows = kx::bench::rowsFor(50000);

// These are field positions in the order given to Table::create below, used as indexes by put and
// get.
enum Field : std::size_t { kName, kAmount, kDay, kFlag, kNotes };

// Creates the table, opens it exclusively in a local workspace, and appends kRows rows, filling
// each field of the blank record by position. The workspace ends with this call.
void makeMemoTable(const fs::path& path) {
    kx::db::Table::create(path.string(), {{"NAME", 'C', 30, 0},
                                          {"AMOUNT", 'N', 12, 2},
                                          {"DAY", 'D', 8, 0},
                                          {"FLAG", 'L', 1, 0},
                                          {"NOTES", 'M', 10, 0}});
    kx::db::Workspace workspace;
    kx::db::WorkArea& area = workspace.use(path.string(), std::nullopt, {.exclusive = true});
    for (std::uint32_t i = 0; i < kRows; ++i) {
        const kx::bench::SampleRow row = kx::bench::sampleRow(i);
        area.appendBlank();
        area.put(kName, row.name);
        area.put(kAmount, row.amount);
        area.put(kDay, kx::db::Date{row.julianDay});
        area.put(kFlag, row.flag);
        area.put(kNotes, kx::bench::sampleNotes(i));
    }
}

// The table is built on first call only, so the scans read a table made before their timing.
const fs::path& memoTable() {
    static const fs::path path = [] {
        fs::path made = kx::bench::scratchFolder() / "MEMOS.DBF";
        makeMemoTable(made);
        return made;
    }();
    return path;
}

// Each iteration rebuilds APPEND.DBF from the start, so the timed work is the creation plus kRows
// appends with their memo texts.
void EngineMemoAppend(benchmark::State& state) {
    const fs::path path = kx::bench::scratchFolder() / "APPEND.DBF";
    for (auto _ : state)
        makeMemoTable(path);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Reads the given fields of every row.
template <class ReadRow>
void scan(benchmark::State& state, ReadRow readRow) {
    kx::db::Workspace workspace;
    // memoTable() is reached before the loop, so a first-time build is not timed.
    kx::db::WorkArea& area = workspace.use(memoTable().string(), std::nullopt, {.exclusive = true});
    for (auto _ : state) {
        // One pass from the first row until eof visits every row once per iteration.
        for (area.goTop(); !area.eof(); area.skip())
            readRow(area);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void EngineMemoFullScan(benchmark::State& state) {
    scan(state, [](kx::db::WorkArea& area) {
        // Reads all five fields of each row, including the memo.
        for (std::size_t i = 0; i < area.fieldCount(); ++i)
            benchmark::DoNotOptimize(area.get(i));
    });
}

void EngineMemoReads(benchmark::State& state) {
    // Reads only the memo field of each row.
    scan(state, [](kx::db::WorkArea& area) { benchmark::DoNotOptimize(area.get(kNotes)); });
}

}  // namespace

// Three fixed iterations keep the long rebuilds to a known count.
BENCHMARK(EngineMemoAppend)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineMemoFullScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineMemoReads)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

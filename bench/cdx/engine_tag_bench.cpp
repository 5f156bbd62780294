// Tags through the table engine over a 1,000,000-row table: one 12-byte character tag and four tags built
// (beside `LC_ALL=C sort` of the same keys in the same run), 1,000,000 random exact seeks, a scan in index
// order, and appends into the table with four open tags.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/profile.h"
#include "platform/db/engine.h"
#include "platform/rt/error.h"

namespace {

using kx::rt::Value;

// Row count of the table, and the figure every count check compares against; the append benchmark
// grows the table beyond it.
const std::uint32_t kRows = kx::bench::fixedRows(1'000'000);

// Made once per process in the temporary directory, and named with the process id so concurrent
// runs stay apart.
std::filesystem::path workFolder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("kx-cdx-engine-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Both factors are 32-bit unsigned, so the product wraps modulo 2^32; the odd multiplier keeps
// distinct rows' codes distinct. Row 1 gives "C2654435761" plus one blank.
std::string code(std::uint32_t row) {
    std::string text = "C" + std::to_string(row * 2654435761u % 100'000'000'000ull);
    text.resize(12, ' ');
    return text;
}

// One column description as the array [name, type, length, decimals] passed to createTable.
Value field(const char* name, const char* type, int length, int decimals) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

// The table, open exclusively in area 1, with no tags.
kx::db::WorkArea& table() {
    // It is static, so it stays in place once table() first runs; any engine error then prints its
    // description and aborts.
    static kx::rt::ScopedErrorBlock failures{[](kx::rt::Error& error) -> Value {
        std::fprintf(stderr, "engine error: %s\n", error.description.c_str());
        std::abort();
    }};
    static kx::db::WorkArea* area = [] {
        std::string path = (workFolder() / "ROWS.DBF").string();
        kx::db::createTable(path, Value::arrayOf({field("CODE", "C", 12, 0), field("NAME", "C", 20, 0),
                                                  field("AMOUNT", "N", 12, 2), field("DAY", "D", 8, 0)}));
        kx::db::useArea(true, path, "", false, false);
        kx::db::WorkArea* opened = kx::db::workspace().currentArea();
        // Columns are written by position in createTable's order. NAME repeats every 5000 rows,
        // AMOUNT runs 0.00 to 999.99, and DAY repeats every 3650 rows.
        for (std::uint32_t row = 0; row < kRows; ++row) {
            opened->appendBlank();
            opened->put(0, code(row));
            opened->put(1, std::string("Name ") + std::to_string(row % 5000));
            opened->put(2, double(row % 100000) / 100);
            opened->put(3, kx::db::Date{2455000 + std::int32_t(row % 3650)});
        }
        opened->flush();
        return opened;
    }();
    return *area;
}

// Leaves the table without tags, so the next build starts from none.
void dropTags() {
    while (table().orderCount() > 0)
        kx::db::deleteTag(table().order(1).name());
}

void BuildOneTag(benchmark::State& state) {
    table();
    for (auto _ : state) {
        kx::db::createTag("CODE", "CODE");
        // Only the creation is timed; dropping the tag again runs with the clock paused.
        state.PauseTiming();
        dropTags();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BuildFourTags(benchmark::State& state) {
    table();
    for (auto _ : state) {
        kx::db::createTag("CODE", "CODE");
        kx::db::createTag("NAME", "UPPER(NAME)");
        kx::db::createTag("AMOUNT", "AMOUNT");
        kx::db::createTag("DAY", "DAY", ".NOT. DELETED()");
        state.PauseTiming();
        dropTags();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The reference: the same CODE keys, one per line, sorted by the system's sort in byte order.
void SortReference(benchmark::State& state) {
    // The key file is written once, outside the timed loop. Items count kRows keys, so the rate
    // lines up with BuildOneTag.
    const auto input = workFolder() / "keys.txt";
    {
        std::ofstream out(input);
        for (std::uint32_t row = 0; row < kRows; ++row)
            out << code(row) << '\n';
    }
    const std::string command =
        "LC_ALL=C sort -o '" + (workFolder() / "sorted.txt").string() + "' '" + input.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void withCodeTag() {
    // Reuses CODE if an earlier benchmark left it, otherwise builds it, then makes it the
    // controlling order.
    if (table().orderNamed("CODE") == 0) kx::db::createTag("CODE", "CODE");
    table().setOrder(table().orderNamed("CODE"));
}

void RandomExactSeeks(benchmark::State& state) {
    withCodeTag();
    // The seed is fixed, so every run seeks the same keys. Keys may repeat, but each is an
    // existing row's code, so every seek must hit.
    std::mt19937 random(7);
    std::vector<std::string> sought(kRows);
    for (auto& key : sought)
        key = code(random() % kRows);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& key : sought)
            found += table().seek(key);
        if (found != kRows) state.SkipWithError("a key was not found");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ScanInIndexOrder(benchmark::State& state) {
    withCodeTag();
    for (auto _ : state) {
        std::size_t rows = 0;
        // The scan follows the CODE order and must count exactly kRows rows, since no appends have
        // run yet.
        for (table().goTop(); !table().eof(); table().skip())
            ++rows;
        if (rows != kRows) state.SkipWithError("the scan lost rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void AppendsWithFourOpenTags(benchmark::State& state) {
    // Starts from no tags, so all four are freshly built and open while the rows are appended.
    dropTags();
    kx::db::createTag("CODE", "CODE");
    kx::db::createTag("NAME", "UPPER(NAME)");
    kx::db::createTag("AMOUNT", "AMOUNT");
    kx::db::createTag("DAY", "DAY", ".NOT. DELETED()");
    const std::uint32_t kAppends = kx::bench::fixedRows(10'000);
    // New rows continue after the last existing row, so their codes do not repeat any already in
    // the table.
    std::uint32_t row = kRows;
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < kAppends; ++i, ++row) {
            table().appendBlank();
            table().put(0, code(row));
            table().put(1, std::string("Name ") + std::to_string(row % 5000));
            table().put(2, double(row % 100000) / 100);
            table().put(3, kx::db::Date{2455000 + std::int32_t(row % 3650)});
        }
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

// The benchmarks run in this order: the seek and the scan rebuild CODE after BuildFourTags drops
// it, and the appends come last.
BENCHMARK(BuildOneTag)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortReference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuildFourTags)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RandomExactSeeks)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ScanInIndexOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AppendsWithFourOpenTags)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes every area before the folder is removed, so no table file is still open when it is
    // deleted.
    kx::db::workspace().closeAll();
    std::filesystem::remove_all(workFolder());
    return 0;
}

// One 12-byte character tag over 1,000,000 keys: build beside `LC_ALL=C sort`, random exact seeks, a scan.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/profile.h"
#include "platform/db/cdx/compound_index.h"

namespace cdx = kx::db::cdx;

namespace {

// Key count for every benchmark here, passed through fixedRows from 1,000,000; the seek and scan
// benchmarks check their totals against it.
const std::uint32_t kKeys = kx::bench::fixedRows(1'000'000);
// Fits the generated text: "C" plus at most 11 digits (each draw is below 100,000,000,000) is at
// most 12 characters.
constexpr std::uint16_t kKeyLength = 12;

const std::vector<std::string>& keys() {
    // Built once, on the first call, and shared by every benchmark; the fixed seed 42 gives the
    // same keys on each run, so the build, sort and seek figures all work on the same data.
    static const std::vector<std::string> all = [] {
        std::mt19937_64 random(42);
        std::vector<std::string> out;
        out.reserve(kKeys);
        for (std::uint32_t i = 0; i < kKeys; ++i) {
            std::string key = "C" + std::to_string(random() % 100'000'000'000ull);
            out.push_back(cdx::characterKey(key, kKeyLength));
        }
        return out;
    }();
    return all;
}

std::filesystem::path workFolder() {
    // One folder per process id, made on first use; main removes it once all benchmarks have run.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("kx-cdx-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::shared_ptr<cdx::Tag> buildTag(cdx::CompoundIndex& index) {
    cdx::TagDefinition definition;
    definition.name = "CODE";
    definition.keyExpression = "CODE";
    definition.keyLength = kKeyLength;
    auto builder = index.buildTag(definition);
    // Record numbers start at 1, so key i is added with record i + 1.
    for (std::uint32_t i = 0; i < kKeys; ++i)
        builder.add(keys()[i], i + 1);
    return builder.finish();
}

void BuildTag(benchmark::State& state) {
    // Generates the keys before the timed loop, so only the build and the flush are measured.
    keys();
    for (auto _ : state) {
        auto index = cdx::CompoundIndex::create(cdx::createPath(workFolder() / "BUILD.CDX"));
        buildTag(index);
        index.flush();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// The reference: the same keys, one per line, sorted by the system's sort in byte order.
void SortReference(benchmark::State& state) {
    // The key file is written before the timed loop, so each iteration times only the sort, which
    // compares bytes because of LC_ALL=C.
    const auto input = workFolder() / "keys.txt";
    {
        std::ofstream out(input);
        for (const auto& k : keys())
            out << k << '\n';
    }
    const std::string command =
        "LC_ALL=C sort -o '" + (workFolder() / "sorted.txt").string() + "' '" + input.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

std::shared_ptr<cdx::Tag> builtTag() {
    // Index and tag are static and built on the first call, so the seek and scan benchmarks share
    // one build and neither one times it.
    static cdx::CompoundIndex index = cdx::CompoundIndex::create(cdx::createPath(workFolder() / "SEEK.CDX"));
    static std::shared_ptr<cdx::Tag> tag = buildTag(index);
    return tag;
}

void RandomExactSeeks(benchmark::State& state) {
    auto tag = builtTag();
    std::mt19937 random(7);
    std::vector<std::uint32_t> order(kKeys);
    // Positions are drawn before timing with seed 7, so each run seeks the same sequence; a key
    // may be sought more than once.
    for (auto& i : order)
        i = random() % kKeys;
    for (auto _ : state) {
        auto cursor = tag->cursor();
        std::size_t found = 0;
        // Each seek result adds 0 or 1; every sought key was added to the tag, so the total must
        // equal kKeys.
        for (std::uint32_t i : order)
            found += cursor.seek(keys()[i]);
        if (found != kKeys) state.SkipWithError("a key was not found");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void ScanInKeyOrder(benchmark::State& state) {
    auto tag = builtTag();
    for (auto _ : state) {
        auto cursor = tag->cursor();
        std::size_t n = 0;
        // Walks the whole tag from its first entry, and the count must equal the number of keys
        // added.
        for (bool ok = cursor.first(); ok; ok = cursor.next())
            ++n;
        if (n != kKeys) state.SkipWithError("scan lost keys");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

BENCHMARK(BuildTag)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortReference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RandomExactSeeks)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ScanInKeyOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the per-process folder, and with it BUILD.CDX, SEEK.CDX and the two text files.
    std::filesystem::remove_all(workFolder());
    return 0;
}

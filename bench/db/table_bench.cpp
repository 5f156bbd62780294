// The table engine's figures beside copying and reading the same bytes (see README.md).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/table_commands.h"
#include "platform/db/workspace.h"

namespace {

namespace fs = std::filesystem;
using kx::db::FieldSpec;

// Both counts pass through rowsFor; the figures in the comments below are the base values given to
// it.
const std::uint32_t kSourceRows = kx::bench::rowsFor(300000);
const std::uint32_t kAppendRows = kx::bench::rowsFor(1000000);

const fs::path& scratch() {
    return kx::bench::scratchFolder();
}

// Twenty-six fields: ten C(10), eight N(12,2), four D(8) and four L(1), which is 232 bytes of
// field data per row.
std::vector<FieldSpec> wideStructure() {
    std::vector<FieldSpec> fields;
    for (int i = 0; i < 10; ++i)
        fields.push_back({"TEXT" + std::to_string(i), 'C', 10, 0});
    for (int i = 0; i < 8; ++i)
        fields.push_back({"AMOUNT" + std::to_string(i), 'N', 12, 2});
    for (int i = 0; i < 4; ++i)
        fields.push_back({"DAY" + std::to_string(i), 'D', 8, 0});
    for (int i = 0; i < 4; ++i)
        fields.push_back({"FLAG" + std::to_string(i), 'L', 1, 0});
    return fields;
}

kx::db::FieldValue sampleValue(const kx::db::FieldDescriptor& field, std::uint32_t row) {
    // Each value depends only on the row and the field type, and any type not listed, here L, gets
    // a logical; for row 123456 the values are "v23456", 1234.56, day 2455000 + 456 and true.
    switch (field.type) {
        case 'C':
            return std::string("v") + std::to_string(row % 100000);
        case 'N':
            return double(row % 1000000) / 100.0;
        case 'D':
            return kx::db::Date{2455000 + std::int32_t(row % 3000)};
        default:
            return row % 2 == 0;
    }
}

// Makes the table and appends rows of sample values, every field written, in exclusive use.
void fillTable(const std::string& path, const std::vector<FieldSpec>& structure, std::uint32_t rows) {
    kx::db::Table::create(path, structure);
    // The workspace is local, so the area stays open only until the function returns.
    kx::db::Workspace workspace;
    kx::db::WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
    for (std::uint32_t row = 0; row < rows; ++row) {
        area.appendBlank();
        // Every field of every appended row is written, so no field is left blank.
        for (std::size_t i = 0; i < area.fieldCount(); ++i)
            area.put(i, sampleValue(area.field(i), row));
    }
}

// The 300,000-row, 26-field source table, made once.
const std::string& sourceTable() {
    // Made on the first call; every benchmark that reads the source shares this one file.
    static std::string path = [] {
        std::string made = (scratch() / "source.dbf").string();
        fillTable(made, wideStructure(), kSourceRows);
        return made;
    }();
    return path;
}

// The reference: cp of a table, made before the timing starts.
void copyWithCp(benchmark::State& state, const std::string& (*table)()) {
    const std::string& from = table();
    // The cp target is a single scratch file, overwritten on each iteration and removed at the
    // end.
    std::string to = (scratch() / "copy.bin").string();
    std::string command = "cp '" + from + "' '" + to + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    // Bytes processed are the source size times the iterations, the same measure appendFrom,
    // ReadFile and FullScan report.
    state.SetBytesProcessed(std::int64_t(state.iterations() * fs::file_size(from)));
    fs::remove(to);
}

void appendRows(const std::string& path) {
    // Five fields, C(20), N(10,2), N(6,0), D(8) and L(1), filled with kAppendRows rows.
    fillTable(path,
              {{"NAME", 'C', 20, 0},
               {"PRICE", 'N', 10, 2},
               {"QTY", 'N', 6, 0},
               {"DAY", 'D', 8, 0},
               {"OK", 'L', 1, 0}},
              kAppendRows);
}

// The table Append makes, made once for the copy that it is measured against.
const std::string& appendedTable() {
    // Built once, so the cp reference copies a file of the same structure and row count as the one
    // Append writes.
    static std::string path = [] {
        std::string made = (scratch() / "appended.dbf").string();
        appendRows(made);
        return made;
    }();
    return path;
}

void Append(benchmark::State& state) {
    std::string path = (scratch() / "append.dbf").string();
    // Each iteration creates append.dbf again and fills it, so the creation of the file is timed
    // along with the appends.
    for (auto _ : state)
        appendRows(path);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kAppendRows);
}
BENCHMARK(Append)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(copyWithCp, append, &appendedTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void appendFrom(benchmark::State& state, std::vector<FieldSpec> structure) {
    const std::string& source = sourceTable();
    std::string target = (scratch() / "target.dbf").string();
    for (auto _ : state) {
        // The target is created again on each iteration, so each append starts from the new table.
        kx::db::Table::create(target, structure);
        kx::db::Workspace workspace;
        kx::db::WorkArea& area = workspace.use(target, std::nullopt, {.exclusive = true});
        // The result goes to DoNotOptimize so the call is kept.
        benchmark::DoNotOptimize(kx::db::appendFrom(area, source));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * fs::file_size(source)));
}

std::vector<FieldSpec> differentStructure() {
    std::vector<FieldSpec> fields = wideStructure();
    // Once reversed, field 0 is FLAG3 and field 4 is DAY3, the two fields retyped below.
    std::reverse(fields.begin(), fields.end());
    fields[0].type = 'C';  // a logical field stored as text
    fields[4].type = 'C';  // a date stored as text
    fields[4].length = 8;
    return fields;
}

BENCHMARK_CAPTURE(appendFrom, same, wideStructure())->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(appendFrom, different, differentStructure())->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(copyWithCp, source, &sourceTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadFile(benchmark::State& state) {
    const std::string& source = sourceTable();
    // A 1 MiB buffer that is reused for each read; only the file reading is timed.
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::ifstream in(source, std::ios::binary);
        // The last short chunk makes read fail, but gcount still reports its bytes, so the body
        // runs for it before the loop ends.
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * fs::file_size(source)));
}
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void FullScan(benchmark::State& state) {
    const std::string& source = sourceTable();
    kx::db::Workspace workspace;
    // Opened once before timing; each iteration walks from the top to eof.
    kx::db::WorkArea& area = workspace.use(source, std::nullopt, {.exclusive = true});
    for (auto _ : state) {
        for (area.goTop(); !area.eof(); area.skip()) {
            // Every field is fetched, all 26 of each row.
            for (std::size_t i = 0; i < area.fieldCount(); ++i)
                benchmark::DoNotOptimize(area.get(i));
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * fs::file_size(source)));
}
BENCHMARK(FullScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void LockUnlock(benchmark::State& state) {
    const std::string& source = sourceTable();
    kx::db::Workspace workspace;
    // Empty options open the table without the exclusive flag used elsewhere in this file.
    kx::db::WorkArea& area = workspace.use(source, std::nullopt, {});
    for (auto _ : state) {
        for (std::uint32_t recno = 1; recno <= kSourceRows; ++recno) {
            // A refused lock marks the run as failed, but the loop still unlocks the record and
            // goes on.
            if (!area.lockRecord(recno)) state.SkipWithError("lock refused");
            area.unlockRecord(recno);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSourceRows);
}
BENCHMARK(LockUnlock)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

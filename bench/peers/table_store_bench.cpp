// The table engine beside SQLite on the same rows: append in one go, an index on the character key, exact
// lookups by key, a full scan reading every column, single-row updates by key (see README.md).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/peers/sample_rows.h"
#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/engine.h"
#include "platform/db/workspace.h"

namespace {

namespace fs = std::filesystem;
using kx::bench::SampleRow;

// This is the row count of every table on both sides. Probes draw their row numbers from 0 to
// kRows - 1.
const std::uint32_t kRows = kx::bench::rowsFor(300000);
const std::uint32_t kLookups = kx::bench::rowsFor(100000);
// This is the width of the engine's CODE field, the key that every lookup and update seeks on.
constexpr std::uint16_t kKeyLength = 12;

// What a lookup or update asks for: rows in a fixed random order and their keys, made before the timing.
struct Probe {
    // The row number is used to derive the value that an update writes.
    std::uint32_t row;
    std::string code;
};

// The fixed seed 7 gives every run, and both the engine and SQLite, the same sequence. Rows may
// repeat. Each code comes from sampleRow(row), so it equals the code stored for that row.
std::vector<Probe> probes(std::uint32_t count) {
    std::mt19937 random(7);
    std::vector<Probe> made;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t row = random() % kRows;
        made.push_back({row, kx::bench::sampleRow(row).code});
    }
    return made;
}

// ---- the table engine ----

enum EngineField : std::size_t { kCode, kName, kAmount, kDay, kFlag };

// Builds the same five columns as the SQLite table and fills each blank record by position with
// the values of sampleRow(i).
void makeEngineTable(const fs::path& path) {
    kx::db::Table::create(path.string(), {{"CODE", 'C', kKeyLength, 0},
                                          {"NAME", 'C', 30, 0},
                                          {"AMOUNT", 'N', 12, 2},
                                          {"DAY", 'D', 8, 0},
                                          {"FLAG", 'L', 1, 0}});
    kx::db::Workspace workspace;
    kx::db::WorkArea& area = workspace.use(path.string(), std::nullopt, {.exclusive = true});
    for (std::uint32_t i = 0; i < kRows; ++i) {
        const SampleRow row = kx::bench::sampleRow(i);
        area.appendBlank();
        area.put(kCode, row.code);
        area.put(kName, row.name);
        area.put(kAmount, row.amount);
        area.put(kDay, kx::db::Date{row.julianDay});
        area.put(kFlag, row.flag);
    }
}

// The engine's table open in the process's workspace (where key expressions find their fields), made once
// per process; indexed, it has a tag on CODE in its production index as the controlling order.
struct EngineStore {
    // The pointer refers to an area owned by the process workspace, not by this struct.
    kx::db::WorkArea* area = nullptr;

    // Each construction creates name.DBF again, so EngineIndexBuild and EngineFullScan each start
    // from a freshly appended table. That setup runs before their timed loops.
    EngineStore(const std::string& name, bool indexed) {
        const fs::path table = kx::bench::scratchFolder() / (name + ".DBF");
        makeEngineTable(table);
        area = &kx::db::workspace().use(table.string(), std::nullopt, {.exclusive = true});
        if (indexed) buildIndex();
    }
    // Closes the area in the process workspace by its number when the store goes.
    ~EngineStore() { kx::db::workspace().close(area->number()); }
    EngineStore(const EngineStore&) = delete;
    EngineStore& operator=(const EngineStore&) = delete;

    // Adds a tag named CODE, keyed on the CODE field, to the open table.
    void buildIndex() {
        kx::db::TagRequest request;
        request.name = "CODE";
        request.keyExpression = "CODE";
        area->createTag(request);
    }
    void dropIndex() { area->deleteTag("CODE", ""); }

    // Goes to the row holding the key; false when there is none.
    bool seek(const std::string& code) { return area->seek(code); }
};

// This static is built and indexed once, then shared by EngineLookup and EngineUpdateByKey, so the
// lookups and updates work on the same table.
EngineStore& indexedEngineStore() {
    static EngineStore store("INDEXED", /*indexed=*/true);
    return store;
}

void EngineAppend(benchmark::State& state) {
    const fs::path path = kx::bench::scratchFolder() / "APPEND.DBF";
    for (auto _ : state)
        makeEngineTable(path);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Only buildIndex is timed. Dropping the tag with the timing paused lets each iteration start
// again without it.
void EngineIndexBuild(benchmark::State& state) {
    EngineStore store("PLAIN", /*indexed=*/false);
    for (auto _ : state) {
        store.buildIndex();
        state.PauseTiming();
        store.dropIndex();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void EngineLookup(benchmark::State& state) {
    EngineStore& store = indexedEngineStore();
    const std::vector<Probe> asked = probes(kLookups);
    for (auto _ : state) {
        double total = 0;
        // Each probe seeks its key and then reads AMOUNT from the row found. The sum goes to
        // DoNotOptimize so the reads are kept.
        for (const Probe& probe : asked) {
            if (!store.seek(probe.code)) state.SkipWithError("a key was not found");
            // get returns a variant, and std::get<double> throws std::bad_variant_access if AMOUNT
            // holds any other alternative.
            total += std::get<double>(store.area->get(kAmount));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void EngineFullScan(benchmark::State& state) {
    // Uses an unindexed table, so the scan goes in record order.
    EngineStore store("PLAIN", /*indexed=*/false);
    kx::db::WorkArea& area = *store.area;
    for (auto _ : state) {
        for (area.goTop(); !area.eof(); area.skip()) {
            for (std::size_t i = 0; i < area.fieldCount(); ++i)
                benchmark::DoNotOptimize(area.get(i));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void EngineUpdateByKey(benchmark::State& state) {
    EngineStore& store = indexedEngineStore();
    // There are as many updates as rows, with some rows hit more than once.
    const std::vector<Probe> asked = probes(kRows);
    for (auto _ : state) {
        for (const Probe& probe : asked) {
            if (!store.seek(probe.code)) state.SkipWithError("a key was not found");
            // For example, row 1234 gets 234 / 4 = 58.5.
            store.area->put(kAmount, double(probe.row % 1000) / 4);
        }
        // One flush per pass comes after all the puts, matching the single COMMIT on the SQLite
        // side.
        store.area->flush();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- SQLite ----

// One connection, in exclusive locking mode and without syncs, as the engine writes without them too.
class Database {
  public:
    explicit Database(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        run("PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=OFF");
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL with no row callback and turns any error into an exception.
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

    // Owns one prepared statement and finalizes it on destruction. Because copying is deleted,
    // prepare can return it only through C++17 guaranteed elision of the returned prvalue.
    class Statement {
      public:
        Statement(sqlite3* db, const char* sql) {
            if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        }
        ~Statement() { sqlite3_finalize(statement_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        // Gives the raw handle to the sqlite3_* calls.
        sqlite3_stmt* operator*() const { return statement_; }

      private:
        sqlite3_stmt* statement_ = nullptr;
    };
    Statement prepare(const char* sql) { return Statement(db_, sql); }

  private:
    sqlite3* db_ = nullptr;
};

// SQLITE_TRANSIENT makes SQLite take its own copy of the text. This matters for temporaries such
// as row.dtos(), which end after the call.
void bindText(sqlite3_stmt* statement, int position, const std::string& text) {
    sqlite3_bind_text(statement, position, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// For statements that yield no rows. The reset readies the statement for the next bind and step,
// and the earlier bindings stay in place until they are rebound.
void stepToDone(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error("sqlite step failed");
    sqlite3_reset(statement);
}

void makeSqliteTable(const fs::path& path) {
    // Removing any earlier file lets CREATE TABLE succeed on each rebuild.
    fs::remove(path);
    Database db(path);
    db.run("CREATE TABLE store(code TEXT, name TEXT, amount REAL, day TEXT, flag INTEGER)");
    // All inserts share one transaction, like the engine's single run of appends.
    db.run("BEGIN");
    // Declared after db, so it is finalized before the connection closes.
    Database::Statement insert = db.prepare("INSERT INTO store VALUES (?, ?, ?, ?, ?)");
    for (std::uint32_t i = 0; i < kRows; ++i) {
        const SampleRow row = kx::bench::sampleRow(i);
        bindText(*insert, 1, row.code);
        bindText(*insert, 2, row.name);
        sqlite3_bind_double(*insert, 3, row.amount);
        // The day is stored as YYYYMMDD text and the flag as 0 or 1.
        bindText(*insert, 4, row.dtos());
        sqlite3_bind_int(*insert, 5, row.flag);
        stepToDone(*insert);
    }
    db.run("COMMIT");
}

const fs::path& sqliteTable() {
    static const fs::path path = [] {
        fs::path made = kx::bench::scratchFolder() / "store.sqlite";
        makeSqliteTable(made);
        return made;
    }();
    return path;
}

// Adds store_code to the very file that sqliteTable() returns, once per process. SqliteIndexBuild
// is registered earlier and creates that same index name, so it has to run before the first call
// here.
const fs::path& indexedSqliteTable() {
    static const fs::path path = [] {
        // The temporary connection closes at the end of this statement and releases its exclusive
        // lock before callers open their own.
        Database(sqliteTable()).run("CREATE INDEX store_code ON store(code)");
        return sqliteTable();
    }();
    return path;
}

void SqliteAppend(benchmark::State& state) {
    const fs::path path = kx::bench::scratchFolder() / "append.sqlite";
    for (auto _ : state)
        makeSqliteTable(path);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same pattern as EngineIndexBuild: only the CREATE is timed, and the DROP runs with the
// timing paused.
void SqliteIndexBuild(benchmark::State& state) {
    Database db(sqliteTable());
    for (auto _ : state) {
        db.run("CREATE INDEX store_code ON store(code)");
        state.PauseTiming();
        db.run("DROP INDEX store_code");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SqliteLookup(benchmark::State& state) {
    Database db(indexedSqliteTable());
    Database::Statement select = db.prepare("SELECT amount FROM store WHERE code = ?");
    const std::vector<Probe> asked = probes(kLookups);
    for (auto _ : state) {
        double total = 0;
        for (const Probe& probe : asked) {
            bindText(*select, 1, probe.code);
            // Each code is unique, so one step should yield the single row. The reset then frees
            // the statement for the next key.
            if (sqlite3_step(*select) != SQLITE_ROW) state.SkipWithError("a key was not found");
            total += sqlite3_column_double(*select, 0);
            sqlite3_reset(*select);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void SqliteFullScan(benchmark::State& state) {
    Database db(sqliteTable());
    Database::Statement select = db.prepare("SELECT code, name, amount, day, flag FROM store");
    for (auto _ : state) {
        while (sqlite3_step(*select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(*select, 0))));
            benchmark::DoNotOptimize(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(*select, 1))));
            benchmark::DoNotOptimize(sqlite3_column_double(*select, 2));
            benchmark::DoNotOptimize(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(*select, 3))));
            benchmark::DoNotOptimize(sqlite3_column_int(*select, 4));
        }
        // Resetting after the last row makes the next iteration scan again from the start.
        sqlite3_reset(*select);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void SqliteUpdateByKey(benchmark::State& state) {
    Database db(indexedSqliteTable());
    Database::Statement update = db.prepare("UPDATE store SET amount = ? WHERE code = ?");
    const std::vector<Probe> asked = probes(kRows);
    for (auto _ : state) {
        // Every update pass runs in one transaction, committed once.
        db.run("BEGIN");
        for (const Probe& probe : asked) {
            sqlite3_bind_double(*update, 1, double(probe.row % 1000) / 4);
            bindText(*update, 2, probe.code);
            stepToDone(*update);
        }
        db.run("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

// The benchmarks are registered in pairs, engine first and then SQLite, for each task. This order
// also keeps SqliteIndexBuild ahead of the first use of indexedSqliteTable.
BENCHMARK(EngineAppend)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteAppend)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineLookup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteLookup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineFullScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteFullScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EngineUpdateByKey)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SqliteUpdateByKey)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

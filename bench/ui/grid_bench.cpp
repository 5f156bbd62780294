// The editable grid over a table in a CDX tag's order and over an array: ten PageDowns, each painting the
// page on a headless dialog, then one cell edited and written (under the record's lock for the table). The
// step over 100,000 rows beside the same step over 1,000: paging and the edit touch only the rows shown.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/ui/bench_table.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/dialog.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "ui/kx_browse.h"
#include "ui/registration.h"

namespace {

using kx::rt::Value;
using namespace kx::kit;

// The array source: one two-element row {code, "name " + code} per n, in key order, unlike the
// table's scrambled storage.
Value makeArray(std::uint32_t rows) {
    Value out = Value::newArray(0);
    for (std::uint32_t n = 0; n < rows; ++n)
        out.array().push(
            Value::arrayOf({Value::string(kx::bench::code(n)), Value::string("name " + kx::bench::code(n))}));
    return out;
}

// The column's get/set block: with an argument it stores the value, and in both cases it answers
// the current value. It holds the grid by raw pointer, so it must not run after the grid is gone.
Value columnBlock(const kx::ui::TKXBrowse& grid, bool lArray, std::size_t n) {
    const kx::ui::TKXBrowse* g = &grid;
    return kx::rt::makeBlock([g, lArray, n](kx::rt::Args args) {
        if (lArray) {
            // The row is taken from the grid's nAt at the moment the block runs, so the block
            // follows the cursor as the grid pages.
            Value& row = g->aArray.array().at(static_cast<std::size_t>(g->nAt));
            if (!args.empty()) row.array().at(n) = args[0];
            return row.array().at(n);
        }
        // For the table, n is a field position in whatever work area is selected, so the alias
        // must be selected before the grid paints.
        if (!args.empty()) kx::db::fieldPut(n, args[0]);
        return kx::db::fieldGet(n);
    });
}

// Sets up the data source once per alias. Each call then builds a headless dialog holding a
// two-column grid and times, per iteration, ten page-downs and one cell edit.
void pageAndEdit(benchmark::State& state, std::uint32_t largeRows, const char* alias, bool lArray) {
    // Made once: the benchmark library may run this function more than once.
    static std::set<std::string> made;
    static Value rows;
    std::uint32_t count = kx::bench::fixedRows(largeRows);
    // insert answers true only the first time an alias is seen, so registration and table creation
    // are skipped when the library runs the same benchmark again.
    if (made.insert(alias).second) {
        kx::db::registerEngineFunctions();
        kx::ui::registerFunctions();
        // Opened shared, as the program's tables are, so the edit goes through the record's lock.
        if (!lArray) kx::bench::makeCodeTable(alias, count, true);
    }
    // The array is rebuilt on every call, so edits from an earlier run do not carry over.
    Value array = lArray ? makeArray(count) : Value();
    auto backend = std::make_unique<headless::HeadlessBackend>(headless::Script());
    headless::HeadlessBackend* painter = backend.get();
    // SetBackend hands back the backend it replaces, which is put back at the end. painter is
    // valid only while the new backend stays installed.
    auto previous = SetBackend(std::move(backend));
    // Selected before the grid is made, because the column blocks read fields from the selected
    // area.
    if (!lArray) kx::rt::callFunction("DBSELECTAREA", {Value::string(alias)});
    auto dialog = TDialog::NewInMemory(0, 0, 480, 640, "Rejilla", nullptr, true, WS_POPUP);
    auto grid = std::make_shared<kx::ui::TKXBrowse>();
    grid->New(0, 0, 640, 480, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr, nullptr,
              nullptr, std::nullopt, std::nullopt, "", false,
              lArray ? std::optional<std::string>("ARRAY") : std::optional<std::string>(alias));
    for (std::size_t n = 1; n <= 2; ++n) {
        auto column = TColumn::New(n == 1 ? "Codigo" : "Nombre", columnBlock(*grid, lArray, n), "", nullptr,
                                   nullptr, 0, n == 1 ? 100 : 200);
        // Only the name column is editable; the code column, which holds the tag's key, stays
        // read-only.
        column->lEdit = n == 2;
        column->nEditMove = 5;  // stays on the edited cell
        grid->AddColumn(column);
    }
    grid->lCellBrw = true;
    if (lArray) grid->SetArray(array);
    dialog->Activate({.lModal = false});
    // Puts the cursor on the second, editable column, so the Return below edits that cell.
    grid->HiliteCell(2);
    int edits = 0;
    for (auto _ : state) {
        for (int page = 0; page < 10; ++page) {
            grid->PageDown();
            // Wraps to the top at the end of the data, so every page-down in the loop keeps
            // paging.
            if (grid->lHitBottom) grid->GoTop();
            painter->Update(*dialog);
        }
        // Queues typing of a new cell text, numbered by edits so each one differs, followed by a
        // Return, for the edit that KeyDown opens below.
        painter->GetScript()
            .Type(100,
                  "\x01"
                  "edit " +
                      std::to_string(++edits))
            .Key(VK_RETURN);
        grid->KeyDown(VK_RETURN, 0);
    }
    // Items are rows shown: ten pages per iteration times the rows one page holds.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 10 * grid->nRowCount());
    dialog->End();
    // Restores the earlier backend, which destroys the headless one that painter points to.
    SetBackend(std::move(previous));
}

// The 1,000-row runs are the base for the 100,000-row ones. Each alias names its own source, built
// once.
void Table1k(benchmark::State& state) {
    pageAndEdit(state, 1000, "SMALL", false);
}
BENCHMARK(Table1k)->Unit(benchmark::kMicrosecond);

void Table100k(benchmark::State& state) {
    pageAndEdit(state, 100000, "LARGE", false);
}
BENCHMARK(Table100k)->Unit(benchmark::kMicrosecond);

void Array1k(benchmark::State& state) {
    pageAndEdit(state, 1000, "ARRAY1K", true);
}
BENCHMARK(Array1k)->Unit(benchmark::kMicrosecond);

void Array100k(benchmark::State& state) {
    pageAndEdit(state, 100000, "ARRAY100K", true);
}
BENCHMARK(Array100k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

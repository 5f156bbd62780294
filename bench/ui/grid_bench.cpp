// The editable grid over a table in a CDX tag's order and over an array: ten PageDowns, each painting the
// page on a headless dialog, then one cell edited and written (under the record's lock for the table). The
// step over 100,000 rows beside the same step over 1,000: paging and the edit touch only the rows shown.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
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

std::string code(std::uint32_t n) {
    std::string digits = std::to_string(n);
    return std::string(8 - digits.size(), '0') + digits;
}

// A shared table of `rows` rows, tag CODE, open under `alias`.
void makeTable(const std::string& alias, std::uint32_t rows) {
    std::string path = (kx::bench::scratchFolder() / (alias + ".dbf")).string();
    kx::db::Table::create(path, {{"CODE", 'C', 8, 0}, {"NAME", 'C', 20, 0}});
    {
        kx::db::Workspace workspace;
        kx::db::WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        for (std::uint32_t row = 0; row < rows; ++row) {
            std::string key = code((std::uint64_t(row) * 7919) % rows);
            area.appendBlank();
            area.put(0, key);
            area.put(1, "name " + key);
        }
    }
    kx::rt::callFunction("DBUSEAREA", {Value::logical(true), Value(), Value::string(path),
                                       Value::string(alias), Value::logical(false), Value::logical(false)});
    kx::rt::callFunction("ORDCREATE", {Value::string(""), Value::string("CODE"), Value::string("CODE")});
    kx::rt::callFunction("DBCLOSEAREA", {});
    kx::rt::callFunction("DBUSEAREA", {Value::logical(true), Value(), Value::string(path),
                                       Value::string(alias), Value::logical(true), Value::logical(false)});
    kx::rt::callFunction("ORDSETFOCUS", {Value::string("CODE")});
}

Value makeArray(std::uint32_t rows) {
    Value out = Value::newArray(0);
    for (std::uint32_t n = 0; n < rows; ++n)
        out.array().push(Value::arrayOf({Value::string(code(n)), Value::string("name " + code(n))}));
    return out;
}

Value columnBlock(const kx::ui::TKXBrowse& grid, bool lArray, std::size_t n) {
    const kx::ui::TKXBrowse* g = &grid;
    return kx::rt::makeBlock([g, lArray, n](kx::rt::Args args) {
        if (lArray) {
            Value& row = g->aArray.array().at(static_cast<std::size_t>(g->nAt));
            if (!args.empty()) row.array().at(n) = args[0];
            return row.array().at(n);
        }
        if (!args.empty()) kx::db::fieldPut(n, args[0]);
        return kx::db::fieldGet(n);
    });
}

void pageAndEdit(benchmark::State& state, std::uint32_t largeRows, const char* alias, bool lArray) {
    // Made once: the benchmark library may run this function more than once.
    static std::set<std::string> made;
    static Value rows;
    std::uint32_t count = kx::bench::fixedRows(largeRows);
    if (made.insert(alias).second) {
        kx::db::registerEngineFunctions();
        kx::ui::registerFunctions();
        if (!lArray) makeTable(alias, count);
    }
    Value array = lArray ? makeArray(count) : Value();
    auto backend = std::make_unique<headless::HeadlessBackend>(headless::Script());
    headless::HeadlessBackend* painter = backend.get();
    auto previous = SetBackend(std::move(backend));
    if (!lArray) kx::rt::callFunction("DBSELECTAREA", {Value::string(alias)});
    auto dialog = TDialog::NewInMemory(0, 0, 480, 640, "Rejilla", nullptr, true, WS_POPUP);
    auto grid = std::make_shared<kx::ui::TKXBrowse>();
    grid->New(0, 0, 640, 480, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr, nullptr,
              nullptr, std::nullopt, std::nullopt, "", false,
              lArray ? std::optional<std::string>("ARRAY") : std::optional<std::string>(alias));
    for (std::size_t n = 1; n <= 2; ++n) {
        auto column = TColumn::New(n == 1 ? "Codigo" : "Nombre", columnBlock(*grid, lArray, n), "", nullptr,
                                   nullptr, 0, n == 1 ? 100 : 200);
        column->lEdit = n == 2;
        column->nEditMove = 5;  // stays on the edited cell
        grid->AddColumn(column);
    }
    grid->lCellBrw = true;
    if (lArray) grid->SetArray(array);
    dialog->Activate({.lModal = false});
    grid->HiliteCell(2);
    int edits = 0;
    for (auto _ : state) {
        for (int page = 0; page < 10; ++page) {
            grid->PageDown();
            if (grid->lHitBottom) grid->GoTop();
            painter->Update(*dialog);
        }
        painter->GetScript()
            .Type(100,
                  "\x01"
                  "edit " +
                      std::to_string(++edits))
            .Key(VK_RETURN);
        grid->KeyDown(VK_RETURN, 0);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 10 * grid->nRowCount());
    dialog->End();
    SetBackend(std::move(previous));
}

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

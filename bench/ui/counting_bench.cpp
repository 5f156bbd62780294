// The counting browse painting a range of five keys, once at the start of the table's order and once at its
// end, over 1,000,000 rows beside the same over 1,000: counting reads only the range's rows and those after
// it up to a screenful, so the size of the table should not show.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/engine_functions.h"
#include "platform/db/workspace.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/dialog.h"
#include "platform/rt/registry.h"
#include "ui/wbrowse_ex.h"

namespace {

using kx::rt::Value;
using namespace kx::kit;

std::string code(std::uint32_t n) {
    std::string digits = std::to_string(n);
    return std::string(8 - digits.size(), '0') + digits;
}

// A table of `rows` rows whose codes are stored out of order, tag CODE, open under `alias`.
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
    kx::rt::callFunction("ORDSETFOCUS", {Value::string("CODE")});
}

void paintRanges(benchmark::State& state, std::uint32_t largeRows, const char* alias) {
    // Made once: the benchmark library may run this function more than once.
    static std::set<std::string> made;
    std::uint32_t rows = kx::bench::fixedRows(largeRows);
    if (made.insert(alias).second) {
        kx::db::registerEngineFunctions();
        makeTable(alias, rows);
    }
    kx::rt::callFunction("DBSELECTAREA", {Value::string(alias)});
    auto backend = std::make_unique<headless::HeadlessBackend>(headless::Script());
    headless::HeadlessBackend* painter = backend.get();
    auto previous = SetBackend(std::move(backend));
    auto dialog = TDialog::NewInMemory(0, 0, 480, 640, "Lista", nullptr, true, WS_POPUP);
    auto browse = std::make_shared<kx::ui::TWBrowseEx>();
    browse->New(0, 0, 640, 480, nullptr, {"Codigo", "Nombre"}, {100, 200}, dialog.get(), "", {}, {}, nullptr,
                nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, alias);
    dialog->Activate({.lModal = false});
    std::uint32_t last = rows > 5 ? rows - 5 : 0;
    std::int64_t counted = 0;
    for (auto _ : state) {
        for (std::uint32_t first : {0u, last}) {
            browse->SetFilter("CODE", Value::string(code(first)), Value::string(code(first + 4)));
            painter->Update(*dialog);
            counted += browse->nCuenta();
        }
    }
    benchmark::DoNotOptimize(counted);
    dialog->End();
    SetBackend(std::move(previous));
}

void Ranges1k(benchmark::State& state) {
    paintRanges(state, 1000, "SMALL");
}
BENCHMARK(Ranges1k)->Unit(benchmark::kMicrosecond);

void Ranges1M(benchmark::State& state) {
    paintRanges(state, 1000000, "LARGE");
}
BENCHMARK(Ranges1M)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

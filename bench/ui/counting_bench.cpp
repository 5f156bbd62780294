// The counting browse painting a range of five keys, once at the start of the table's order and once at its
// end, over 1,000,000 rows beside the same over 1,000: counting reads only the range's rows and those after
// it up to a screenful, so the size of the table should not show.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/ui/bench_table.h"
#include "platform/db/engine_functions.h"
#include "platform/db/workspace.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/dialog.h"
#include "platform/rt/registry.h"
#include "ui/wbrowse_ex.h"

namespace {

using kx::rt::Value;
using namespace kx::kit;

void paintRanges(benchmark::State& state, std::uint32_t largeRows, const char* alias) {
    // Made once: the benchmark library may run this function more than once.
    static std::set<std::string> made;
    std::uint32_t rows = kx::bench::fixedRows(largeRows);
    if (made.insert(alias).second) {
        kx::db::registerEngineFunctions();
        kx::bench::makeCodeTable(alias, rows, false);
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
            browse->SetFilter("CODE", Value::string(kx::bench::code(first)),
                              Value::string(kx::bench::code(first + 4)));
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

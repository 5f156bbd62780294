// A browse paging down a table in a CDX tag's order, each step painting the page on a headless dialog: the
// step over 1,000,000 rows beside the same step over 10,000. Paging reads only the rows it shows, so the two
// should cost nearly the same.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/db/engine_functions.h"
#include "platform/db/workspace.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/rt/registry.h"

namespace {

using kx::rt::Value;
using namespace kx::kit;

// A table of `rows` rows whose codes are stored out of order, with the tag CODE on them, open under `alias`.
void makeTable(const std::string& alias, std::uint32_t rows) {
    std::string path = (kx::bench::scratchFolder() / (alias + ".dbf")).string();
    kx::db::Table::create(path, {{"CODE", 'C', 8, 0}, {"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}});
    {
        kx::db::Workspace workspace;
        kx::db::WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        for (std::uint32_t row = 0; row < rows; ++row) {
            std::string code = std::to_string((std::uint64_t(row) * 7919) % rows);
            area.appendBlank();
            area.put(0, std::string(8 - code.size(), '0') + code);
            area.put(1, "name " + code);
            area.put(2, double(row % 10000) / 100.0);
        }
    }
    kx::rt::callFunction("DBUSEAREA", {Value::logical(true), Value(), Value::string(path),
                                       Value::string(alias), Value::logical(false), Value::logical(false)});
    kx::rt::callFunction("ORDCREATE", {Value::string(""), Value::string("CODE"), Value::string("CODE")});
    kx::rt::callFunction("ORDSETFOCUS", {Value::string("CODE")});
}

void pageDown(benchmark::State& state, std::uint32_t largeRows, const char* alias) {
    // Made once: the benchmark library may run this function more than once.
    static std::set<std::string> made;
    if (made.insert(alias).second) {
        kx::db::registerEngineFunctions();
        makeTable(alias, kx::bench::fixedRows(largeRows));
    }
    auto backend = std::make_unique<headless::HeadlessBackend>(headless::Script());
    headless::HeadlessBackend* painter = backend.get();
    auto previous = SetBackend(std::move(backend));
    auto dialog = TDialog::NewInMemory(0, 0, 480, 640, "Lista", nullptr, true, WS_POPUP);
    auto browse = std::make_shared<TWBrowse>();
    browse->New(0, 0, 640, 480, nullptr, {"Codigo", "Nombre", "Importe"}, {80, 200, 100}, dialog.get(), "",
                {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                alias);
    dialog->Activate({.lModal = false});
    for (auto _ : state) {
        browse->PageDown();
        if (browse->lHitBottom) browse->GoTop();
        painter->Update(*dialog);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * browse->nRowCount());
    dialog->End();
    SetBackend(std::move(previous));
}

void PageDown10k(benchmark::State& state) {
    pageDown(state, 10000, "SMALL");
}
BENCHMARK(PageDown10k)->Unit(benchmark::kMicrosecond);

void PageDown1M(benchmark::State& state) {
    pageDown(state, 1000000, "LARGE");
}
BENCHMARK(PageDown1M)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

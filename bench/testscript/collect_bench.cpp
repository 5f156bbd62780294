// The recorder over a window of 5,000 controls beside one of 500: collecting the items in reading order with
// their labels and writing the script should grow with the number of controls, not faster; and collecting
// beside a loop that only reads each child's class, id and rectangle.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/support/profile.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_functions.h"
#include "testscript/test_partner.h"

namespace {

using kx::rt::Value;
using namespace kx::kit;
using kx::testscript::TTestPartner;

constexpr int kPairsPerRow = 10;
constexpr int kPairWidth = 180;
constexpr int kRowHeight = 24;

// A window of `count` controls: labels with an edit field beside each, ten pairs a row.
struct LabelledFields {
    std::shared_ptr<TDialog> dialog;
    std::vector<Value> values;

    explicit LabelledFields(std::uint32_t count) : values(count / 2 + 1) {
        std::uint32_t pairs = std::max<std::uint32_t>(1, count / 2);
        int rows = static_cast<int>(pairs) / kPairsPerRow + 1;
        dialog = TDialog::NewInMemory(0, 0, rows * kRowHeight + 40, kPairsPerRow * kPairWidth + 20, "Campos",
                                      nullptr, true, WS_POPUP);
        for (std::uint32_t i = 0; i < pairs; ++i) {
            int top = 4 + static_cast<int>(i) / kPairsPerRow * kRowHeight;
            int left = 4 + static_cast<int>(i) % kPairsPerRow * kPairWidth;
            std::string label = "Campo " + std::to_string(i);
            std::make_shared<TSay>()->New(
                top, left, [label] { return label; }, dialog.get(), "", nullptr, false, false, false, true,
                std::nullopt, std::nullopt, 70, 16);
            values[i] = Value::string("          ");
            std::make_shared<TGet>()->New(top, left + 80, SetGetBlock(values[i]), dialog.get(), 90, 20);
        }
    }
};

// One window per size for the whole run: the benchmark library may call a function more than once.
LabelledFields& window(std::uint32_t count) {
    static auto backend = SetBackend(std::make_unique<headless::HeadlessBackend>());
    static std::map<std::uint32_t, std::unique_ptr<LabelledFields>> made;
    auto& slot = made[count];
    if (!slot) slot = std::make_unique<LabelledFields>(count);
    return *slot;
}

void collect(benchmark::State& state, std::uint32_t count) {
    LabelledFields& fields = window(kx::bench::fixedRows(count));
    for (auto _ : state)
        benchmark::DoNotOptimize(TTestPartner::New(*fields.dialog)->aItems.size());
}

void generate(benchmark::State& state, std::uint32_t count) {
    LabelledFields& fields = window(kx::bench::fixedRows(count));
    auto partner = TTestPartner::New(*fields.dialog);
    for (auto _ : state)
        benchmark::DoNotOptimize(partner->GenScript().size());
}

void Collect500(benchmark::State& state) {
    collect(state, 500);
}
BENCHMARK(Collect500)->Unit(benchmark::kMillisecond);

void Collect5000(benchmark::State& state) {
    collect(state, 5000);
}
BENCHMARK(Collect5000)->Unit(benchmark::kMillisecond);

// The same collection, measured against the loop that only reads the children.
void New5000(benchmark::State& state) {
    collect(state, 5000);
}
BENCHMARK(New5000)->Unit(benchmark::kMillisecond);

void GenScript500(benchmark::State& state) {
    generate(state, 500);
}
BENCHMARK(GenScript500)->Unit(benchmark::kMillisecond);

void GenScript5000(benchmark::State& state) {
    generate(state, 5000);
}
BENCHMARK(GenScript5000)->Unit(benchmark::kMillisecond);

// The least a collection does: each child's class, id and rectangle.
void ReadChildren5000(benchmark::State& state) {
    LabelledFields& fields = window(kx::bench::fixedRows(5000));
    for (auto _ : state) {
        std::size_t seen = 0;
        for (const auto& child : fields.dialog->Children()) {
            seen += GetClassName(child->hWnd).size() + static_cast<std::size_t>(GetDlgCtrlID(child->hWnd));
            benchmark::DoNotOptimize(GetWindowRect(child->hWnd));
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(ReadChildren5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

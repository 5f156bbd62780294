// The price of the meter's one-per-cent rule: from one per cent of its total on, every setting repaints the
// meter and processes pending messages. Measured per setting on a headless dialog, beside the same loop
// that only stores the value through its block. Tests paint every time (scripted headless back end); a run
// without a display paints nobody's window again after its first paint.

#include <benchmark/benchmark.h>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/dialog.h"

namespace {

using namespace kx::kit;
namespace rt = kx::rt;

void withDialog(benchmark::State& state, bool repaint, bool scripted) {
    auto previous = SetBackend(scripted ? std::make_unique<headless::HeadlessBackend>(headless::Script())
                                        : std::make_unique<headless::HeadlessBackend>());
    rt::Value value = rt::Value::integer(0);
    auto dialog = TDialog::NewInMemory(0, 0, 120, 320, "Progreso");
    auto meter = std::make_shared<TMeter>();
    meter->New(40, 10, SetGetBlock(value), 100, dialog.get(), 290, 16, nullptr, "PROCESO PARCIAL");
    dialog->bStart = [&] {
        std::int64_t n = 0;
        for (auto _ : state) {
            if (repaint)
                meter->Set(50 + static_cast<double>(n++ % 50));
            else
                WriteBound(meter->bSetGet, rt::Value::integer(n++ % 50));
        }
        dialog->End();
    };
    dialog->Activate();
    SetBackend(std::move(previous));
}

void MeterSetPaintingEachTime(benchmark::State& state) {
    withDialog(state, true, true);
}
BENCHMARK(MeterSetPaintingEachTime);

void MeterSetWithoutADisplay(benchmark::State& state) {
    withDialog(state, true, false);
}
BENCHMARK(MeterSetWithoutADisplay);

void StoreThroughTheBlockOnly(benchmark::State& state) {
    withDialog(state, false, false);
}
BENCHMARK(StoreThroughTheBlockOnly);

}  // namespace

BENCHMARK_MAIN();

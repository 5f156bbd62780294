// A listing of 60 rows of 6 columns a page through the report engine to a PDF file, beside a plain Cairo and
// Pango loop drawing the same texts at the same places on a PDF surface. The listing at 100 and at 1,000
// pages shows whether memory grows with the page count (pages go to the surface as they end).

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/font.h"
#include "platform/kit/pango_context.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/file_device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/os/windows_path.h"

namespace {

using namespace kx::print;
using kx::rt::Value;

constexpr int kRowsPerPage = 60;
constexpr int kColumns = 6;
constexpr int kPpi = 600;
constexpr int kFontHeight = -(8 * kPpi / 72);

std::string cell(int row, int column) {
    return "Fila " + std::to_string(row) + " col " + std::to_string(column);
}

void EngineListing(benchmark::State& state) {
    // Pending messages are processed after each page, as in a program without a display.
    kx::kit::SetBackend(std::make_unique<kx::kit::headless::HeadlessBackend>());
    int pages = static_cast<int>(kx::bench::fixedRows(static_cast<std::uint32_t>(state.range(0))));
    std::string file = kx::os::windowsPathFromLinux(kx::bench::scratchFolder() / "listado.pdf");
    for (auto _ : state) {
        auto device = FileDevice(file);
        auto report = std::make_shared<TReport>(device);
        report->aFont = {kx::kit::TFont::New("Arial", 0, kFontHeight)};
        report->nTitleUpLine = report->nTitleDnLine = 0;
        int row = 0;
        for (int column = 0; column < kColumns; ++column)
            report->AddColumn({TextBlock("Columna " + std::to_string(column))},
                              {Block([&row, column] { return Value::string(cell(row, column)); })}, 16);
        report->AddGroup(Block([&row] { return Value::integer(row / kRowsPerPage); }), {}, {}, true);
        report->bSkip = Block([&row] {
            ++row;
            return Value();
        });
        report->Activate({.bWhile = Block([&] { return Value::logical(row < pages * kRowsPerPage); })});
        if (report->nPage != pages) state.SkipWithError("the listing did not make the pages asked for");
    }
}
BENCHMARK(EngineListing)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same texts where the engine puts them: column titles, then the rows, a column every 17 characters of
// "B" (16 wide and a separator), from the report's margin.
void CairoLoop(benchmark::State& state) {
    int pages = static_cast<int>(kx::bench::fixedRows(static_cast<std::uint32_t>(state.range(0))));
    std::string file = (kx::bench::scratchFolder() / "loop.pdf").string();
    auto font = kx::kit::TFont::New("Arial", 0, kFontHeight);
    int advance = font->TextExtent("B").cx * 17;
    int pitch = font->Metrics().tmHeight;
    int left = (4961 - 240 - (advance * kColumns - advance / 17)) / 2 + 120;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 595.32, 841.92);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 72.0 / kPpi, 72.0 / kPpi);
        PangoContext* context = kx::kit::NewDrawContext(cr);
        auto show = [&](const std::string& text, int column, int y) {
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, font->Pango());
            pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
            cairo_move_to(cr, left + column * advance, y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        };
        int row = 0;
        for (int page = 0; page < pages; ++page) {
            for (int column = 0; column < kColumns; ++column)
                show("Columna " + std::to_string(column), column, 120);
            for (int line = 1; line <= kRowsPerPage; ++line, ++row)
                for (int column = 0; column < kColumns; ++column)
                    show(cell(row, column), column, 120 + line * pitch);
            cairo_show_page(cr);
        }
        g_object_unref(context);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(CairoLoop)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

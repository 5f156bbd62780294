// The HTML output of a report: 10,000 pages of 40 texts, 2 lines and a box written from the spool and
// delivered into a new folder, beside a loop that creates the same files (the placeholders, then the pages
// and the navigation page) with one write each. At 1,000 and 10,000 pages the peak memory shows whether it
// grows with the report (a page is written as its rows are read).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "foundation/installation_settings.h"
#include "foundation/registration.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/font.h"
#include "platform/os/windows_path.h"
#include "platform/rt/numbers.h"
#include "tables/data_location.h"
#include "tables/registration.h"
#include "web/destination.h"
#include "web/kxweb.h"
#include "web/registration.h"
#include "web/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using kx::rt::Value;
using namespace kx::web;

constexpr int kTexts = 40;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    kx::kit::SetBackend(std::make_unique<kx::kit::headless::HeadlessBackend>());
    kx::foundation::registerFunctions();
    kx::tables::registerFunctions();
    kx::web::registerFunctions();
    kx::tables::NHANDLERS(2000);
    fs::path data = kx::bench::scratchFolder() / "data";
    fs::create_directories(data / "program");
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(data) + "\\");
    kx::foundation::setInstallationSetting("Web", "Delivery", "desktop");
    setProgramFolderForTemporaryFolders(data / "program");
}

void put(kx::db::WorkArea& area, SpoolField field, Value value) {
    kx::db::fieldPut(area, field, value);
}

void item(kx::db::WorkArea& area, int page, int kind, const std::string& text, double top, double left,
          double bottom, double right) {
    kx::db::appendBlank(area);
    put(area, kPage, Value::integer(page));
    put(area, kTData, Value::integer(kind));
    put(area, kData, Value::string(text));
    put(area, kRow, Value::integer(area.recno()));
    put(area, kTop, kx::rt::fieldNumber(top, 16, 6));
    put(area, kLeft, kx::rt::fieldNumber(left, 16, 6));
    put(area, kBottom, kx::rt::fieldNumber(bottom, 16, 6));
    put(area, kRight, kx::rt::fieldNumber(right, 16, 6));
    put(area, kNFont, Value::integer(1));
}

// A report of `pages` pages in a new object's spool, as a writer leaves it before Activate.
std::shared_ptr<TKXWeb> filled(int pages) {
    auto web = TKXWeb::New("Listado de prueba");
    web->nTipo = 2;
    web->Select2Font(kx::kit::TFont::New("Arial", 0, -67), 0);
    kx::db::WorkArea& area = *kx::db::workspace().area(web->SpoolAlias());
    for (int page = 1; page <= pages; ++page) {
        web->_StartPage();
        for (int n = 0; n < kTexts; ++n)
            item(area, page, kText, "Cliente " + std::to_string(page * 100 + n) + "  importe 1.234,56",
                 20 + n * 6, 15, 0, 0);
        item(area, page, kLine, "", 18, 10, 18, 200);
        item(area, page, kLine, "", 270, 10, 270, 200);
        item(area, page, kBox, "", 10, 10, 280, 200);
    }
    return web;
}

void Activate(benchmark::State& state) {
    setUp();
    int pages = static_cast<int>(kx::bench::fixedRows(static_cast<std::uint32_t>(state.range(0))));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto web = filled(pages);
        std::string sub = "Activate" + std::to_string(state.range(0)) + "_" + std::to_string(++run);
        presetDestination(DestinationAnswer{kx::os::windowsPathFromLinux(kx::bench::scratchFolder()) + "\\",
                                            sub, "Listado"});
        state.ResumeTiming();
        web->Activate();
        state.PauseTiming();
        if (!fs::exists(kx::bench::scratchFolder() / sub / "Listado.htm"))
            state.SkipWithError("nothing delivered");
        web->End();
        fs::remove_all(kx::bench::scratchFolder() / sub);
        state.ResumeTiming();
    }
}
BENCHMARK(Activate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The same files with one write each: the placeholders, then each page (the first page's bytes, as long as
// any other), then the navigation page, in a new folder.
void WriteLoop(benchmark::State& state) {
    setUp();
    int pages = static_cast<int>(kx::bench::fixedRows(static_cast<std::uint32_t>(state.range(0))));
    auto sample = filled(1);
    presetDestination(DestinationAnswer{kx::os::windowsPathFromLinux(kx::bench::scratchFolder()) + "\\",
                                        "Muestra", "Listado"});
    sample->nTotalPages = 1;
    sample->PreparePages(0);
    std::string placeholder = contents(fs::path(*kx::os::resolvePath(sample->cPage(0, 1, true))));
    sample->Activate();
    sample->End();
    std::string page = contents(kx::bench::scratchFolder() / "Muestra" / "P0000001.htm");
    std::string navigation = contents(kx::bench::scratchFolder() / "Muestra" / "Listado.htm");
    int run = 0;
    for (auto _ : state) {
        fs::path folder = kx::bench::scratchFolder() / ("Loop" + std::to_string(++run));
        fs::create_directory(folder);
        auto write = [&](const fs::path& file, const std::string& bytes) {
            std::ofstream(file, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        };
        char name[32];
        for (int n = 1; n <= pages; ++n) {
            std::snprintf(name, sizeof name, "P00%05d.htm", n);
            write(folder / name, placeholder);
        }
        for (int n = 1; n <= pages; ++n) {
            std::snprintf(name, sizeof name, "P00%05d.htm", n);
            write(folder / name, page);
        }
        write(folder / "Listado.htm", navigation);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(WriteLoop)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

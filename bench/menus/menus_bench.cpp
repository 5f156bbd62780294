// The main menu built from a menu table of 5,000 rows (headers, items with stored actions, ends of
// submenus), and the report tree built from a catalogue of 10,000 rows (100 groups of ten subgroups), each
// beside an engine scan reading the same rows and fields.

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "foundation/settings.h"
#include "menus/menu_table.h"
#include "menus/registration.h"
#include "menus/report_tree.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/work_area.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/dialog.h"
#include "platform/kit/menu/menu.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "ui/tree_view.h"

namespace {

using kx::rt::Value;
namespace db = kx::db;

// The eleven MenuWin fields in structure order; the scan reads all of them.
constexpr const char* kMenuFields[] = {"ITEM",    "DISK",   "MSG",  "ACELERA1", "ACELERA2", "TIPOMENU",
                                       "CONTROL", "ACTION", "MARK", "NAME",     "NHELP"};
// Five of the seven Listados fields, the ones the scan reads.
constexpr const char* kTreeFields[] = {"CODIGO", "NIVEL1", "NIVEL2", "TITULO", "VISIBLE"};

// One structure row for createTable: name, type, length and 0 decimals.
Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

std::string startFile(const std::string& name) {
    // prepare sets CPATHSTART with a trailing backslash, so the name is appended directly.
    return kx::foundation::CPATHSTART() + name;
}

void put(std::size_t position, Value value) {
    // Positions are 1-based: put(1, ...) writes the first field of the current table.
    db::fieldPut(position, std::move(value));
}

// The start folder with Usuarios, MenuWin and Listados, made once per process.
void prepare() {
    // A static initializer, so the functions, the back end, the folder and the tables are set up
    // once, however many benchmarks call prepare.
    static const bool made = [] {
        kx::db::registerEngineFunctions();
        kx::menus::registerFunctions();
        // Returns "07", the code of the single Usuarios row written below.
        kx::rt::registerFunction("CCODUSER", [](kx::rt::Args) { return Value::string("07"); });
        // Does nothing and returns nil; stored actions and report functions name it, so any of
        // them that runs costs nothing.
        kx::rt::registerFunction("KXB_NADA", [](kx::rt::Args) { return Value(); });
        kx::kit::SetBackend(
            std::make_unique<kx::kit::headless::HeadlessBackend>(kx::kit::headless::Script()));
        // The scratch folder in Windows path form, with a trailing backslash, becomes the start
        // folder that every startFile path builds on.
        kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(kx::bench::scratchFolder()) + "\\");

        db::createTable(startFile("Usuarios.dbf"),
                        Value::arrayOf({field("CCODIGO", "C", 2), field("ACCESOS1", "C", 254)}));
        db::useArea(true, startFile("Usuarios.dbf"), "MAKER", false, false);
        db::appendBlank();
        put(1, Value::string("07"));
        put(2, Value::string(std::string(254, '2')));
        // Created before closing, so Usuarios carries a CCODIGO tag.
        db::createTag("CCODIGO", "CCODIGO");
        db::workspace().closeCurrent();

        const std::uint32_t menuRows = kx::bench::fixedRows(5000);
        db::createTable(
            startFile("MenuWin.dbf"),
            Value::arrayOf({field("ITEM", "C", 40), field("DISK", "C", 60), field("MSG", "C", 60),
                            field("ACELERA1", "N", 3), field("ACELERA2", "N", 3), field("TIPOMENU", "N", 1),
                            field("CONTROL", "L", 1), field("ACTION", "C", 80), field("MARK", "L", 1),
                            field("NAME", "C", 30), field("NHELP", "N", 10)}));
        db::useArea(true, startFile("MenuWin.dbf"), "MAKER", false, false);
        for (std::uint32_t row = 0; row < menuRows; ++row) {
            // Types by position: row % 50 == 0 gives 0, row % 50 == 49 gives 3, the last row gives
            // 4 whatever its remainder, and the rest give 1; with 5,000 rows that makes 100, 99, 1
            // and 4,800 rows.
            const int type = row + 1 == menuRows ? 4 : row % 50 == 0 ? 0 : row % 50 == 49 ? 3 : 1;
            db::appendBlank();
            put(1, Value::string("&Opción " + std::to_string(row)));
            put(3, Value::string("Mensaje de la opción " + std::to_string(row)));
            put(6, Value::integer(type));
            // CONTROL alternates, true on even rows.
            put(7, Value::logical(row % 2 == 0));
            // Only type 1 rows get an action; the others leave ACTION blank.
            put(8, Value::string(type == 1 ? "KXB_NADA()" : ""));
            put(10, Value::string("Opcion" + std::to_string(row)));
            put(11, Value::integer(row));
        }
        db::workspace().closeCurrent();

        const std::uint32_t reports = kx::bench::fixedRows(10000);
        db::createTable(
            startFile("Listados.dbf"),
            Value::arrayOf({field("CODIGO", "C", 10), field("NIVEL1", "C", 40), field("NIVEL2", "C", 40),
                            field("TITULO", "C", 60), field("VISIBLE", "C", 60), field("FUNCION", "C", 80),
                            field("ACCESOS", "C", 200)}));
        db::useArea(true, startFile("Listados.dbf"), "MAKER", false, false);
        for (std::uint32_t row = 0; row < reports; ++row) {
            db::appendBlank();
            put(1, Value::string("L" + std::to_string(row)));
            // Row 1234 falls in "Grupo 12" and "Subgrupo 3": 100 rows per group and ten per
            // subgroup.
            put(2, Value::string("Grupo " + std::to_string(row / 100)));
            put(3, Value::string("Subgrupo " + std::to_string(row / 10 % 10)));
            put(4, Value::string("Listado " + std::to_string(row)));
            // VISIBLE holds ".T." on every seventh row from row 0 and is blank otherwise.
            put(5, Value::string(row % 7 == 0 ? ".T." : ""));
            put(6, Value::string("KXB_NADA()"));
            put(7, Value::string("0708"));
        }
        // Three tags on the catalogue, created in this order.
        db::createTag("ARBOL", "UPPER(NIVEL1+NIVEL2+CODIGO)");
        db::createTag("UCODIGO", "UPPER(CODIGO)");
        db::createTag("CODIGO", "CODIGO");
        db::workspace().closeCurrent();
        // Reopened under the alias Listados and left open for ReportTree and CatalogueScan.
        db::useArea(true, startFile("Listados.dbf"), "Listados", true, false);
        return true;
    }();
    (void)made;
}

// Reads the named fields of every row of the table open under cAlias, in its current order.
std::int64_t scan(const char* cAlias, std::span<const char* const> fields) {
    // Field positions are looked up once, outside the row loop.
    db::WorkArea& area = *db::workspace().area(cAlias);
    std::vector<std::size_t> positions;
    for (const char* name : fields)
        positions.push_back(db::fieldPos(area, name));
    std::int64_t read = 0;
    // Counts the non-nil values, and the total goes back for DoNotOptimize so the reads are kept.
    for (db::goTop(area); !area.eof(); db::skip(area))
        for (std::size_t position : positions)
            read += db::fieldGet(area, position).isNil() ? 0 : 1;
    return read;
}

void MenuBuild(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        // Builds a new menu on each iteration; its item count goes to DoNotOptimize.
        auto menu = kx::menus::OMAKEMENU({});
        benchmark::DoNotOptimize(menu->aItems.size());
    }
}
BENCHMARK(MenuBuild)->Unit(benchmark::kMillisecond);

void MenuTableScan(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        // Opening and closing MenuWin fall inside each timed iteration.
        db::useArea(true, startFile("MenuWin.dbf"), "MenuTree", true, true);
        benchmark::DoNotOptimize(scan("MenuTree", kMenuFields));
        db::workspace().closeCurrent();
    }
}
BENCHMARK(MenuTableScan)->Unit(benchmark::kMillisecond);

void ReportTree(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        // A new dialog and tree on each iteration, ended afterwards, so each build starts from an
        // empty tree.
        auto window = kx::kit::TDialog::NewInMemory(0, 0, 300, 300, "Listados");
        auto tree = std::make_shared<kx::ui::TKXTreeView>();
        tree->New(0, 0, window.get(), std::nullopt, std::nullopt, true);
        kx::menus::TreeLists lists;
        kx::menus::CONSTRUYEARBOL("Listados", *tree, nullptr, lists);
        benchmark::DoNotOptimize(lists.aTexts.size());
        window->End();
    }
}
BENCHMARK(ReportTree)->Unit(benchmark::kMillisecond);

void CatalogueScan(benchmark::State& state) {
    prepare();
    // Order 1 is set once before timing, and scan reads the rows in that order.
    db::setOrder(*db::workspace().area("Listados"), Value::integer(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(scan("Listados", kTreeFields));
}
BENCHMARK(CatalogueScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

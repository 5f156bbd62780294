// The users' work at scale. The login of the Supervisor (the dialog fills its list with every user) against
// 1,000 users beside the same against 10: the size of the users table should hardly show. The access map's
// tree of a 2,000-row menu table beside a plain loop reading the same two fields of every row.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

#include "bench/support/profile.h"
#include "bench/support/scratch_folder.h"
#include "foundation/registration.h"
#include "foundation/settings.h"
#include "host/hook_table.h"
#include "looks/registration.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/os/profile.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "users/access_map_editor.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/login.h"
#include "users/registration.h"
#include "users/table_view.h"
#include "users/user_tables.h"

namespace {

using kx::rt::Value;
namespace db = kx::db;
namespace users = kx::users;

// The Supervisor's password. makeUsers stores it and the login script types it, so the two uses
// must stay the same.
constexpr const char* kPassword = "Secreto 2011";
// Symbols for the two-character user codes: 36 of them give at most 36*36 = 1,296 codes.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One row of a table structure for db::createTable: name, type, length and zero decimals.
Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

// A start folder of its own for each size, its report and temporary folders beside it, made current.
std::filesystem::path useFolder(const std::string& name) {
    // Registration runs once per process; later calls only switch folders.
    static bool registered = false;
    if (!registered) {
        kx::foundation::registerFunctions();
        db::registerEngineFunctions();
        kx::host::RegisterHooks();
        kx::looks::registerFunctions();
        users::registerFunctions();
        kx::tables::NHANDLERS(2000);
        registered = true;
    }
    const std::filesystem::path root = kx::bench::scratchFolder() / name;
    std::filesystem::create_directories(root / "inf");
    std::filesystem::create_directories(root / "tmp");
    // Every open area is closed before the start, report and temporary paths move to this folder.
    db::workspace().closeAll();
    // Paths are given in Windows form with a trailing backslash, and files are named by appending
    // to them, e.g. CPATHSTART() + "Usuarios.dbf".
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(root) + "\\");
    kx::foundation::CPATHINFORME(kx::os::windowsPathFromLinux(root / "inf") + "\\");
    kx::tables::CPATHTMP(kx::os::windowsPathFromLinux(root / "tmp") + "\\");
    return root;
}

// The user tables with the Supervisor's password and users "01" ... up to `count` users in all.
void makeUsers(const std::filesystem::path& root, std::uint32_t count) {
    kx::os::writeProfileString(root / "kx.ini", users::kKeySection, users::kKeyName,
                               "clavedepruebaparalosusuariosxy");
    // Makes the user tables. The code below expects Usuarios.dbf to hold the Supervisor's row at
    // the top.
    users::KXW_CREAUSUARIOS(true);
    db::useArea(true, kx::foundation::CPATHSTART() + "Usuarios.dbf", "MAKER", false, false);
    db::WorkArea& area = *db::workspace().currentArea();
    db::goTop(area);
    // Passwords and the answer are stored through StoredForm, using the field widths 20 and 200.
    db::fieldPut(db::fieldPos("CCLAVE"), Value::string(users::StoredForm(kPassword, 20)));
    db::fieldPut(db::fieldPos("PREGUNTA"), Value::string("Color favorito"));
    db::fieldPut(db::fieldPos("RESPUESTA"), Value::string(users::StoredForm("Verde", 200)));
    db::fieldPut(db::fieldPos("CHGPASS"), Value::logical(false));
    db::fieldPut(db::fieldPos("CADUCAPAS"), Value::logical(false));
    // Row 0 is the Supervisor, so appending starts at i = 1, and codes stop at 1,296. For i = 999,
    // 999/36 = 27 and 999%36 = 27 give code "RR"; for i = 1 the code is "01".
    for (std::uint32_t i = 1; i < count && i < kAlphabet.size() * kAlphabet.size(); ++i) {
        db::appendBlank();
        const std::string code = {kAlphabet[i / kAlphabet.size()], kAlphabet[i % kAlphabet.size()]};
        db::fieldPut(db::fieldPos("CCODIGO"), Value::string(code));
        db::fieldPut(db::fieldPos("CNOMBRE"), Value::string("Usuario " + code));
        db::fieldPut(db::fieldPos("CCLAVE"), Value::string(users::StoredForm("clave" + code, 20)));
        db::fieldPut(db::fieldPos("ESTADO"), Value::string("1"));
        db::fieldPut(db::fieldPos("TRY"), Value::integer(3));
    }
    // Closed so that the login opens the table itself.
    db::workspace().closeCurrent();
}

// The report folder's font table the login's look reads, with one row.
void makeFonts() {
    // Made in the report folder, so useFolder must have set CPATHINFORME first.
    const std::string file = kx::foundation::CPATHINFORME() + "Fonts.dbf";
    db::createTable(
        file, Value::arrayOf({field("NFONT", "N", 4), field("CFACENAME", "C", 25), field("LBOLD", "L", 1),
                              field("LITALIC", "L", 1), field("NWIDTH", "N", 4), field("NHEIGHT", "N", 4),
                              field("NCOLOR", "N", 10)}));
    db::useArea(true, file, "MAKER", false, false);
    db::appendBlank();
    // Fields are set by position: 1 NFONT, 2 CFACENAME, 6 NHEIGHT. The bold, italic, width and
    // colour fields stay blank.
    db::fieldPut(1, Value::integer(1));
    db::fieldPut(2, Value::string("Arial"));
    db::fieldPut(6, Value::integer(-12));
    db::createTag("NFONT", "NFONT");
    db::workspace().closeCurrent();
}

// Sets LACTIVO false on the first row, the Supervisor's, so that every login starts from the same
// state.
void clearLoggedIn() {
    db::useArea(true, kx::foundation::CPATHSTART() + "Usuarios.dbf", "RESET", false, false);
    db::WorkArea& area = *db::workspace().currentArea();
    db::goTop(area);
    db::fieldPut(db::fieldPos("LACTIVO"), Value::logical(false));
    db::workspace().closeCurrent();
}

// Times one login per iteration against a folder of its own for each name, whose tables are made
// on the first call only. Resetting the Supervisor's row is kept out of the timing.
void login(benchmark::State& state, std::uint32_t largeCount, const std::string& name) {
    static std::set<std::string> made;
    const std::filesystem::path root = useFolder(name);
    // At least 2 users, so that even a smoke run, where fixedRows(10) is 1, has the Supervisor and
    // user 01.
    const std::uint32_t count = std::max<std::uint32_t>(2, kx::bench::fixedRows(largeCount));
    if (made.insert(name).second) {
        // The tables are made inside a ScopedHeadless scope that has no script.
        kx::kit::headless::ScopedHeadless quiet;
        makeFonts();
        makeUsers(root, count);
    }
    bool identified = true;
    for (auto _ : state) {
        state.PauseTiming();
        clearLoggedIn();
        state.ResumeTiming();
        // A fresh headless scope each iteration holds the script that types the Supervisor's
        // password and then clicks, for the dialog LIDENTIFICA shows.
        kx::kit::headless::ScopedHeadless headless(
            kx::kit::headless::Script().Type(120, kPassword).Click(500));
        // LIDENTIFICA is called first so it always runs. Once a login fails, identified stays
        // false for the rest of the loop.
        identified = users::LIDENTIFICA({}) && identified;
    }
    // A single failed login marks the whole benchmark as an error.
    if (!identified) state.SkipWithError("the Supervisor was not identified");
}

void Login10(benchmark::State& state) {
    login(state, 10, "login10");
}
BENCHMARK(Login10)->Unit(benchmark::kMillisecond);

void Login1000(benchmark::State& state) {
    login(state, 1000, "login1000");
}
BENCHMARK(Login1000)->Unit(benchmark::kMillisecond);

// A menu table of `rows` rows: submenus of eight items, one hidden option each.
void makeMenu(std::uint32_t rows) {
    // Written to the start folder under the name that the table view below opens.
    const std::string file = kx::foundation::CPATHSTART() + "MenuWinZ.dbf";
    db::createTable(file, Value::arrayOf({field("TIPOMENU", "N", 1), field("ITEM", "C", 40)}));
    db::useArea(true, file, "MAKER", false, false);
    for (std::uint32_t i = 0; i < rows; ++i) {
        // Rows repeat in groups of 11: type 0 at position 0, type 1 at positions 1 to 8, type 9 at
        // 9 and type 3 at 10. For example i = 20 gives at = 9, so type 9.
        const std::uint32_t at = i % 11;
        const int type = at == 0 ? 0 : at == 9 ? 9 : at == 10 ? 3 : 1;
        db::appendBlank();
        db::fieldPut(1, Value::integer(type));
        // Prompts count from 1 and carry an & before the first letter.
        db::fieldPut(2, Value::string("&Opcion " + std::to_string(i + 1)));
    }
    db::workspace().closeCurrent();
}

// The users window's view over the access-map folder, made once.
struct MapTables {
    std::unique_ptr<users::TableView> view;
    users::UsersTables t;
};
// Never destroyed: the view's tables close with the workspace when the process ends.
MapTables& mapTables() {
    // Allocated on the first call and never freed. Whether view is set tells if the set-up has
    // run.
    static MapTables& tables = *new MapTables;
    if (tables.view) return tables;
    const std::filesystem::path root = useFolder("map");
    kx::kit::headless::ScopedHeadless quiet;
    // Two users: the Supervisor and user 01, whose map is drawn.
    makeUsers(root, 2);
    makeMenu(kx::bench::fixedRows(2000));
    const std::string folder = kx::foundation::CPATHSTART();
    // The view opens four tables from the start folder. Aliases are fetched below by positions 1,
    // 3 and 4, so this order must hold.
    tables.view = std::make_unique<users::TableView>(std::vector<users::ViewMember>{
        {"Usuarios", folder, true}, {"ColorW", folder}, {"MenuWinZ", folder}, {"GrpUser", folder, true}});
    tables.t.cUsers = tables.view->alias(1);
    tables.t.cMenu = tables.view->alias(3);
    tables.t.cGroups = tables.view->alias(4);
    // Order 1 on the users table, then a seek for code "01", to position on that user's record for
    // the tree.
    db::setOrder(*db::workspace().area(tables.t.cUsers), Value::integer(1));
    db::seek(*db::workspace().area(tables.t.cUsers), Value::string("01"), false);
    return tables;
}

void AccessTree(benchmark::State& state) {
    const MapTables& tables = mapTables();
    // The pictures are loaded once, outside the timed loop.
    const users::AccessPictures pictures = users::AccessPictures::Load();
    std::size_t items = 0;
    for (auto _ : state) {
        // A new map each iteration, so the tree is built from nothing every time.
        users::MenuMap map;
        const std::shared_ptr<kx::kit::TTree> tree =
            users::OGETMENUTREE(tables.t, map, users::kMapOfUser, pictures);
        // Summing the item and prompt counts keeps the built tree in use.
        items += tree->aItems.size() + map.aPrompts.size();
    }
    benchmark::DoNotOptimize(items);
}
BENCHMARK(AccessTree)->Unit(benchmark::kMicrosecond);

void ReadMenuLoop(benchmark::State& state) {
    const MapTables& tables = mapTables();
    db::WorkArea& menu = *db::workspace().area(tables.t.cMenu);
    // Field positions are looked up once, outside the loop.
    const std::size_t nType = db::fieldPos(menu, "TIPOMENU"), nItem = db::fieldPos(menu, "ITEM");
    std::size_t read = 0;
    for (auto _ : state) {
        // Walks the whole menu table, from the top until eof, on every iteration.
        for (db::goTop(menu); !menu.eof(); db::skip(menu)) {
            const Value type = db::fieldGet(menu, nType);
            const Value item = db::fieldGet(menu, nItem);
            // The sum keeps both field reads in use.
            read += item.text().size() + std::size_t(type.asInteger());
        }
    }
    benchmark::DoNotOptimize(read);
}
BENCHMARK(ReadMenuLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

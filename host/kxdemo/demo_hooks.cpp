/*
 * Overrides a handful of host hooks with kxdemo's own answers and leaves the rest to host::Hooks.
 * Answerer names "kxdemo" for every name in kOwnHooks and otherwise asks the base, so the hooks
 * window is right only while that list matches the overridden methods. OWND, SETUSER and
 * ACTIVATECOLOR reach the main window through MainWindow, so they only affect it once
 * MakeMainWindow has run. KX_ACONFIG declares the extra Config field that KX_USERCONFIG then edits
 * in the current row.
 */
#include "host/kxdemo/demo_hooks.h"

#include <array>
#include <memory>

#include "host/kxdemo/company.h"
#include "host/kxdemo/listings.h"
#include "host/kxdemo/main_window.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/os/file_functions.h"
#include "platform/os/file_listing.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"

namespace kx::kxdemo {
namespace {

using namespace rt::literals;

// Answerer reads this list to name kxdemo as the answerer. A hook overridden below but missing
// here would still be shown with the base class's answerer.
constexpr std::array kOwnHooks = {"OWND",          "SETUSER",     "KX_ACONFIG", "KX_USERCONFIG", "OCOLOR",
                                  "ACTIVATECOLOR", "DICTREINDEX", "INFORMES",   "CCODEMPRESA"};
constexpr const char* kNotesField = "CNOTAS";
constexpr int kNotesId = 101;

// The colour object of the product's look: whether the colours go by product, and the base colour.
const rt::Class& colourClass() {
    // Built once, on first use, and never freed. Its data start as lPorProducto false and
    // nColorBase 0.
    static const rt::Class* cls = [] {
        auto* c = new rt::Class("TKXDEMOCOLOR");
        c->addData("lPorProducto", rt::Value::logical(false));
        c->addData("nColorBase", rt::Value::integer(0));
        return c;
    }();
    return *cls;
}

}  // namespace

// Linear scan of kOwnHooks. For example, "SETUSER" gives "kxdemo", while an unlisted name gets
// whatever the base answers.
std::string DemoHooks::Answerer(std::string_view cHook) const {
    for (std::string_view own : kOwnHooks)
        if (own == cHook) return "kxdemo";
    return Hooks::Answerer(cHook);
}

kit::TWindow* DemoHooks::OWND() {
    return MainWindow();
}

void DemoHooks::SETUSER(const std::string& cCode) {
    // Every read of the current user's code comes here too: only a change of user counts.
    const bool lNewUser = cCode != host::UserCode();
    Hooks::SETUSER(cCode);
    ShowUserInMainWindow(cCode);
    // A change of user while the menu of the menu tables shows: it follows the new user's access string.
    kit::TMdiFrame* main = MainWindow();
    // Rebuilt only while the frame shows the menu-table menu; while the fixed menu is up, a new
    // user changes nothing here.
    if (lNewUser && main && main->oMenu && main->oMenu == menus::OGETMENU())
        menus::RELOADMENU({.lWindowMenu = true, .lHelpMenu = true});
}

rt::Value DemoHooks::KX_ACONFIG() {
    // One structure row of {name, type, length, decimals}: CNOTAS, character, 40 wide, no
    // decimals.
    return rt::Value::arrayOf({rt::Value::arrayOf({rt::Value::string(kNotesField), rt::Value::string("C"),
                                                   rt::Value::integer(40), rt::Value::integer(0)})});
}

// The current row of Config (its work area is current): its notes in a small dialog.
void DemoHooks::KX_USERCONFIG(const std::string&) {
    rt::Value position = rt::callFunction("FIELDPOS", {rt::Value::string(kNotesField)});
    // FIELDPOS gives 0 when the current table has no CNOTAS, and then no dialog opens.
    if (!position.isNumber() || position.asInteger() == 0) return;
    // The field's trailing padding is trimmed before editing.
    rt::Value notes = rt::Value::string(rt::rtrim(rt::callFunction("FIELDGET", {position}).text()));
    auto dialog = kit::TDialog::NewInMemory(0, 0, 130, 360, "Configuración del usuario"_cp);
    std::make_shared<kit::TSay>()->New(16, 12, kit::Text("Notas:"), dialog.get(), "", nullptr, false, false,
                                       false, true, std::nullopt, std::nullopt, 60, 18);
    std::make_shared<kit::TGet>()
        ->New(14, 80, kit::SetGetBlock(notes), dialog.get(), 250, 22, std::string(40, 'X'))
        .nId = kNotesId;
    std::make_shared<kit::TButton>()
        ->New(60, 150, "&Aceptar", dialog.get(), nullptr, 90, 26, 0, nullptr, true)
        .nId = kit::IDOK;
    std::make_shared<kit::TButton>()->New(60, 250, "&Cancelar", dialog.get(), nullptr, 90, 26).nId =
        kit::IDCANCEL;
    // Written back only on OK. FIELDPUT acts on the current work area, so Config must still be
    // current when the dialog closes.
    if (dialog->Activate({.lCentered = true}) == kit::IDOK) rt::callFunction("FIELDPUT", {position, notes});
}

rt::Value DemoHooks::OCOLOR() {
    // Instantiated once, on the first call, from the class built in colourClass.
    static rt::Value colour = colourClass().instantiate();
    return colour;
}

void DemoHooks::ACTIVATECOLOR(std::int64_t nColor) {
    // Stored before painting, so nActiveColor holds the last colour asked for even when there is
    // no main window to paint.
    nActiveColor = nColor;
    PaintMainWindow(static_cast<kit::Colour>(nColor));
}

void DemoHooks::DICTREINDEX(const std::string& cFolder, bool) {
    // The pattern is appended straight to cFolder, so the folder must end with its separator; for
    // example "C:\Inf\" gives "C:\Inf\*.dbf".
    auto entries = os::listFiles(cFolder + "*.dbf");
    // Without a listing there is nothing to reindex.
    if (!entries) return;
    for (const os::FileEntry& entry : *entries) {
        const std::string table = cFolder + entry.name;
        // Folders, and tables with no index file of the same name beside them, are skipped.
        if (entry.folder ||
            !os::fileExists(tables::withoutExtension(table) + std::string(tables::kIndexExtension)))
            continue;
        // Opened exclusively with no wait, so a table in use elsewhere is passed over at once.
        if (!tables::LNETUSE(table, {.lExclusive = true, .nSeconds = 0})) continue;
        db::reindex();
        // Each table is closed before the next opens, so only one work area is in use at a time.
        db::workspace().closeCurrent();
    }
}

rt::Value DemoHooks::INFORMES(const std::string& cName, std::int64_t nView) {
    // nView is narrowed to int for ListAgenda; any other report name falls through to the default.
    if (cName == "AGENDA1") return ListAgenda(int(nView));
    return Hooks::INFORMES(cName, nView);
}

rt::Value DemoHooks::CCODEMPRESA() {
    return rt::Value::string(CompanyCode());
}

}  // namespace kx::kxdemo

// The menu bar and option registry built from menu tables: every row type, access by the user's string,
// the built-in submenus in the four ways, and tables or users that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/edition.h"
#include "foundation/installation_settings.h"
#include "foundation/settings.h"
#include "menus/help_items.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "menus/report_rights.h"
#include "platform/db/engine.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"
#include "tests/menus/menu_fixture.h"
#include "tests/platform/os/lock_holder.h"
#include "tools/mkinstall/installation.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using kxtest::MenuRowSpec;
using rt::Value;

// Rows 1-15; the built-in items take slots 16 on.
std::vector<MenuRowSpec> sampleRows() {
    // Row 2 carries every optional field, so one test can check that each field reaches its item.
    // Row 6 is not controlled, row 7 names an action that is not registered, and row 8 is hidden
    // but runs the same action as row 2. Row 11 is marked.
    return {
        {.nType = 0, .cItem = "&Archivo", .cMsg = "Ficheros"},
        {.nType = 1,
         .cItem = "&Clientes",
         .cName = "Clientes",
         .cAction = "MNU_CLIENTES()",
         .nAcc1 = 9,
         .nAcc2 = 67,
         .nHelp = 123,
         .cMsg = "Mantenimiento de clientes"},
        {.nType = 1, .cItem = "&Proveedores", .cName = "Proveedores"},
        {.nType = 1, .cItem = "&Bancos", .cName = "Bancos"},
        {.nType = 2},
        {.nType = 1, .cItem = "Sin control", .cName = "Sin control", .lControl = false},
        {.nType = 1, .cItem = "Mala", .cName = "Mala", .cAction = "NO_REGISTRADA()"},
        {.nType = 9, .cName = "Oculta", .cAction = "MNU_CLIENTES()"},
        {.nType = 3},
        {.nType = 0, .cItem = "&Otros", .cDisk = "PIC_OTROS"},
        {.nType = 1, .cItem = "&Colores de pantalla", .cName = "Colores de pantalla", .lMark = true},
        {.nType = 3},
        {.nType = 6},
        {.nType = 4},
        {.nType = 5},
    };
}

// Row 3 read only, 4 and 6 none; blanks inside the string are not characters.
const char* kAccess = "2 2102022 2";

// A separator is read as "-", so a whole menu can be compared as a list of strings.
std::vector<std::string> prompts(const kit::TMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.aItems)
        out.push_back(item->lSeparator ? "-" : item->cPrompt);
    return out;
}

// A slot that does not hold a string, whether nil or an object, reads as "U". at() throws on a
// slot past the end, so a registry that is too short fails the test.
std::string text(const Value& table, std::size_t slot) {
    const Value& value = table.array().at(slot);
    return value.isString() ? value.string() : "U";
}

// MNU_CLIENTES is registered per fixture and counts its runs in `ran`. It is unregistered in the
// destructor, so the lambda that captures `this` never outlives the fixture.
class MenuBuild : public kxtest::MenuTest {
  protected:
    MenuBuild() {
        rt::registerFunction("MNU_CLIENTES", [this](rt::Args) { return ++ran, Value(); });
        // User 08 has an empty first access set and "2222" as the second. User 09 allows 40
        // options.
        makeUsers({{"07", kAccess}, {"08", "", "2222"}, {"09", std::string(40, '2')}});
    }
    ~MenuBuild() override { rt::registerFunction("MNU_CLIENTES", nullptr); }
    int ran = 0;
};

TEST_F(MenuBuild, EveryRowTypeBuildsItsPartAndFillsTheRegistry) {
    makeMenu("MenuWin", sampleRows());
    // OGETMENU answers the bar this call built.
    auto bar = OMENUINIT({.lWindowMenu = true, .lHelpMenu = true});
    ASSERT_TRUE(bar);
    EXPECT_EQ(OGETMENU(), bar);
    EXPECT_EQ(prompts(*bar),
              (std::vector<std::string>{"&Archivo", "&Otros", "Nuvial &on-line", "&Ventana", "A&yuda"}));
    const kit::TMenu& file = *bar->aItems[0]->oSubMenu;
    EXPECT_EQ(prompts(file),
              (std::vector<std::string>{"&Clientes", "&Proveedores", "&Bancos", "-", "Sin control", "Mala"}));
    EXPECT_EQ(bar->aItems[0]->cMsg, "Ficheros");
    EXPECT_TRUE(bar->aItems[0]->lActive);  // a header is enabled whatever its character
    const kit::TMenuItem& clients = *file.aItems[0];
    EXPECT_TRUE(clients.lActive);
    // The row's nAcc1 and nAcc2 become the item's accelerator flags and key, 9 and 67.
    EXPECT_EQ(clients.nAccFlags, 9u);
    EXPECT_EQ(clients.nAccKey, 67u);
    EXPECT_EQ(clients.nHelpId, 123);
    EXPECT_EQ(clients.cMsg, "Mantenimiento de clientes");
    EXPECT_TRUE(file.aItems[1]->lActive);   // read only
    EXPECT_FALSE(file.aItems[2]->lActive);  // none
    EXPECT_TRUE(file.aItems[4]->lActive);   // not controlled
    EXPECT_FALSE(file.aItems[5]->lActive);  // its action calls nothing registered
    // Running the item evaluates its action, "MNU_CLIENTES()", which calls the registered function
    // once.
    file.aItems[0]->Run();
    EXPECT_EQ(ran, 1);
    // The header row's cDisk becomes the item's resource name. The mark on row 11 becomes a check
    // on its item.
    EXPECT_EQ(bar->aItems[1]->cResName, "PIC_OTROS");
    EXPECT_TRUE(bar->aItems[1]->oSubMenu->aItems[0]->lChecked);

    // The three registries run in parallel and are indexed by slot, and a table row's slot is its
    // row number. So slot 2 is Clientes in names, its access character in access, and its item in
    // items.
    const Value names = AMNUNAMES(), access = AMNUREADO(), items = AGETMENU();
    ASSERT_EQ(names.array().size(), kRegistrySlots);
    EXPECT_EQ(text(names, 2), "Clientes");
    EXPECT_EQ(text(access, 2), "2");
    EXPECT_EQ(text(access, 3), "1");
    EXPECT_EQ(text(access, 6), "0");
    EXPECT_EQ(text(names, 8), "Oculta");
    EXPECT_TRUE(items.array().at(8).isNil());  // a hidden option has no item
    EXPECT_TRUE(items.array().at(1).isNil());  // nor has a header
    // From slot 16 on, the names come from the built-in submenus, not from the table.
    EXPECT_EQ(text(names, 16), "Alta en Nuvial on-line");
    EXPECT_EQ(text(names, 17), "Buscador en Nuvial on-line");
    EXPECT_EQ(text(names, 18), "Mosaico Vertical");
    EXPECT_EQ(text(names, 24), "Cerrar todas");
    // A built-in option such as "Cerrar todas" is allowed.
    EXPECT_EQ(text(access, 24), "2");
    // Slots 25 and 30 hold help items and slot 31 holds none.
    EXPECT_TRUE(items.array().at(25).isObject());  // help items: an item without a name
    EXPECT_EQ(text(names, 25), "U");
    EXPECT_TRUE(items.array().at(30).isObject());
    EXPECT_TRUE(items.array().at(31).isNil());
    const kit::TMenu& help = *bar->aItems[4]->oSubMenu;
    // The _cp literals give the accented prompts in the same single-byte form the menu holds.
    EXPECT_EQ(prompts(help),
              (std::vector<std::string>{"&1. Contenido...", "&2. Buscar...", "-",
                                        "&3. Documentación adicional"_cp, "-", "&4. Centro de Soluciones",
                                        "-", "&5. Acerca de...", "&6. Sabías que..."_cp}));
    EXPECT_FALSE(help.aItems[0]->lActive);  // HELPINDEX is not registered here
    EXPECT_EQ(help.aItems[0]->nHelpId, 999000017);
    EXPECT_EQ(bar->aItems[3]->oSubMenu->aItems[2]->nHelpId, 930000000);
}

// The on-line menu is there in every case. "&Ventana" comes before "A&yuda" when both are built.
TEST_F(MenuBuild, WindowAndHelpMenusInTheirFourWays) {
    makeMenu("MenuWin", sampleRows());
    struct Case {
        bool lWindow, lHelp;
        std::vector<std::string> bar;
    };
    const Case cases[] = {
        {false, false, {"&Archivo", "&Otros", "Nuvial &on-line"}},
        {true, false, {"&Archivo", "&Otros", "Nuvial &on-line", "&Ventana"}},
        {false, true, {"&Archivo", "&Otros", "Nuvial &on-line", "A&yuda"}},
        {true, true, {"&Archivo", "&Otros", "Nuvial &on-line", "&Ventana", "A&yuda"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lWindow) + std::to_string(c.lHelp));
        // Each call builds a fresh bar from the same table.
        auto bar = OMENUINIT({.lWindowMenu = c.lWindow, .lHelpMenu = c.lHelp});
        EXPECT_EQ(prompts(*bar), c.bar);
    }
}

TEST_F(MenuBuild, AccessSetsUsersAndTables) {
    // The second access set of user 08; no NHELP field; the edition's table missing falls back on MenuWin.
    makeMenu("MenuWin", sampleRows(), false);
    logIn("08");
    // Access set 2 selects user 08's second string, "2222". KX_NACCESO() then answers that set.
    auto bar = OMENUINIT({.nAccessSet = 2});
    EXPECT_EQ(KX_NACCESO(), 2);
    const kit::TMenu& file = *bar->aItems[0]->oSubMenu;
    EXPECT_TRUE(file.aItems[2]->lActive);  // "2222": row 4 allowed
    EXPECT_EQ(file.aItems[0]->nHelpId, 0);
    EXPECT_EQ(CACCESOMENU("Sin control"), "0");  // the short string pads with "0"
    // After the refusal, the set chosen above is still the current one.
    EXPECT_EQ(KX_NACCESO(7), 2);                 // refused

    // A user without a row: every controlled item is disabled.
    logIn("99");
    // Default options are used again, with user 99, who has no row.
    bar = OMENUINIT();
    EXPECT_FALSE(bar->aItems[0]->oSubMenu->aItems[0]->lActive);
    // Slot 6, "Sin control", is not controlled, so it stays enabled even for a user without a row.
    EXPECT_TRUE(bar->aItems[0]->oSubMenu->aItems[4]->lActive);
    // A missing user row shows no message box.
    EXPECT_TRUE(shown.empty());
}

TEST_F(MenuBuild, TablesThatCannotBeReadGiveAnEmptyBar) {
    // No menu table at all: the opener's message.
    EXPECT_TRUE(OMENUINIT()->aItems.empty());
    ASSERT_EQ(shown.size(), 1u);
    // A table lacking a field: a stop naming both.
    shown.clear();
    // The structure has a single character field, ITEM, with length 10 and no decimals, so the
    // other fields the menu needs are missing.
    Value structure = Value::arrayOf(
        {Value::arrayOf({Value::string("ITEM"), Value::string("C"), Value::integer(10), Value::integer(0)})});
    ASSERT_TRUE(db::createTable(path("MenuWin.dbf"), structure));
    EXPECT_TRUE(OMENUINIT()->aItems.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    // The message names the table and DISK, one of the fields the table lacks.
    EXPECT_NE(shown[0].cText.find("MenuWin"), std::string::npos);
    EXPECT_NE(shown[0].cText.find("DISK"), std::string::npos);
}

TEST_F(MenuBuild, WithoutAClosingRowTheBarIsClosedAndATypeNotANumberBuildsNothing) {
    makeMenu("MenuWin", {{.nType = 0, .cItem = "&Uno"}, {.nType = 1, .cItem = "&Dos", .cName = "Dos"}});
    auto bar = OMENUINIT();
    EXPECT_EQ(prompts(*bar), std::vector<std::string>{"&Uno"});
    EXPECT_EQ(prompts(*bar->aItems[0]->oSubMenu), std::vector<std::string>{"&Dos"});
}

TEST_F(MenuBuild, ReloadKeepsTheWorkingMenuWhileUsuariosIsHeld) {
    makeMenu("MenuWin", sampleRows());
    auto first = OMENUINIT();
    int nPos = 0;
    ASSERT_TRUE(LCHKMENU("Clientes", nPos));
    CheckOption(nPos, true);
    {
        // The other program's exclusive lock lasts only as long as this block. Once the block
        // ends, the second reload can read Usuarios.
        kxtest::LockHolder holder;
        ASSERT_EQ(holder.send("open exclusive write " + startFile("Usuarios.dbf")), "ok");
        // While Usuarios cannot be read, the reload answers the very same bar object, and the
        // registries keep their slots.
        EXPECT_EQ(RELOADMENU(), first);
        EXPECT_EQ(OGETMENU(), first);
        EXPECT_EQ(text(AMNUNAMES(), 2), "Clientes");
    }
    // The reload that failed above may have shown messages. Clearing them lets the last check
    // apply to the successful reload alone.
    shown.clear();
    auto second = RELOADMENU();
    EXPECT_NE(second, first);
    // The open option stays checked in the new menu.
    EXPECT_TRUE(OptionItem(2)->lChecked);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MenuBuild, ReloadKeepsTheWorkingMenuWhileThisProgramHoldsUsuariosAlone) {
    makeMenu("MenuWin", sampleRows());
    auto first = OMENUINIT();
    // This program's own exclusive open, under the alias UsrWin, blocks the reload the same way
    // another program's lock does.
    ASSERT_TRUE(tables::LNETUSE(startFile("Usuarios.dbf"), {.lExclusive = true, .cAlias = "UsrWin"}));
    EXPECT_EQ(RELOADMENU(), first);
    EXPECT_EQ(OGETMENU(), first);
}

TEST_F(MenuBuild, OptionChecksAnswerWithTheirBoxes) {
    makeMenu("MenuWin", sampleRows());
    // The window menu is built, so window options such as "Cascada" are in the registry.
    OMENUINIT({.lWindowMenu = true});
    const std::string refused = "Opción no accesible para el usuario Ana.\n\rConsulte su mapa de accesos"_cp;
    struct Case {
        const char* cOption;
        bool lAllowed;
        int nPos;
        std::string cBox, cText, cTitle;
        bool lEnded = false;
    };
    const Case cases[] = {
        {"Clientes", true, 2, "", "", ""},
        {"Proveedores", true, 3, "", "", ""},  // read only still runs
        {"Bancos", false, 4, "MSGINFO", refused, "Atención"_cp},
        {"Oculta", true, 8, "", "", ""},  // a hidden option by its character
        {"Cascada", true, 20, "", "", ""},
        {"Colores", false, 11, "", "", "", true},  // by prefix; its window is open: ended
        {"Nada", false, 0, "MSGALERT",
         "No se ha localizado la opción Nada en las opciones válidas de menú."_cp, " Atención"_cp},
        {"", false, 0, "MSGALERT", "No se ha localizado la opción  en las opciones válidas de menú."_cp,
         " Atención"_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cOption);
        shown.clear();
        // The -1 starting value shows that every call writes the slot, including 0 for an option
        // that is not found.
        int nPos = -1;
        bool ended = false;
        // The callback runs only when the option's window is already open. Row 11 was stored
        // marked, so "Colores" ends it and is refused.
        EXPECT_EQ(LCHKMENU(c.cOption, nPos, [&] { ended = true; }), c.lAllowed);
        EXPECT_EQ(nPos, c.nPos);
        EXPECT_EQ(ended, c.lEnded);
        if (c.cBox.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].cBox, c.cBox);
            EXPECT_EQ(shown[0].cText, c.cText);
            EXPECT_EQ(shown[0].cTitle, c.cTitle);
        }
    }
    // An exact name wins over an earlier one it begins.
    EXPECT_EQ(OptionSlot("Sin control"), 6);
    // An unknown option, "Nada", answers "0", the same as an option the user has no access to.
    for (const auto& [cOption, cAccess] :
         std::vector<std::pair<std::string, std::string>>{{"Clientes", "2"},
                                                          {"Proveedores", "1"},
                                                          {"Sin control", "0"},
                                                          {"Nada", "0"},
                                                          {"Cerrar todas", "2"}})
        EXPECT_EQ(CACCESOMENU(cOption), cAccess) << cOption;

    shown.clear();
    // Slot 11 is still checked, so no other option can take the program alone until that check is
    // cleared.
    EXPECT_FALSE(LFREEMENU());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    EXPECT_EQ(
        shown[0].cText,
        "Esta opción es de trabajo único en el programa.\n\rCierre todas las opciones y vuelva a ejecutar"_cp);
    EXPECT_EQ(shown[0].cTitle, "Opción exclusiva, acceso denegado"_cp);
    CheckOption(11, false);
    EXPECT_TRUE(LFREEMENU());
    // By name, through the registry, as the stored expressions and the other libraries call them.
    std::vector<Value> args = {Value::string("Clientes"), Value::integer(0)};
    EXPECT_TRUE(rt::callFunction("LCHKMENU", rt::Args(args)).asLogical());
    EXPECT_EQ(args[1].asInteger(), 2);
    Value item = AGETMENU().array().at(2);
    // A check set by message on the registry's own item object is enough to make LFREEMENU refuse
    // again.
    rt::send(item, "SETCHECK", {Value::logical(true)});
    EXPECT_FALSE(LFREEMENU());
}

TEST_F(MenuBuild, AnInstallationHasItsEditionsMenuTable) {
    // COLORES is registered so that the installation's "Colores" option is enabled.
    rt::registerFunction("COLORES", [](rt::Args) { return Value(); });
    // The middle edition: its own table, neither the largest's nor the smallest's.
    for (const app::Edition edition : {app::Edition::Mirtal}) {
        kxtest::TempDataRoot install;
        mkinstall::Options options;
        options.edition = edition;
        // stampOf answers a variant. std::get throws if it does not hold a DataStamp, which stops
        // the test.
        options.stamp = std::get<mkinstall::DataStamp>(mkinstall::stampOf("01"));
        options.companies = 1;
        options.rows = 1;
        options.root = install / "root";
        mkinstall::makeInstallation(options);
        // The start path ends in a backslash because the catalogues below are opened by appending
        // their names to CPATHSTART().
        foundation::CPATHSTART(os::windowsPathFromLinux(install / "root" / "emp") + "\\");
        // For Mirtal both flags are false, so the menu table must come from the edition itself.
        foundation::LZENDA(edition == app::Edition::Zenda);
        foundation::LLUMINA(edition == app::Edition::Lumina);
        // The fixture's users table and its index are copied into the installation, so user 09 is
        // found there.
        std::filesystem::copy(root / "Usuarios.dbf", install / "root" / "emp" / "Usuarios.dbf");
        std::filesystem::copy(root / "Usuarios.cdx", install / "root" / "emp" / "Usuarios.cdx");
        logIn("09");
        auto bar = OMENUINIT({.lWindowMenu = true, .lHelpMenu = true});
        EXPECT_EQ(prompts(*bar), (std::vector<std::string>{"&Archivo", "&Utilidades", "&Demostración"_cp,
                                                           "Nuvial &on-line", "&Ventana", "A&yuda"}));
        EXPECT_TRUE(OptionItem(OptionSlot("Colores"))->lActive);
        EXPECT_FALSE(OptionItem(OptionSlot("Agenda"))->lActive);  // its function is not registered here
        EXPECT_EQ(CACCESOMENU("Autoch"), "2");
        EXPECT_EQ(OptionSlot("Cascada"), 26 + 5);
        // Its report catalogues, found by their orders.
        for (const char* catalogue : {"Listados", "ListadoB", "ListadoC"}) {
            ASSERT_TRUE(tables::LNETUSE(foundation::CPATHSTART() + catalogue, {.cAlias = catalogue}));
            // For this catalogue entry the code "emp01" is allowed for user 01. The same code in
            // upper case, "EMP01", is refused for user 09.
            EXPECT_TRUE(CACCESOLISTADO(
                catalogue, {.cCode = "emp01", .lOtherUser = true, .lSeek = true, .cUserCode = "01"}));
            EXPECT_FALSE(CACCESOLISTADO(
                catalogue, {.cCode = "EMP01", .lOtherUser = true, .lSeek = true, .cUserCode = "09"}));
            // Each catalogue is closed before the next iteration, so its alias is free again.
            db::workspace().close(db::workspace().numberOf(catalogue));
        }
    }
    rt::registerFunction("COLORES", nullptr);
}

TEST_F(MenuBuild, HelpItemsOpenTheDocumentationAndTheSolutionCentre) {
    EXPECT_EQ(DOCADICNAME("..\\..\\etc\\Notas.rtf"), "Notas.rtf");  // a name only
    // With no argument, DOCADICNAME answers the name set before, with its folders already dropped.
    EXPECT_EQ(DOCADICNAME(), "Notas.rtf");
    DOCADICIONAL();  // not beside the test program
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, "No se ha localizado el fichero de documentación adicional ( DOCUMEN.RTF )"_cp);
    // The name set earlier outlives the call, so it is set back to "Documen.rtf".
    DOCADICNAME("Documen.rtf");

    EXPECT_FALSE(SolutionCentreAddress());  // not set
    foundation::setInstallationSetting("Web", "SupportUrl", "ftp://x");
    // An address that is not https gives no Solution Centre address. An https base gets the path
    // and query appended.
    EXPECT_FALSE(SolutionCentreAddress());
    foundation::setInstallationSetting("Web", "SupportUrl", "https://soporte.example");
    EXPECT_EQ(SolutionCentreAddress(), "https://soporte.example/sat/default.asp?op=TABRIX");
    std::vector<std::string> opened;
    rt::registerFunction("KXCCWEBBROWSE", [&](rt::Args a) {
        opened.push_back(a[0].string());
        return Value();
    });
    CENTRODESOLUCIONES();
    rt::registerFunction("KXCCWEBBROWSE", nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://soporte.example/sat/default.asp?op=TABRIX"});
}

}  // namespace
}  // namespace kx::menus

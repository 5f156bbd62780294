// The rights editors over a report catalogue and over the report dictionary: who may open them, the tree
// they show with each report's access, the scope buttons, and what button 510 writes (520 writes nothing).

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "menus/informe_rights_editor.h"
#include "menus/listing_rights_editor.h"
#include "menus/menu_table.h"
#include "menus/report_tree.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/menus/menu_fixture.h"
#include "tools/mkinstall/structures.h"
#include "tools/mkinstall/table_writer.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// Drives the two rights editors headlessly: a script of runs and clicks stands in for the user,
// and each call to USRLISTADOS or USRINFORMES consumes the script's next steps until its dialog
// closes. The base fixture writes four users and a menu, opens the users table as USERS and stands
// it on user AB, whose rights the editors show and write. ListingEditor adds a catalogue, and
// InformeEditor adds a report dictionary with categories and subcategories. Inside the script,
// nodes and select read and move the open editor; after the dialogs close, fieldOf reads back what
// was written. field builds one {name, type, length, 0} column description for db::createTable.
Value field(const char* name, const char* type, int length) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
}

class RightsEditorTest : public kxtest::MenuTest {
  protected:
    RightsEditorTest() {
        // 00 is the Supervisor refused as an edited user in the refusal test, and 05 is the
        // logged-in user refused in its second case.
        makeUsers({{"07", "22"}, {"00"}, {"AB"}, {"05", "20"}});
        makeMenu("MenuWin", {{.nType = 0, .cItem = "&Ficheros"},
                             {.nType = 1, .cItem = "&Usuarios", .cName = "Usuarios"},
                             {.nType = 3},
                             {.nType = 4}});
        OMENUINIT();
        // Opened under the alias USERS, which every editor call names; standOn then moves it to
        // AB.
        EXPECT_TRUE(db::useArea(true, startFile("Usuarios.dbf"), "USERS", true, false));
        standOn("AB");
    }
    // The users list stands on a user.
    static void standOn(const std::string& cCode) {
        db::WorkArea& users = *db::workspace().area("USERS");
        // A linear scan on the trimmed first field; when no code matches, the table is left at end
        // of file.
        for (db::goTop(users); !users.eof(); db::skip(users))
            if (rt::alltrim(db::fieldGet(users, 1).text()) == cCode) return;
    }
    static std::string fieldOf(const std::string& cFile, std::uint32_t recno, const char* name) {
        // Opens the file afresh under the alias PEEK and reads one trimmed field of record recno.
        // closeCurrent then closes PEEK, because useArea made it current, so later calls can reuse
        // the alias.
        EXPECT_TRUE(db::useArea(true, cFile, "PEEK", true, true));
        db::WorkArea& area = *db::workspace().area("PEEK");
        db::goTo(area, recno);
        std::string text(rt::rtrim(db::fieldGet(area, db::fieldPos(area, name)).text()));
        db::workspace().closeCurrent();
        return text;
    }
    // Selects row n (1-based) of the open editor's list.
    static std::function<void()> select(int nRow) {
        // The editor is looked up when the step runs, not when the script is built, so the closure
        // finds whichever dialog is then open; row n is reached by GoTop and n-1 GoDown.
        return [nRow] {
            kit::TWBrowse& list = *OpenRightsEditor()->oList;
            list.GoTop();
            for (int n = 1; n < nRow; ++n)
                list.GoDown();
        };
    }
    // The open editor's nodes: their text and whether their picture is the n-th access picture.
    static std::vector<std::string> nodes() {
        RightsEditor& editor = *OpenRightsEditor();
        std::vector<std::string> out;
        for (kit::TTreeItem* node : editor.aNodes) {
            std::string mark;
            // A node with a null picture gets no mark; if one picture matched several entries, the
            // last index would win.
            for (std::size_t n = 0; n < editor.aBitmaps.size(); ++n)
                if (node->hBitmap && node->hBitmap == editor.aBitmaps[n]) mark = ":" + std::to_string(n);
            // For example "Uno:0": the trimmed prompt followed by the picture index.
            out.push_back(std::string(rt::rtrim(node->cPrompt)) + mark);
        }
        return out;
    }
};

struct ListingRow {
    const char *cCode, *cGroup, *cSubgroup, *cTitle, *cVisible, *cAccess;
};

class ListingEditor : public RightsEditorTest {
  protected:
    ListingEditor() {
        // L4 is hidden and is group B's only row, so B gets no node. The blank in L5's "CD AB"
        // does not stop AB being found.
        const ListingRow rows[] = {
            {"L1", "A", "", "Uno", "", "AB07"},    {"L2", "A", "S1", "Dos", "", "07"},
            {"L3", "A", "", "Tres", "", "AB"},     {"L4", "B", "", "Cuatro", ".F.", ""},
            {"L5", "C", "", "Cinco", "", "CD AB"},
        };
        EXPECT_TRUE(db::createTable(
            file, Value::arrayOf({field("CODIGO", "C", 6), field("NIVEL1", "C", 10), field("NIVEL2", "C", 10),
                                  field("TITULO", "C", 20), field("VISIBLE", "C", 20),
                                  field("FUNCION", "C", 30), field("ACCESOS", "C", 10)})));
        EXPECT_TRUE(db::useArea(true, file, "MAKER", false, false));
        for (const ListingRow& r : rows) {
            db::appendBlank();
            // FUNCION, column 6, is skipped and stays blank; ACCESOS is column 7.
            for (auto [n, value] : {std::pair{1, r.cCode},
                                    {2, r.cGroup},
                                    {3, r.cSubgroup},
                                    {4, r.cTitle},
                                    {5, r.cVisible},
                                    {7, r.cAccess}})
                db::fieldPut(std::size_t(n), Value::string(value));
        }
        EXPECT_TRUE(db::createTag("ARBOL", "NIVEL1"));
        EXPECT_TRUE(db::createTag("UCODIGO", "UPPER(CODIGO)"));
        EXPECT_TRUE(db::createTag("CODIGO", "CODIGO"));
        db::workspace().closeCurrent();
    }
    // Member initializers run before the constructor body, so the file path is ready when the body
    // creates the table.
    const std::string file = startFile("Listados.dbf");
    // ACCESOS of records 1 to 5, read back after the dialogs close.
    std::vector<std::string> accesos() const {
        std::vector<std::string> out;
        for (std::uint32_t n = 1; n <= 5; ++n)
            out.push_back(fieldOf(file, n, "ACCESOS"));
        return out;
    }
};

TEST_F(ListingEditor, ShowsTheUsersRightsAndWritesTheChosenOnes) {
    std::vector<std::string> before, afterAllowAll;
    // Before any click, rows holding AB (Uno, Tres, Cinco) show picture 0 and Dos, without AB,
    // shows picture 1. The first call takes the first snapshot, 400 (every node to picture 0), the
    // second snapshot and 520, which closes that dialog and keeps nothing. The second call takes
    // 402 on Dos (L2 becomes 07AB), 403 on Cinco (L5 becomes CD) and 510.
    ScopedHeadless headless(Script()
                                .Run([&] { before = nodes(); })
                                .Click(400)
                                .Run([&] { afterAllowAll = nodes(); })
                                .Click(520)
                                .Run(select(4))  // "Dos"
                                .Click(402)
                                .Run(select(8))  // "Cinco"
                                .Click(403)
                                .Click(510));
    // Both calls return true, whether their dialog was left with 520 or with 510.
    EXPECT_TRUE(USRLISTADOS(nullptr, "USERS"));
    EXPECT_TRUE(USRLISTADOS(nullptr, "USERS", "Listados", "Mapa"));
    // A subgroup-less report after a subgroup hangs under an empty-named one; hidden rows make no node.
    EXPECT_EQ(before, (std::vector<std::string>{"A", "Uno:0", "S1", "Dos:1", "", "Tres:0", "C", "Cinco:0"}));
    EXPECT_EQ(afterAllowAll,
              (std::vector<std::string>{"A", "Uno:0", "S1", "Dos:0", "", "Tres:0", "C", "Cinco:0"}));
    // 520 wrote nothing; 510 wrote the grant and the denial, every row without blanks.
    EXPECT_EQ(accesos(), (std::vector<std::string>{"AB07", "07AB", "AB", "", "CD"}));
    // One recording per dialog; the second call's fourth argument becomes its title.
    ASSERT_EQ(headless->Recordings().size(), 2u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20047");
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Listados");
    EXPECT_EQ(headless->Recordings()[1].cTitle, "Mapa");
    EXPECT_FALSE(db::workspace().area("Listados1"));  // the view is closed with the dialog
}

TEST_F(ListingEditor, RefusesTheSupervisorAndUsersWithoutFullAccessToUsers) {
    struct Case {
        const char* cLoggedIn;
        const char* cEdited;
        const char* cText;
        const char* cTitle;
    };
    // Each case logs in, reopens the menu and stands on the edited user; the first is refused
    // because of whom it edits, the second because of who is logged in.
    const Case cases[] = {
        {"07", "00", "El Supervisor no es configurable", " Acceso denegado"},
        {"05", "AB", "Opción no accesible para el usuario Ana.\n\rConsulte su mapa de accesos", "Atención"},
    };
    ScopedHeadless headless{Script()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cEdited);
        logIn(c.cLoggedIn);
        OMENUINIT();
        standOn(c.cEdited);
        // shown is cleared per case, and each of the two calls adds one box; only the first box is
        // compared, its texts converted with toCp1252.
        shown.clear();
        EXPECT_FALSE(USRLISTADOS(nullptr, "USERS"));
        EXPECT_FALSE(USRINFORMES(nullptr, "USERS"));
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].cText, rt::toCp1252(c.cText));
        EXPECT_EQ(shown[0].cTitle, rt::toCp1252(c.cTitle));
    }
    EXPECT_TRUE(headless->Recordings().empty());
}

TEST_F(RightsEditorTest, ACatalogueWithoutItsCodeTagOpensNoEditor) {
    const std::string file = startFile("Listados.dbf");
    // ARBOL and UCODIGO are created below, but no CODIGO tag.
    ASSERT_TRUE(db::createTable(file, Value::arrayOf({field("CODIGO", "C", 6), field("NIVEL1", "C", 10),
                                                      field("ACCESOS", "C", 10)})));
    ASSERT_TRUE(db::useArea(true, file, "MAKER", false, false));
    db::appendBlank();
    ASSERT_TRUE(db::createTag("ARBOL", "NIVEL1"));
    ASSERT_TRUE(db::createTag("UCODIGO", "UPPER(CODIGO)"));
    db::workspace().closeCurrent();
    ScopedHeadless headless{Script()};
    // Its result is not checked; only the message box counts.
    USRLISTADOS(nullptr, "USERS");
    ARBOLDELISTADOS(false, "Listados", "Usuarios");  // the tree, under an option the menu has
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].cText, "El índice del fichero de listados Listados no tiene la etiqueta CODIGO."_cp);
    // Both entry points report the missing tag with the same text.
    EXPECT_EQ(shown[1].cText, shown[0].cText);
    EXPECT_TRUE(headless->Recordings().empty());
    EXPECT_FALSE(db::workspace().area("Listados"));
}

class InformeEditor : public RightsEditorTest {
  protected:
    InformeEditor() {
        // The dictionary gets its own inf directory, and CPATHINFORME is given its Windows-style
        // path ending in a backslash.
        std::filesystem::create_directories(root.path() / "inf");
        foundation::CPATHINFORME(os::windowsPathFromLinux(root.path() / "inf") + "\\");
        using Rows = std::vector<std::vector<std::pair<const char*, const char*>>>;
        // D categories and categories whose PRODUCTOS is ".F." are left out of the tree, so
        // Compras and Ventas appear and DOC and OCU do not.
        write("Categor", mkinstall::structures::kCategor,
              Rows{
                  {{"INFDOC", "D"}, {"CATEGORIA", "DOC"}, {"DESCRIPC", "Docs"}},
                  {{"INFDOC", "I"}, {"CATEGORIA", "VEN"}, {"DESCRIPC", "Ventas"}},
                  {{"INFDOC", "I"}, {"CATEGORIA", "COM"}, {"DESCRIPC", "Compras"}},
                  {{"INFDOC", "I"}, {"CATEGORIA", "OCU"}, {"DESCRIPC", "Oculta"}, {"PRODUCTOS", ".F."}},
              });
        write("SubCat", mkinstall::structures::kSubCat,
              Rows{{{"CATEGORIA", "VEN"}, {"SUBCAT", "001"}, {"DESCRIPC", "Mensuales"}},
                   {{"CATEGORIA", "VEN"}, {"SUBCAT", "002"}, {"DESCRIPC", "Anuales"}}});
        // For AB, I1 holds an entry of level 1, I4 one of level 2, and I2, I3 and I5 none; I3's
        // ".F." condition does not hide it. In the tree, level 2 shows picture 0, level 1 picture
        // 1 and no entry picture 2.
        write("Informes", mkinstall::structures::kInformes,
              Rows{{{"INFORME", "I1"}, {"CATEGORIA", "VEN"}, {"DESCRIPC", "Resumen"}, {"ACCESO1", "AB1"}},
                   {{"INFORME", "I2"}, {"CATEGORIA", "VEN"}, {"SUBCAT", "001"}, {"DESCRIPC", "Mes"}},
                   {{"INFORME", "I3"},
                    {"CATEGORIA", "VEN"},
                    {"SUBCAT", "002"},
                    {"DESCRIPC", "Año"},
                    {"PRODUCTOS", ".F."}},
                   {{"INFORME", "I4"}, {"CATEGORIA", "COM"}, {"DESCRIPC", "Compra"}, {"ACCESO1", "AB2 07 1"}},
                   {{"INFORME", "I5"},
                    {"CATEGORIA", "VEN"},
                    {"SUBCAT", "001"},
                    {"DESCRIPC", "Mes2"},
                    {"PRODUCTOS", ".T."}}});
    }
    // Writes a table from mkinstall's definition; the callback runs per row index and sets only
    // the named fields, converted to CP-1252, and writeTags then builds its index.
    void write(const std::string& cName, const mkinstall::TableDef& table,
               const std::vector<std::vector<std::pair<const char*, const char*>>>& rows) {
        const auto file = root.path() / "inf" / (cName + ".dbf");
        mkinstall::writeTable(file, table, int(rows.size()), [&](mkinstall::SampleRow& row, int n) {
            for (const auto& [name, value] : rows[std::size_t(n)])
                row.set(name, rt::toCp1252(value));
        });
        mkinstall::writeTags(file, table);
    }
    // The path of the dictionary the fixture wrote.
    std::string informes() const { return startFile("inf/Informes.dbf"); }
};

TEST_F(InformeEditor, SetsEveryScopeAndGivesEveryReportAnEntry) {
    std::vector<std::string> before, afterEveryRead;
    // The first call ends with 520 after 401 turned every report to picture 1. The second applies
    // 404 to Mensuales, 403 to Año and 408 to Compra, then 510.
    ScopedHeadless headless(Script()
                                .Run([&] { before = nodes(); })
                                .Click(401)
                                .Run([&] { afterEveryRead = nodes(); })
                                .Click(520)
                                .Run(select(5))  // the subcategory "Mensuales"
                                .Click(404)
                                .Run(select(9))  // "Año", in the subcategory "Anuales"
                                .Click(403)
                                .Run(select(2))  // "Compra"
                                .Click(408)
                                .Click(510));
    EXPECT_TRUE(USRINFORMES(nullptr, "USERS"));
    EXPECT_TRUE(USRINFORMES(nullptr, "USERS"));
    // Categories of reports only, hidden ones left out; a report whose condition is ".F." is listed.
    EXPECT_EQ(before, (std::vector<std::string>{"Compras", "Compra:0", "Ventas", "Resumen:1", "Mensuales",
                                                "Mes:2", "Mes2:2", "Anuales", "Año:2"_cp}));
    EXPECT_EQ(afterEveryRead,
              (std::vector<std::string>{"Compras", "Compra:1", "Ventas", "Resumen:1", "Mensuales", "Mes:1",
                                        "Mes2:1", "Anuales", "Año:1"_cp}));
    // Mes and Mes2 get AB1 and Año gets AB2. Compra's AB2 becomes AB0 and the blank is dropped,
    // giving AB0071. Resumen keeps AB1.
    const char* expected[] = {"AB1", "AB1", "AB2", "AB0071", "AB1"};
    for (std::uint32_t n = 1; n <= 5; ++n)
        EXPECT_EQ(fieldOf(informes(), n, "ACCESO1"), expected[n - 1]) << n;
    ASSERT_EQ(headless->Recordings().size(), 2u);
    // 20046 here, against 20047 for the catalogue editor.
    EXPECT_EQ(headless->Recordings()[0].cResource, "20046");
}

TEST_F(InformeEditor, ADictionaryWithoutRightsFieldsOpensNoEditor) {
    const std::string file = startFile("inf/Informes.dbf");
    // The dictionary and its index are replaced by a two-field table without ACCESO1 and ACCESO2.
    std::filesystem::remove(file);
    std::filesystem::remove(startFile("inf/Informes.cdx"));
    ASSERT_TRUE(
        db::createTable(file, Value::arrayOf({field("INFORME", "C", 10), field("CATEGORIA", "C", 3)})));
    ScopedHeadless headless{Script()};
    // The call still returns true; the message is its only effect.
    EXPECT_TRUE(USRINFORMES(nullptr, "USERS"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText,
              "El diccionario de informes no tiene los campos de permisos ACCESO1 y ACCESO2.");
    EXPECT_TRUE(headless->Recordings().empty());
}

TEST_F(InformeEditor, WithoutCategoriesOfReportsNoDialogOpens) {
    // Categor is rewritten with a single D row, so no category of reports remains.
    write("Categor", mkinstall::structures::kCategor, {{{"INFDOC", "D"}, {"CATEGORIA", "DOC"}}});
    ScopedHeadless headless{Script()};
    EXPECT_TRUE(USRINFORMES(nullptr, "USERS"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, "No existen categorías."_cp);
    EXPECT_EQ(shown[0].cTitle, " Atención"_cp);
    EXPECT_TRUE(headless->Recordings().empty());
}

}  // namespace
}  // namespace kx::menus

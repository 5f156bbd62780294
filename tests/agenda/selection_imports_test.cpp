// The filter marks exactly the cards it admits; the imports copy the host's accounts and employees into cards
// as their bytes stand, cut to the card's widths, leaving deleted rows out.

#include <filesystem>

#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "agenda/imports.h"
#include "agenda/selection.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tables/data_location.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/platform/db/db_test_support.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;
using rt::Value;

// The fixture collects the cards marked by a filter as they come out of agendaRows(), one row per
// line.
class Selection : public kxtest::AgendaTest {
  protected:
    // The names of the marked cards, in the table's order.
    std::vector<std::string> marked() {
        std::vector<std::string> names;
        std::istringstream rows(agendaRows());
        for (std::string line; std::getline(rows, line);)
            if (line.find("LSELECT=T") != std::string::npos) {
                // The 12 skips the text CAPELLIDOS=" so the name runs up to the next quote.
                const std::size_t from = line.find("CAPELLIDOS=\"") + 12;
                names.push_back(line.substr(from, line.find('"', from) - from));
            }
        return names;
    }
};

TEST_F(Selection, TheFilterMarksExactlyTheCardsItAdmits) {
    CREAAGENDA();
    // Each card gives its name, key, postal code and town. CREAAGENDA already holds one sample
    // card, which comes first in table order.
    addCards({{"ANA", "A", "28001", "Madrid"},
              {"BEA", "AB", "08001", "Barcelona"},
              {"CARLOS", "A", "28100", "Alcobendas de MADRID"},
              {"DORA", "B", "41001", "Sevilla"}});
    ScopedHeadless headless;
    AGENDA();
    struct Case {
        const char* name;
        LabelCriteria criteria;
        std::vector<std::string> marked;
    };
    // All the cases run on the same cards one after another, so each filter has to clear the marks
    // the one before left. A town matches regardless of case and inside a longer name, as
    // "Alcobendas de MADRID" shows. A key padded with spaces matches its bare form. Empty criteria
    // mark every card, the sample included.
    for (const Case& c :
         {Case{"town in small letters", {.cTown = "madrid"}, {"ANA", "CARLOS"}},
          Case{"one key", {.cFrom = "A    ", .cTo = "A    "}, {"ANA", "CARLOS"}},
          Case{"key range", {.cFrom = "A", .cTo = "AZ"}, {"ANA", "BEA", "CARLOS"}},
          Case{"postal code and key", {.cFrom = "B", .cPostalCode = "41"}, {"DORA"}},
          Case{"nothing asked", {}, {"EJEMPLO DE CONTACTO, S.L.", "ANA", "BEA", "CARLOS", "DORA"}}}) {
        EXPECT_TRUE(ApplyLabelFilter(list(), c.criteria));
        EXPECT_EQ(marked(), c.marked) << c.name;
    }
}

// Called by name, the labels dialog and the filter open over the agenda list given by its handle.
TEST_F(Selection, TheLabelsAndTheFilterOpenByNameOverTheListsHandle) {
    CREAAGENDA();
    // The script closes one dialog for each of the two cases.
    ScopedHeadless headless(kit::headless::Script().Close().Close());
    AGENDA();
    ASSERT_NE(window(), nullptr);
    const Value hList = Value::integer(list()->hWnd);
    struct Case {
        const char* function;
        std::vector<Value> args;
        const char* resource;
    };
    // Each function gets the list's handle as a plain integer; ETAGENDA also gets the window's
    // handle.
    const Case cases[] = {{"ETAGENDA", {hList, Value::integer(window()->hWnd)}, "20049"},
                          {"LFILTRO", {hList}, "20050"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // The count taken before the call makes the first recording after it the one this call
        // opened.
        const std::size_t before = headless->Recordings().size();
        std::vector<Value> args = c.args;
        rt::callFunction(c.function, args);
        ASSERT_GT(headless->Recordings().size(), before);
        EXPECT_EQ(headless->Recordings()[before].cResource, c.resource);
    }
    closeWindow();
}

class Imports : public kxtest::AgendaTest {
  protected:
    // The fixture points the host's table folder at a company folder Emp001 under the root, as a
    // Windows path ending in a backslash. The destructor clears both settings so later tests do
    // not read this folder.
    Imports() {
        std::filesystem::create_directories(root / "Emp001");
        tables::CDBFTABRX(os::windowsPathFromLinux(root / "Emp001") + "\\");
        tables::LNEWTABRX(true);
    }
    ~Imports() override {
        tables::CDBFTABRX("");
        tables::LNEWTABRX(false);
    }
    // A host table written by another program, then given our tags on its code and its name.
    void writeHostTable(const std::string& name, const std::string& fields, const std::string& rows,
                        const char* code, const char* title) {
        // The host table is written by Python's dbf package as dBase III in cp1252. It is then
        // opened exclusively to give it tags named after its code and title fields.
        const std::string file = (root / "Emp001" / name).string();
        kxtest::runPython("import dbf\nt = dbf.Table(r'" + file + "', '" + fields +
                          "', dbf_type='db3', codepage='cp1252')\nt.open(dbf.READ_WRITE)\n" + rows +
                          "t.close()\n");
        ASSERT_TRUE(db::useArea(true, file, "HOST", false, false));
        ASSERT_TRUE(db::createTag(code, code));
        ASSERT_TRUE(db::createTag(title, title));
        db::workspace().closeCurrent();
    }
    // The start folder's table of towns or provinces, keyed by its code.
    void writeNames(const std::string& name, const std::string& fields, const std::string& rows,
                    const char* key) {
        // The table goes into the start folder rather than Emp001 and gets a single tag on its
        // key.
        kxtest::runPython("import dbf\nt = dbf.Table(r'" + startFile(name).string() + "', '" + fields +
                          "', dbf_type='db3', codepage='cp1252')\nt.open(dbf.READ_WRITE)\n" + rows +
                          "t.close()\n");
        ASSERT_TRUE(db::useArea(true, startPath(name), "NAMES", false, false));
        ASSERT_TRUE(db::createTag(key, key));
        db::workspace().closeCurrent();
    }
};

TEST_F(Imports, AccountsInRangeBecomeCardsWithTheImportKeyTwiceWhenImportedTwice) {
    // Four accounts are written. 430000000003 is deleted and 570000000001 lies outside the range,
    // so only 2 are imported. The 40-character address "C/ " + 37 X arrives cut to "C/ " + 32 X.
    writeHostTable(
        "SubCta.dbf",
        "COD C(12); TITULO C(40); NIF C(15); DOMICILIO C(40); POBLACION C(30); PROVINCIA C(30); "
        "CODPOSTAL C(5); TELEF01 C(12); FAX01 C(12)",
        "t.append(('430000000001', 'CLIENTE UNO', 'A1', 'C/ ' + 'X' * 37, 'Pueblo', 'Prov', '11111', "
        "'911', '912'))\n"
        "t.append(('430000000002', 'CLIENTE\\x00DOS', 'A2', 'Calle 2', '', '', '22222', '', ''))\n"
        "t.append(('430000000003', 'BORRADO', '', '', '', '', '', '', ''))\n"
        "dbf.delete(t[2])\n"
        "t.append(('570000000001', 'BANCO', '', '', '', '', '', '', ''))\n",
        "COD", "TITULO");
    ScopedHeadless headless;
    // The key "CLI" given to AGENDA is the CCLAVE of every imported card.
    AGENDA(true, Value::arrayOf({Value::string("CLI")}));
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(ImportAccounts("430000000000", "439999999999"), 2);
    const std::string rows = agendaRows();
    EXPECT_NE(
        rows.find(
            "  CAPELLIDOS=\"CLIENTE UNO\" CNIF=\"A1\" CDOMICILIO=\"C/ " + std::string(32, 'X') +
            "\" CPOBLACION=\"Pueblo\" CPROVINCIA=\"Prov\" CCODPOSTAL=\"11111\" CTELEFONO1=\"911\" "
            "CTELEFONO2=\"\" CFAX=\"912\" CCLAVE=\"CLI\" COBSERVA=\"\" CSUBCTA=\"430000000001\" EMAIL=\"\""),
        std::string::npos)
        << rows;
    EXPECT_NE(rows.find("CAPELLIDOS=\"CLIENTE DOS\""), std::string::npos) << rows;
    EXPECT_EQ(rows.find("BORRADO"), std::string::npos);
    EXPECT_EQ(rows.find("BANCO"), std::string::npos);

    // A second import of the same range adds the two cards again instead of skipping them.
    EXPECT_EQ(ImportAccounts("430000000000", "439999999999"), 2);
    // A start past the last code finds nothing and shows no message. A range inside the codes that
    // holds no accounts shows the message checked below.
    EXPECT_EQ(ImportAccounts("600000000000", "699999999999"), 0);
    EXPECT_TRUE(shown.empty()) << "a start past the last code says nothing";
    EXPECT_EQ(ImportAccounts("500000000000", "509999999999"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, "No existen SUBCUENTAS para importar entre los datos introducidos");
    EXPECT_EQ(shown[0].cTitle, " Proceso terminado");
    closeWindow();
    std::size_t cards = 0;
    for (std::size_t at = agendaRows().find("CSUBCTA=\"4300"); at != std::string::npos;
         at = agendaRows().find("CSUBCTA=\"4300", at + 1))
        ++cards;
    // Both imports left 2 cards each: 4 cards for the 4300 accounts.
    EXPECT_EQ(cards, 4u);
}

TEST_F(Imports, EmployeesGetTheirNamesTownsAndProvincesAndTheCompanyCode) {
    // The company code "001" becomes each employee card's CCLAVE.
    hooks.company = "001";
    writeHostTable(
        "Trabaja.dbf",
        "CCODTRA C(5); CAPETRA C(30); CNOMTRA C(20); CDNI C(15); CDIRCEN C(30); CNUMCEN C(5); "
        "CPISO C(5); CPUERTA C(5); CCODPOS C(5); CCODMUN C(5); CSUBCTA C(12); CTELEFONO C(12); "
        "CTELEFONO2 C(12)",
        "t.append(('00001', 'GARCIA LOPEZ', 'ANA', '1X', 'Mayor', '3', '2', 'B', '28001', 'M0001', "
        "'465000000001', '600', '601'))\n"
        "t.append(('00002', 'RUIZ', 'LUIS', '', 'Sol', '', '', '', 'XX001', 'M9999', '', '', ''))\n",
        "CCODTRA", "CAPETRA");
    // The town comes from Munici by CCODMUN, M0001 giving Madrid. The province comes from Provinc
    // by the 28 that starts postal code 28001.
    writeNames("Munici.dbf", "CCODMUN C(5); CNOMMUN C(25)", "t.append(('M0001', 'Madrid'))\n", "CCODMUN");
    writeNames("Provinc.dbf", "NCODPROV N(2,0); CNOMPROV C(25)", "t.append((28, 'Madrid'))\n", "NCODPROV");
    ScopedHeadless headless;
    AGENDA(false, {}, true);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(ImportEmployees("00000", "99999"), 2);
    const std::string rows = agendaRows();
    // The name is made as surname, comma, first name, and the address as street,number, floor and
    // door, giving "Mayor,3, 2B".
    EXPECT_NE(rows.find("  CAPELLIDOS=\"GARCIA LOPEZ, ANA\" CNIF=\"1X\" CDOMICILIO=\"Mayor,3, 2B\" "
                        "CPOBLACION=\"Madrid\" CPROVINCIA=\"Madrid\" CCODPOSTAL=\"28001\" CTELEFONO1=\"600\" "
                        "CTELEFONO2=\"601\" CFAX=\"\" CCLAVE=\"001\""),
              std::string::npos)
        << rows;
    // The second employee has postal code XX001 and town M9999, so town and province are both
    // empty. Its empty number, floor and door leave "Sol,,".
    EXPECT_NE(
        rows.find(
            "  CAPELLIDOS=\"RUIZ, LUIS\" CNIF=\"\" CDOMICILIO=\"Sol,,\" CPOBLACION=\"\" CPROVINCIA=\"\""),
        std::string::npos)
        << rows;
}

}  // namespace
}  // namespace kx::agenda

/*
 * Tests ACTINFORMESMASTER, which carries report definitions, report headers (Cabeh) and their
 * lines (Cabed) from the installation named by cPathAnterior into the current inf folder. The
 * fixture marks every definition row "actual" or "anterior", so owners() shows whose rows a table
 * holds after the step. The current inf/columnas.dbf is compared with the template in tmp/ to
 * decide whether to carry. The tests check the resulting rows, the update state's counters, fresh
 * index tags, the messages recorded in shown, and the files as another xBase reader sees them.
 */
#include <gtest/gtest.h>

#include "app/progress_dialog.h"
#include "app/report_steps/report_steps.h"
#include "app/update_state.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/rt/text.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tools/mkinstall/structures.h"

namespace {

namespace fs = std::filesystem;
namespace structures = kx::mkinstall::structures;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

// The nine definition tables and the text field that tells whose rows a table holds.
struct Definition {
    // Table file name, relative to an inf folder.
    const char* file;
    const kx::mkinstall::TableDef* table;
    // Name of a character field whose value is "actual" or "anterior".
    const char* marker;
};
// owners() walks this array in order, so two owner lists compare table by table.
const Definition kDefinitions[] = {
    {"Informes.dbf", &structures::kInformes, "DESCRIPC"},
    {"Condicio.dbf", &structures::kCondicio, "CONDICION"},
    {"Recol.dbf", &structures::kRecol, "EXPRESION"},
    {"Cnfcolum.dbf", &structures::kCnfcolum, "INFORME"},
    {"Inicial.dbf", &structures::kInicial, "DESCRIPC"},
    {"Categor.dbf", &structures::kCategor, "DESCRIPC"},
    {"Fonts.dbf", &structures::kFonts, "CFACENAME"},
    {"SubCat.dbf", &structures::kSubCat, "DESCRIPC"},
};

// Only IDCOL and TITULO vary, so two column tables can differ by one title or by the row count.
TestRow column(int idcol, std::string titulo) {
    return {{{"INFORME", std::string("AMOINVENT1")},
             {"IDCOL", double(idcol)},
             {"TIPOCOL", 1.0},
             {"TITULO", titulo},
             {"TOTAL", true},
             {"INIGRUPO", false}}};
}

// Report header row, keyed by COD.
TestRow header(std::string cod, std::string descrip) {
    return {{{"COD", cod}, {"DESCRIP", descrip}}};
}

// Report line row, keyed by COD and then LINEA.
TestRow line(std::string cod, double linea, std::string texto) {
    return {{{"COD", cod}, {"LINEA", linea}, {"TEXTO", texto}}};
}

class CarryOver : public kxtest::ReportStepsTest {
  protected:
    // The folders must exist before writeTable; cPathAnterior is process state and points each
    // test at this root's previous installation.
    CarryOver() {
        fs::create_directories(root / "Anterior" / "inf");
        kx::app::updateState().cPathAnterior = (root / "Anterior").string();
        for (const Definition& definition : kDefinitions) {
            writeTable("inf/" + std::string(definition.file), *definition.table,
                       {{{{definition.marker, std::string("actual")}}}});
            writeTable("Anterior/inf/" + std::string(definition.file), *definition.table,
                       {{{{definition.marker, std::string("anterior")}}}});
        }
        // The last test writes the same empty table in inf/, so that pointing at the installation
        // itself also finds one.
        writeTable("Anterior/inf/campos.dbf", structures::kCampos, {});
        // Template and current columns start equal, so by default the comparison holds and the
        // carry-over runs.
        writeTable("tmp/columnas.dbf", structures::kColumnas, templateColumns());
        writeTable("inf/columnas.dbf", structures::kColumnas, templateColumns());
        writeTable("Anterior/inf/columnas.dbf", structures::kColumnas, {column(1, "anterior")});
        // Current headers 1, 2 and 3; the old installation has 4 and 2, so 2 clashes and 4 is new.
        writeTable("inf/Cabeh.dbf", structures::kCabeh,
                   {header("1", "actual"), header("2", "actual"), header("3", "actual")});
        writeTable("Anterior/inf/Cabeh.dbf", structures::kCabeh,
                   {header("4", "anterior"), header("2", "anterior")});
        writeTable("inf/Cabed.dbf", structures::kCabed,
                   {line("1", 1, "actual"), line("2", 1, "actual"), line("2", 2, "actual"),
                    line("2", 3, "actual"), line("3", 1, "Tabrix. Grupo KX")});
        // Out of key order: the old lines are walked in their first order, by header and line.
        writeTable("Anterior/inf/Cabed.dbf", structures::kCabed,
                   {line("4", 1, "Tabrix. KX Grupo Orvan   "), line("2", 2, "anterior"),
                    line("2", 1, "Tabrix. Grupo KX")});
    }

    // Three columns, the same as the template's.
    static std::vector<TestRow> templateColumns() {
        return {column(1, "Cuenta"), column(2, "Descripcion"), column(3, "Importe")};
    }

    // Whose rows each definition table holds, after its live rows' markers.
    Strings owners(const std::string& folder) {
        // One "file:marker" entry per live row, in each table's record order.
        Strings owners;
        for (const Definition& definition : kDefinitions) {
            for (const std::string& marker : fields(folder + definition.file, {definition.marker}))
                owners.push_back(std::string(definition.file) + ":" + marker);
        }
        return owners;
    }
};

TEST_F(CarryOver, ColumnsAsTheTemplateBringThePreviousDefinitionsHeadersAndLines) {
    // The second case shows that a different column count alone does not stop the carry-over.
    const std::vector<std::pair<const char*, std::vector<TestRow>>> columnTables = {
        {"the template's rows", templateColumns()},
        // Another count is no reason to keep the current definitions.
        {"a row more",
         {column(1, "Cuenta"), column(2, "Descripcion"), column(3, "Importe"), column(4, "Saldo")}},
    };
    for (const auto& [columnTable, columns] : columnTables) {
        // Each pass rewrites the current columns; the second pass runs on tables the first has
        // already carried into.
        writeTable("inf/columnas.dbf", structures::kColumnas, columns);

        // Both passes must end with the same contents as the old installation, so a repeat leaves
        // them as they are.
        kx::app::ACTINFORMESMASTER();

        EXPECT_EQ(owners("inf/"), owners("Anterior/inf/")) << columnTable;
        EXPECT_EQ(fields("inf/columnas.dbf", {"IDCOL", "TITULO"}), Strings{"1|\"anterior\""}) << columnTable;
        // Each pass ends with both counters at 3.
        EXPECT_EQ(kx::app::updateState().nTotal, 3) << columnTable;
        EXPECT_EQ(kx::app::updateState().nValTotal, 3) << columnTable;
        for (const Definition& definition : kDefinitions)
            expectTagsFresh("inf/" + std::string(definition.file));
        for (const char* table : {"inf/columnas.dbf", "inf/Cabeh.dbf", "inf/Cabed.dbf"})
            expectTagsFresh(table);
    }
    // Old headers, in their table's order, replace the current ones of their code or are added; the deleted
    // ones are packed away.
    EXPECT_EQ(rows("inf/Cabeh.dbf"),
              (Strings{"1  COD=\"1\" DESCRIP=\"actual\"", "2  COD=\"3\" DESCRIP=\"actual\"",
                       "3  COD=\"2\" DESCRIP=\"anterior\"", "4  COD=\"4\" DESCRIP=\"anterior\""}));
    // All current lines of a carried header go, the old ones come with the new footer text.
    EXPECT_EQ(
        rows("inf/Cabed.dbf"),
        (Strings{"1  COD=\"1\" LINEA=1 TEXTO=\"actual\"", "2  COD=\"3\" LINEA=1 TEXTO=\"Tabrix. Grupo KX\"",
                 "3  COD=\"2\" LINEA=1 TEXTO=\"Orvan KX Tabrix\"", "4  COD=\"2\" LINEA=2 TEXTO=\"anterior\"",
                 "5  COD=\"4\" LINEA=1 TEXTO=\"Orvan KX Tabrix\""}));
    // No message was shown on any pass.
    EXPECT_TRUE(shown.empty());
}

// Only the case of one title differs ("importe" against "Importe"), and that is enough to skip the
// carry-over.
TEST_F(CarryOver, OneFieldChangedFromTheTemplateKeepsTheCurrentDefinitions) {
    writeTable("inf/columnas.dbf", structures::kColumnas,
               {column(1, "Cuenta"), column(2, "Descripcion"), column(3, "importe")});
    const Strings before = owners("inf/");
    const Strings columns = rows("inf/columnas.dbf");
    const Strings headers = rows("inf/Cabeh.dbf");

    kx::app::ACTINFORMESMASTER();

    EXPECT_EQ(owners("inf/"), before);
    EXPECT_EQ(rows("inf/columnas.dbf"), columns);
    EXPECT_EQ(rows("inf/Cabeh.dbf"), headers);
    EXPECT_EQ(kx::app::updateState().nTotal, 3);
    // nTotal is still 3, but nValTotal stays at 0 because nothing was carried.
    EXPECT_EQ(kx::app::updateState().nValTotal, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(CarryOver, AMissingTemplateCarriesOverAsTheComparisonCannotHold) {
    // Without a template there is nothing to compare, and the tables are carried anyway.
    fs::remove(file("tmp/columnas.dbf"));

    kx::app::ACTINFORMESMASTER();

    EXPECT_EQ(owners("inf/"), owners("Anterior/inf/"));
    EXPECT_EQ(shown.size(), 1u);  // the template's open told why it failed
}

// An empty path, a missing folder, and the installation itself written in upper case, with a
// trailing backslash, through "\inf\.." or through a link all carry nothing.
TEST_F(CarryOver, NothingIsCarriedWithoutAPreviousInstallationOrFromTheInstallationItself) {
    const Strings before = owners("inf/");
    writeTable("inf/campos.dbf", structures::kCampos, {});
    const std::string self = root.path().string();
    for (const std::string& previous : {std::string(), (root / "Nada").string(), self, kx::rt::upper(self),
                                        self + "\\", self + "\\inf\\..", (root / "Enlace").string()}) {
        // The link is made only when its turn comes, so the earlier cases do not see it.
        if (previous.ends_with("Enlace")) fs::create_directory_symlink(root.path(), root / "Enlace");
        kx::app::updateState().cPathAnterior = previous;
        kx::app::ACTINFORMESMASTER();
        EXPECT_EQ(owners("inf/"), before) << previous;
    }
    // The installation itself, even through a link: its tables were never emptied into themselves.
    EXPECT_EQ(fields("inf/Cabeh.dbf", {"COD"}).size(), 3u);
    // Each refusal is silent.
    EXPECT_TRUE(shown.empty());
}

// The rows and keys written by the carry-over, as other xBase readers see them.
TEST_F(CarryOver, AnotherReaderReadsTheCarriedHeadersLinesAndTags) {
    kx::app::ACTINFORMESMASTER();

    for (const char* table : {"inf/Cabeh.dbf", "inf/Cabed.dbf", "inf/Informes.dbf"}) {
        std::string ours;
        // rows() puts the record number and a space first; these are cut off, and each row is
        // given a leading space and a newline, the form dbfreadRows returns.
        for (const std::string& line : rows(table))
            ours += " " + line.substr(line.find(' ') + 1) + "\n";
        EXPECT_EQ(kxtest::dbfreadRows(file(table)), ours) << table;
    }
    // Keys are COD padded and then LINEA, each with its record number. They are in key order, not
    // record order: record 3 holds COD 2 LINEA 1.
    const auto keys = kxtest::cdx::indexDump(file("inf/Cabed.cdx"), "COD", "char");
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    EXPECT_EQ(*keys, (kxtest::cdx::DumpedKeys{{"1          1", 1},
                                              {"2          1", 3},
                                              {"2          2", 4},
                                              {"3          1", 2},
                                              {"4          1", 5}}));
}

TEST_F(CarryOver, TheDialogsTotalMeterShowsTheRecoveryAndEndsFull) {
    // Headless, so the dialog and its meters exist without a display.
    kx::kit::headless::ScopedHeadless headless;
    std::string text;
    double total = 0;
    // The work runs inside the dialog, reads the total meter before the dialog goes, marks the
    // update finished and ends the dialog itself.
    kx::app::runProgressDialog([&] {
        kx::app::ACTINFORMESMASTER();
        kx::app::UpdateState& state = kx::app::updateState();
        text = state.oMtrTotal->cText;
        total = state.oMtrTotal->nTotal;
        state.lTerminado = true;
        kx::app::endProgressDialog();
    });
    EXPECT_EQ(text, kxtest::cp("Recuperando Informes de versión anterior "));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(kx::app::updateState().nValTotal, 3);
    EXPECT_EQ(owners("inf/"), owners("Anterior/inf/"));
}

}  // namespace

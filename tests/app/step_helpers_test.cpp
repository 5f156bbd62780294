/*
 * Tests the helpers the update steps share: table copy and append, table re-creation, index checks
 * and index building, reading the company row, and the partial meter. makeCodes builds small
 * tables through the db engine, rows() reads them back with dbfread, and the manual clock records
 * pauses instead of sleeping. The shared update state is reset before and after each test. Most
 * tests end by checking that no work area was left open and that the expected number of messages
 * was shown.
 */
#include <gtest/gtest.h>

#include "app/progress.h"
#include "app/step_helpers.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kx::app {
namespace {

using rt::Value;

// Builds the four-element descriptor {name, type, length, decimals}; db::createTable takes an
// array of these.
Value field(const char* name, const char* type, int length, int decimals = 0) {
    return Value::arrayOf(
        {Value::string(name), Value::string(type), Value::integer(length), Value::integer(decimals)});
}

class StepHelpers : public kxtest::TablesTest {
  protected:
    // Resetting updateState() on both sides keeps meter values from one test out of the next.
    StepHelpers() { updateState() = UpdateState(); }
    ~StepHelpers() override { updateState() = UpdateState(); }

    // A table with CODIGO C(4) and NOMBRE C(10) (or the two in the other order), rows "0001".."000n".
    void makeCodes(const std::string& name, int rows, bool nameFirst = false, int deletedRow = 0) {
        Value codigo = field("CODIGO", "C", 4);
        Value nombre = field("NOMBRE", "C", 10);
        ASSERT_TRUE(db::createTable(
            path(name), nameFirst ? Value::arrayOf({nombre, codigo}) : Value::arrayOf({codigo, nombre})));
        ASSERT_TRUE(db::useArea(true, path(name), "FILLER", false, false));
        // Codes are "000" plus the row number, so they stay four characters only up to row 9.
        // Names take the table name's first three letters, e.g. "Ori1" for Origen.dbf.
        for (int i = 1; i <= rows; ++i) {
            ASSERT_TRUE(db::appendBlank());
            db::fieldPut(db::fieldPos("CODIGO"), Value::string("000" + std::to_string(i)));
            db::fieldPut(db::fieldPos("NOMBRE"), Value::string(name.substr(0, 3) + std::to_string(i)));
            // The row is deleted after it is filled, so the deleted row still carries its code and
            // name.
            if (i == deletedRow) db::workspace().currentArea()->deleteRecord();
        }
        // Closing the area leaves no table open before the helper under test runs.
        db::workspace().closeCurrent();
    }
    std::string rows(const std::string& name) { return kxtest::dbfreadRows(root / name); }

    kxtest::ManualClock clock;
};

TEST_F(StepHelpers, CopyFichEmptiesTheTargetAndAppendsTheLiveSourceRowsByFieldName) {
    // Origen stores NOMBRE before CODIGO and has row 2 deleted, so the copy must match fields by
    // name and skip deleted rows.
    makeCodes("Origen.dbf", 3, true, 2);
    makeCodes("Destino.dbf", 2);
    EXPECT_EQ(NCOPIAFICH(path("Origen.dbf"), path("Destino.dbf")), 0);
    // Destino's own two rows are gone; only source rows 1 and 3 remain.
    EXPECT_EQ(rows("Destino.dbf"), "  CODIGO=\"0001\" NOMBRE=\"Ori1\"\n  CODIGO=\"0003\" NOMBRE=\"Ori3\"\n");
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(StepHelpers, CopyFichLeavesTheTargetAsItWasWhenTheSourceCannotBeReadOrTheTargetOpen) {
    makeCodes("Destino.dbf", 2);
    const auto before = kxtest::readBytes(root / "Destino.dbf");
    // A missing source returns 0 and leaves the target's bytes exactly as they were.
    EXPECT_EQ(NCOPIAFICH(path("Falta.dbf"), path("Destino.dbf")), 0);
    EXPECT_EQ(kxtest::readBytes(root / "Destino.dbf"), before);
    EXPECT_TRUE(shown.empty());  // the source is only looked at

    makeCodes("Origen.dbf", 1);
    // Here the source exists but the target does not.
    EXPECT_EQ(NCOPIAFICH(path("Origen.dbf"), path("Nada.dbf")), 0);
    EXPECT_EQ(shown.size(), 1u);  // the target's open told why
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
}

TEST_F(StepHelpers, AnadeRegAppendsEveryRowMovingThePartialMeterToItsTotal) {
    makeCodes("Origen.dbf", 3, true);
    makeCodes("Destino.dbf", 1);
    // LANADEREG keeps the target's one row and appends the three source rows after it.
    EXPECT_TRUE(LANADEREG(path("Origen.dbf"), path("Destino.dbf"), "Copiando"));
    EXPECT_EQ(rows("Destino.dbf"),
              "  CODIGO=\"0001\" NOMBRE=\"Des1\"\n  CODIGO=\"0001\" NOMBRE=\"Ori1\"\n  CODIGO=\"0002\" "
              "NOMBRE=\"Ori2\"\n"
              "  CODIGO=\"0003\" NOMBRE=\"Ori3\"\n");
    // The partial meter ends full: a total of 3 and 3 rows counted.
    EXPECT_EQ(updateState().nTotParcial, 3);
    EXPECT_EQ(updateState().nValParcial, 3);
    EXPECT_TRUE(db::workspace().usedNumbers().empty());

    // The variant without a meter appends the same three rows again, giving 1 + 3 + 3 = 7.
    EXPECT_TRUE(LANADEREGSINMETER(path("Origen.dbf"), path("Destino.dbf")));
    EXPECT_EQ(db::useArea(true, path("Destino.dbf"), "", true, true), true);
    EXPECT_EQ(db::workspace().currentArea()->recordCount(), 7u);
}

TEST_F(StepHelpers, AnadeRegWithATableMissingChangesNothing) {
    makeCodes("Destino.dbf", 1);
    const auto before = kxtest::readBytes(root / "Destino.dbf");
    // A missing source makes LANADEREG return false, touch no bytes and show one message.
    EXPECT_FALSE(LANADEREG(path("Falta.dbf"), path("Destino.dbf"), "Copiando"));
    EXPECT_EQ(kxtest::readBytes(root / "Destino.dbf"), before);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
}

TEST_F(StepHelpers, CrearDbfReplacesTableAndIndexWithTheNewStructure) {
    makeCodes("Nueva.dbf", 2);
    // An index file beside the old table, which LCREARDBF must erase.
    kxtest::writeBytes(root / "Nueva.cdx", {1, 2, 3});
    // The name is passed without an extension; the new table appears as Nueva.dbf with the given
    // fields.
    ASSERT_TRUE(
        LCREARDBF(path("Nueva"), Value::arrayOf({field("CUENTA", "C", 12), field("SALDO", "N", 12, 2)})));
    EXPECT_FALSE(std::filesystem::exists(root / "Nueva.cdx"));
    // The manual clock records the pause LCREARDBF takes as a count of 500.
    EXPECT_EQ(clock.slept().count(), 500);
    ASSERT_TRUE(db::useArea(true, path("Nueva.dbf"), "", true, true));
    EXPECT_EQ(db::workspace().currentArea()->recordCount(), 0u);
    EXPECT_EQ(db::workspace().currentArea()->field(0).name, "CUENTA");
}

TEST_F(StepHelpers, CheckUseErasesTheIndexAndClearsTheTablesMark) {
    makeCodes("Babeltra.dbf", 1);
    auto bytes = kxtest::readBytes(root / "Babeltra.dbf");
    // Sets the table's mark in header byte 28; CHECKUSE must clear it and also erase the .cdx.
    bytes[28] = 1;
    kxtest::writeBytes(root / "Babeltra.dbf", bytes);
    kxtest::writeBytes(root / "Babeltra.cdx", {1, 2, 3});
    CHECKUSE(path("Babeltra.dbf"));
    EXPECT_FALSE(std::filesystem::exists(root / "Babeltra.cdx"));
    EXPECT_EQ(kxtest::readBytes(root / "Babeltra.dbf")[28], 0);
}

TEST_F(StepHelpers, AEmpresaReadsTheCompanyRowWhateverAreaIsCurrent) {
    makeCodes("Empresa.dbf", 3);
    makeCodes("Otra.dbf", 1);
    // Empresa is left on its second row, then Otra is opened and made current. AEMPRESA must
    // therefore read the company area rather than the current one.
    ASSERT_TRUE(db::useArea(true, path("Empresa.dbf"), "Empresa", false, false));
    db::workspace().currentArea()->goTo(2);
    ASSERT_TRUE(db::useArea(true, path("Otra.dbf"), "Otra", true, false));
    Value row = AEMPRESA();
    // The row comes back as a 1-based array of field values, with NOMBRE padded to its 10
    // characters.
    ASSERT_TRUE(row.isArray());
    ASSERT_EQ(row.array().size(), 2u);
    EXPECT_EQ(row.array().at(1).text(), "0002");
    EXPECT_EQ(row.array().at(2).text(), "Emp2      ");
    // AEMPRESA leaves Otra as the current area.
    EXPECT_EQ(db::workspace().currentArea()->alias(), "OTRA");
}

TEST_F(StepHelpers, IndexDataBuildsATagInTheProductionIndexAndMovesTheMeter) {
    makeCodes("Diario.dbf", 3, false, 2);
    ASSERT_TRUE(db::useArea(true, path("Diario.dbf"), "Diario", false, false));
    kit::TMeter meter;
    meter.nTotal = 10;
    // The key is UPPER(NOMBRE)+CODIGO: "Dia1" padded to ten and upper-cased, then "0001", gives
    // "DIA1      0001".
    INDEXDATA("NOMBRE", "otro", "UPPER(NOMBRE)+CODIGO", &meter, 4);
    // nTotal was set to 10 beforehand; after the call the meter stands at 5.
    EXPECT_EQ(meter.nActual, 5);
    db::workspace().closeAll();
    const auto keys = kxtest::cdx::indexDump(root / "Diario.cdx", "NOMBRE", "char");
    // The dump needs an external tool, so the check is skipped where the tool is absent.
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    // Every row, the deleted one too, and no condition.
    EXPECT_EQ(*keys,
              (kxtest::cdx::DumpedKeys{{"DIA1      0001", 1}, {"DIA2      0002", 2}, {"DIA3      0003", 3}}));
}

TEST_F(StepHelpers, CreaIndiceNamesTheTagAfterTheBagInTheProductionIndexOrInTheBag) {
    makeCodes("Venci.dbf", 3);
    ASSERT_TRUE(db::useArea(true, path("Venci.dbf"), "Venci", false, false));
    db::workspace().select("Venci");
    // An empty alias uses the current area. The tag is named VENCOD after the bag name and goes
    // into Venci's production index, Venci.cdx.
    EXPECT_TRUE(CREAINDICE("", "CODIGO", path("VENCOD.CDX"), false, true, false));
    // With these flags the tag goes into the named bag aparte.cdx and is named APARTE in upper
    // case.
    EXPECT_TRUE(CREAINDICE("Venci", "NOMBRE", path("aparte.cdx"), true, true, true));
    db::workspace().closeAll();
    const auto inProduction = kxtest::cdx::indexDump(root / "Venci.cdx", "VENCOD", "char");
    if (!inProduction) GTEST_SKIP() << "index_dump is not installed";
    // Each tag holds one key per row.
    EXPECT_EQ(inProduction->size(), 3u);
    const auto inBag = kxtest::cdx::indexDump(root / "aparte.cdx", "APARTE", "char");
    ASSERT_TRUE(inBag);
    EXPECT_EQ(inBag->size(), 3u);
}

TEST_F(StepHelpers, WithoutADialogThePartialMeterOnlyMovesTheNumbersClamped) {
    startPartialMeter("Asientos", 4);
    EXPECT_EQ(updateState().nTotParcial, 4);
    EXPECT_EQ(updateState().nValParcial, 0);
    advancePartialMeter();
    advancePartialMeter();
    EXPECT_EQ(updateState().nValParcial, 2);
    // setPartialMeter clamps to 0..total: 9 becomes 4 and -1 becomes 0.
    setPartialMeter(9);
    EXPECT_EQ(updateState().nValParcial, 4);
    setPartialMeter(-1);
    EXPECT_EQ(updateState().nValParcial, 0);
}

}  // namespace
}  // namespace kx::app

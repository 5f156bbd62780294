/*
 * Checks the update steps run when the smallest edition's companies are integrated. They cover
 * which chart plans count as newer, zeroing conversion rates, appending missing special-account
 * types, copying the larger edition's tables and clearing journal conversion flags. Each test
 * builds tables through the CompanyStepsTest fixture, runs one step against installation() and
 * companyFolder(), then reads the files back with rows(). The rows listed in makeTable's fourth
 * argument are the ones expected back with a leading '*'. The fixture turns the smallest-edition
 * flag on before every test, and several tests end by checking that the step left only the Empresa
 * area open.
 */
#include "app/company_steps/smallest_edition.h"

#include "app/update_state.h"
#include "platform/db/engine.h"
#include "tests/app/company_steps/company_steps_fixture.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::app {
namespace {

using rt::Value;
using Lines = std::vector<std::string>;

// Structure shared by both special-account tests: a two-digit numeric type, a 40-character title
// and a 12-character account code.
const kxtest::Fields kTCtaFields = {{"TIPO", 'N', 2, 0}, {"TITULO", 'C', 40, 0}, {"CUENTA", 'C', 12, 0}};

class SmallestEdition : public kxtest::CompanyStepsTest {
  protected:
    // Each test starts as the smallest edition; a test that flips the flag relies on the next
    // fixture to set it again.
    SmallestEdition() { updateState().lEdLumina = true; }
    std::string installation() const { return updateState().cPathRaiz; }
    // A step must close every area it opens: the open area numbers must be exactly the one aliased
    // Empresa.
    void expectOnlyEmpresaOpen() {
        EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
    }
};

// The threshold follows the edition flag. Plan 4 counts as newer with the flag set (3 and above)
// but not with it cleared (5 and above), and plan 2 is older either way.
TEST_F(SmallestEdition, NewerChartsAreFiveAndAboveAndThreeAndAboveInTheSmallestEdition) {
    struct Case {
        bool lEdLumina;
        int nPlan;
        bool newer;
    };
    for (Case c : {Case{true, 2, false}, Case{true, 3, true}, Case{true, 4, true}, Case{false, 3, false},
                   Case{false, 4, false}, Case{false, 5, true}, Case{false, 8, true}}) {
        updateState().lEdLumina = c.lEdLumina;
        EXPECT_EQ(LPLANNIC(c.nPlan), c.newer) << "edition smallest " << c.lEdLumina << ", plan " << c.nPlan;
    }
}

TEST_F(SmallestEdition, ConversionRatesOfLiveCompaniesGoToZero) {
    db::workspace().closeAll();
    // Row 999 is listed in the fourth argument and is expected back marked with '*' and still at
    // 2.5, so only the live rows go to zero; the other two go from 166.386 and 1.5 to 0.
    makeTable("emp/Empresa2.dbf", {{"COD", 'C', 3, 0}, {"TASACONVER", 'N', 12, 6}},
              {{Value::string("001"), Value::decimal(166.386, 3)},
               {Value::string("002"), Value::decimal(1.5, 1)},
               {Value::string("999"), Value::decimal(2.5, 1)}},
              {3});
    // The step is handed only the alias, so the table must already be open under the name Empresa.
    ASSERT_TRUE(db::useArea(true, at("emp\\Empresa2.dbf"), "Empresa", false, false));

    LUMINA_INTEGRACION_TASA_CONVER_A_CERO("Empresa");

    // Closing all areas before reading back makes rows() see the file as the step left it.
    db::workspace().closeAll();
    EXPECT_EQ(rows("emp/Empresa2.dbf", {"COD", "TASACONVER"}),
              (Lines{" COD=\"001\" TASACONVER=0.000000", " COD=\"002\" TASACONVER=0.000000",
                     "*COD=\"999\" TASACONVER=2.500000"}));
}

// The rows appended for each chart, from the first missing type on.
Lines olderChartFrom7() {
    // Six rows for the older chart, types 7 to 12, with four-digit exchange accounts.
    return {" TIPO=7 TITULO=\"Diferencias negativas de cambio\" CUENTA=\"6681\"",
            " TIPO=8 TITULO=\"Diferencias positivas de cambio\" CUENTA=\"7681\"",
            " TIPO=9 TITULO=\"Diferencias positivas moneda extranjera\" CUENTA=\"136\"",
            " TIPO=10 TITULO=\"Diferencias negativas redondeos euro\" CUENTA=\"6690\"",
            " TIPO=11 TITULO=\"Diferencias positivas redondeos euro\" CUENTA=\"7690\"",
            " TIPO=12 TITULO=\"Diferencias redondeo euro Asi. Apertura\" CUENTA=\"555\""};
}

Lines newerChartFrom7() {
    // Five rows for the newer chart, types 7 to 11; type 11 here carries the title and account
    // that the older list gives type 12.
    return {" TIPO=7 TITULO=\"Diferencias negativas de cambio\" CUENTA=\"668\"",
            " TIPO=8 TITULO=\"Diferencias positivas de cambio\" CUENTA=\"768\"",
            " TIPO=9 TITULO=\"Diferencias negativas\" CUENTA=\"669\"",
            " TIPO=10 TITULO=\"Diferencias positivas\" CUENTA=\"769\"",
            " TIPO=11 TITULO=\"Diferencias redondeo euro Asi. Apertura\" CUENTA=\"555\""};
}

TEST_F(SmallestEdition, SpecialAccountsOnlyTheMissingTypesAreAppended) {
    // Types go in from 6 down to 1 with their own titles and accounts, such as type 3 with account
    // "93". The expected rows can then show that the existing rows are kept unchanged and in their
    // order.
    std::vector<kxtest::Row> types1To6;
    for (int tipo = 6; tipo >= 1; --tipo)
        types1To6.push_back(
            {Value::integer(tipo), Value::string("propia"), Value::string("9" + std::to_string(tipo))});
    struct Case {
        int nPlan;
        Lines appended;
    };
    // Plan 2 takes the older list and plans 3 and 4 the newer one, the same split the first test
    // expects of LPLANNIC in the smallest edition.
    for (const Case& c :
         {Case{2, olderChartFrom7()}, Case{3, newerChartFrom7()}, Case{4, newerChartFrom7()}}) {
        // Each case deletes the table and its index so rows appended by the previous case do not
        // count as present; the new index has one tag keyed on STR(TIPO,2).
        std::filesystem::remove(root / "Emp001/TCta.dbf");
        std::filesystem::remove(root / "Emp001/TCta.cdx");
        makeTable("Emp001/TCta.dbf", kTCtaFields, types1To6, {}, {{"TIPO", "STR(TIPO,2)"}});

        LUMINA_INTEGRACION_CTAS_ESPECIALES(installation(), companyFolder(), c.nPlan);

        Lines expected;
        for (int tipo = 6; tipo >= 1; --tipo)
            expected.push_back(" TIPO=" + std::to_string(tipo) + " TITULO=\"propia\" CUENTA=\"9" +
                               std::to_string(tipo) + "\"");
        // Appended rows follow the kept ones in order: nothing is inserted among types 1 to 6.
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(rows("Emp001/TCta.dbf", {"TIPO", "TITULO", "CUENTA"}), expected) << "plan " << c.nPlan;
        // The appended rows must also reach the index, not only the data file.
        expectTagsFresh("Emp001/TCta.dbf");
        expectOnlyEmpresaOpen();
    }
}

// With no rows at all, every type from 1 to 12 is added; plan 1 is below the newer threshold, so
// types 7 to 12 are the older list.
TEST_F(SmallestEdition, SpecialAccountsOfAnEmptyTableAreTheWholeList) {
    makeTable("Emp001/TCta.dbf", kTCtaFields, {});

    LUMINA_INTEGRACION_CTAS_ESPECIALES(installation(), companyFolder(), 1);

    Lines got = rows("Emp001/TCta.dbf", {"TIPO", "TITULO", "CUENTA"});
    ASSERT_EQ(got.size(), 12u);
    EXPECT_EQ(got[0], " TIPO=1 TITULO=\"IVA Soportado\" CUENTA=\"472\"");
    // The accented titles are compared through kxtest::cp rather than as plain literals.
    EXPECT_EQ(got[3], kxtest::cp(" TIPO=4 TITULO=\"Pérdidas y Ganancias\" CUENTA=\"129\""));
    EXPECT_EQ(got[4], kxtest::cp(" TIPO=5 TITULO=\"Beneficio Año Anterior\" CUENTA=\"120\""));
    EXPECT_EQ(got[5], kxtest::cp(" TIPO=6 TITULO=\"Pérdidas Año Anterior\" CUENTA=\"121\""));
    EXPECT_EQ(Lines(got.begin() + 6, got.end()), olderChartFrom7());
}

TEST_F(SmallestEdition, TheLargerEditionsTablesAreCopiedIntoTheCompany) {
    // The nineteen templates the step copies; each is made empty under tmp with a single field.
    const char* names[] = {"AmoInv.dbf",   "AsiPrnic.dbf", "Subnic.dbf",   "AmoHis.dbf",   "AmoSeg.dbf",
                           "balofnap.dbf", "balofnas.dbf", "balofnnp.dbf", "balofnns.dbf", "balofnpp.dbf",
                           "balofnps.dbf", "DatMov.dbf",   "MovPerC.dbf",  "MovPerD.dbf",  "RatPyG.dbf",
                           "RatSit.dbf",   "SbBloque.dbf", "SegActiv.dbf", "SegGeogr.dbf"};
    for (const char* name : names)
        makeTable(std::string("tmp/") + name, {{"CODIGO", 'C', 4, 0}}, {});
    // A company file already present under a lower-case name, with another structure and one row,
    // must end up replaced, and the check below reads it back under that same lower-case name.
    makeTable("Emp001/movperc.dbf", {{"VIEJO", 'C', 4, 0}}, {{Value::string("x")}});

    LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(installation(), companyFolder());

    // Every copy must match its template byte for byte.
    for (const char* name : names) {
        EXPECT_EQ(
            kxtest::readBytes(root / "Emp001" / (std::string(name) == "MovPerC.dbf" ? "movperc.dbf" : name)),
            kxtest::readBytes(root / "tmp" / name))
            << name;
    }
}

TEST_F(SmallestEdition, JournalConversionFlagsAreClearedRowByRowUnderLocks) {
    makeTable("Emp001/diario.dbf", {{"ASIEN", 'N', 6, 0}, {"NOCONV", 'L', 1, 0}},
              {{Value::integer(1), Value::logical(true)},
               {Value::integer(2), Value::logical(true)},
               {Value::integer(3), Value::logical(true)}},
              {3});
    // A second process holds the journal open and locks one record, as another user would.
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + (root / "Emp001/diario.dbf").string()), "ok");
    // Header 32 + 2 x 32 + 1 = 97; records of 1 + 6 + 1 bytes: the second row's lock.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x40000000u + 97 + 8) + " 1"), "ok");

    // The locked second row must be left as it was while the step goes on. The third row keeps its
    // flag because it is the deleted one, so only row 1 is cleared.
    LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(installation(), companyFolder());

    EXPECT_EQ(rows("Emp001/diario.dbf", {"ASIEN", "NOCONV"}),
              (Lines{" ASIEN=1 NOCONV=F", " ASIEN=2 NOCONV=T", "*ASIEN=3 NOCONV=T"}));
    expectOnlyEmpresaOpen();
}

}  // namespace
}  // namespace kx::app

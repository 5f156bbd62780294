/*
 * Checks the two due item steps on a company table Emp001/venci.dbf, built from a shared base of
 * 22 fields plus expense and charge fields. The fixture first writes the template tmp/venci.dbf,
 * whose structure and two tags the migrated table must take. Each test then writes an old company
 * table, runs ACTVENCIMIENTOSR02 or ACTVENCIMIENTOS against the Empresa area, and compares the
 * structure, chosen fields of each row as text, the tags and the work areas left open. A last test
 * runs both steps with no company table at all.
 */
#include "app/company_steps/due_items.h"

#include "app/update_state.h"
#include "platform/db/engine.h"
#include "platform/rt/registry.h"
#include "tests/app/company_steps/company_steps_fixture.h"
#include "tests/platform/db/db_test_support.h"

namespace kx::app {
namespace {

using rt::Value;
using Lines = std::vector<std::string>;

// The 22 fields every due item table shares, in file order. baseRow fills a Row of exactly this
// length, so adding or moving a field here shifts the positions it writes; EURO sits at index 18.
kxtest::Fields baseFields() {
    return {{"FECHA", 'D', 8, 0},      {"COD", 'C', 12, 0},       {"ACPA", 'C', 1, 0},
            {"CONTRA", 'C', 12, 0},    {"CONCEPTO", 'C', 40, 0},  {"PTA", 'N', 16, 0},
            {"TIPO", 'C', 1, 0},       {"PREPROCESO", 'L', 1, 0}, {"ESTADO", 'C', 1, 0},
            {"DOCUMENTO", 'C', 15, 0}, {"IMPMONEX", 'N', 16, 2},  {"CODDIVISA", 'C', 3, 0},
            {"MONEDAUSO", 'C', 1, 0},  {"LDRUMX", 'L', 1, 0},     {"FECHAPAG", 'D', 8, 0},
            {"REMESA", 'N', 6, 0},     {"NCOBRO", 'N', 6, 0},     {"NPAGARE", 'C', 15, 0},
            {"EURO", 'N', 16, 2},      {"NUMRECFAC", 'C', 15, 0}, {"METALIMP", 'N', 16, 2},
            {"METALEJE", 'N', 4, 0}};
}

// Takes the list by value and appends to it. withFields(withFields(baseFields(), kExpense),
// kChargeLetter) yields 26 fields: the 22 base ones, then IMPGASTO and CODGASTO at 22 and 23, then
// CCARGO and IMPGASTVEN at 24 and 25.
kxtest::Fields withFields(kxtest::Fields fields, const kxtest::Fields& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

const kxtest::Fields kExpense = {{"IMPGASTO", 'N', 16, 2}, {"CODGASTO", 'C', 12, 0}};
const kxtest::Fields kChargeWord = {{"CCARGO", 'C', 9, 0}, {"IMPGASTVEN", 'N', 16, 2}};
const kxtest::Fields kChargeLetter = {{"CCARGO", 'C', 1, 0}, {"IMPGASTVEN", 'N', 16, 2}};
const kxtest::Tags kVenciTags = {{"FECHA", "DTOS(FECHA)+COD"}, {"COD", "COD+DTOS(FECHA)"}};

// Builds the YYYYMMDD number and converts it through the runtime's STOD, so day(2011, 1, 15)
// passes "20110115".
Value day(int y, int m, int d) {
    return rt::callFunction("STOD", {Value::string(std::to_string(y * 10000 + m * 100 + d))});
}

// A base row: FECHA, COD, ACPA, CONTRA, CONCEPTO, then EURO at its place; the rest blank.
kxtest::Row baseRow(const char* cod, double euro) {
    kxtest::Row row(22);
    row[0] = day(2011, 1, 15);
    row[1] = Value::string(cod);
    row[2] = Value::string("C");
    row[3] = Value::string("430000000001");
    row[4] = Value::string(std::string("Factura ") + cod);
    row[18] = Value::decimal(euro, 2);
    return row;
}

// The values land after the 22 base ones, in the order of the fields that withFields appended.
kxtest::Row withValues(kxtest::Row row, std::initializer_list<Value> more) {
    row.insert(row.end(), more);
    return row;
}

class DueItems : public kxtest::CompanyStepsTest {
  protected:
    // The template's single row, "resto", never shows up in a migrated table, so the steps take
    // only its structure and tag expressions.
    DueItems() {
        makeTable(
            "tmp/venci.dbf", withFields(withFields(baseFields(), kExpense), kChargeLetter),
            {withValues(baseRow("resto", 1), {Value::decimal(1, 2), Value::string("x"), Value::string("E")})},
            {}, kVenciTags);
    }
    // The tags hold every row, and the index is byte for byte what a rebuild writes.
    void expectFreshDueItemTags() {
        const std::vector<std::uint8_t> written = kxtest::readBytes(root / "Emp001/venci.cdx");
        EXPECT_EQ(tagNames("Emp001/venci.dbf"), (Lines{"FECHA", "COD"}));
        expectTagsFresh("Emp001/venci.dbf");
        EXPECT_EQ(kxtest::readBytes(root / "Emp001/venci.cdx"), written);
    }
    const Lines kShown = {"FECHA", "COD", "CONCEPTO", "EURO", "IMPGASTO", "CODGASTO", "CCARGO", "IMPGASTVEN"};
};

TEST_F(DueItems, Release02RowsGetTheAmountWithExpenseAndNoBearer) {
    // V2 is record 2 and is deleted in the old table; the step drops it, which leaves two rows.
    makeTable("Emp001/venci.dbf", withFields(baseFields(), kExpense),
              {withValues(baseRow("V1", 100), {Value::decimal(2.5, 2), Value::string("626000000001")}),
               withValues(baseRow("V2", 50), {Value::decimal(7, 2), Value::string("")}),
               withValues(baseRow("V3", 40), {Value::decimal(0, 2), Value::string("")})},
              {2});

    ACTVENCIMIENTOSR02("Empresa");

    EXPECT_EQ(structure("Emp001/venci.dbf"), structure("tmp/venci.dbf"));
    // Release 02 sums IMPGASTVEN = EURO + IMPGASTO: 100 + 2.50 = 102.50 for V1, and 40 + 0 = 40.00
    // for V3. CCARGO, absent from the old table, comes out blank.
    EXPECT_EQ(
        rows("Emp001/venci.dbf", kShown),
        (Lines{" FECHA=2011-01-15 COD=\"V1\" CONCEPTO=\"Factura V1\" EURO=100.00 IMPGASTO=2.50 "
               "CODGASTO=\"626000000001\" CCARGO=\"\" IMPGASTVEN=102.50",
               " FECHA=2011-01-15 COD=\"V3\" CONCEPTO=\"Factura V3\" EURO=40.00 IMPGASTO=0.00 CODGASTO=\"\" "
               "CCARGO=\"\" IMPGASTVEN=40.00"}));
    expectFreshDueItemTags();
    // Both counters end at 2, the live rows, not the three records on file.
    EXPECT_EQ(updateState().nTotParcial, 2);
    EXPECT_EQ(updateState().nValParcial, 2);
    // Only the Empresa area stays open, so the step closes every table it opened.
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

TEST_F(DueItems, Release03BearersAreCodedInOneLetter) {
    struct Case {
        const char* cCargo;
        double nImpGasto;
        const char* expected;  // CODGASTO, CCARGO, IMPGASTVEN as shown
    };
    // Only the exact upper-case word maps to a letter. Trailing blanks still match ("CLIENTE  "
    // gives C), while "cliente" and a blank word give no letter. IMPGASTVEN is kept from the old
    // row (9.00, not 5 + 3), and a zero expense clears both CODGASTO and CCARGO.
    const Case cases[] = {
        {"EMPRESA", 3, "CODGASTO=\"626\" CCARGO=\"E\" IMPGASTVEN=9.00"},
        {"CLIENTE  ", 3, "CODGASTO=\"626\" CCARGO=\"C\" IMPGASTVEN=9.00"},
        {"PROVEEDOR", 3, "CODGASTO=\"626\" CCARGO=\"P\" IMPGASTVEN=9.00"},
        {"cliente", 3, "CODGASTO=\"626\" CCARGO=\"\" IMPGASTVEN=9.00"},
        {"", 3, "CODGASTO=\"626\" CCARGO=\"\" IMPGASTVEN=9.00"},
        {"CLIENTE", 0, "CODGASTO=\"\" CCARGO=\"\" IMPGASTVEN=9.00"},
    };
    std::vector<kxtest::Row> old;
    for (const Case& c : cases) {
        old.push_back(withValues(baseRow("V", 5), {Value::decimal(c.nImpGasto, 2), Value::string("626"),
                                                   Value::string(c.cCargo), Value::decimal(9, 2)}));
    }
    // The old table carries only a VIEJO tag; expectFreshDueItemTags then shows that the step
    // replaces it with the template's FECHA and COD tags.
    makeTable("Emp001/venci.dbf", withFields(withFields(baseFields(), kExpense), kChargeWord), old, {},
              {{"VIEJO", "DTOS(FECHA)+COD"}});

    ACTVENCIMIENTOS("Empresa");

    EXPECT_EQ(structure("Emp001/venci.dbf"), structure("tmp/venci.dbf"));
    expectFreshDueItemTags();
    Lines got = rows("Emp001/venci.dbf", {"CODGASTO", "CCARGO", "IMPGASTVEN"});
    // Every row has the same FECHA and COD, so the migrated order must still be the case order for
    // the pairing below to hold.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], std::string(" ") + cases[i].expected) << "CCARGO \"" << cases[i].cCargo << "\"";
    EXPECT_EQ(
        rows("Emp001/venci.dbf", {"FECHA", "COD", "ACPA", "CONTRA", "CONCEPTO", "EURO", "IMPGASTO"})[0],
        " FECHA=2011-01-15 COD=\"V\" ACPA=\"C\" CONTRA=\"430000000001\" CONCEPTO=\"Factura V\" EURO=5.00 "
        "IMPGASTO=3.00");
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

TEST_F(DueItems, AMissingCompanyTableLeavesTheTemplateUncopied) {
    // Neither step finds Emp001/venci.dbf. Each step shows one message, and neither copies the
    // template in.
    ACTVENCIMIENTOSR02("Empresa");
    ACTVENCIMIENTOS("Empresa");

    EXPECT_FALSE(std::filesystem::exists(root / "Emp001/venci.dbf"));
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace kx::app

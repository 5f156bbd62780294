/*
 * Checks the steps that add or change rows of the report field dictionary inf/campos.dbf. Each
 * test writes the dictionary with the installation's own structure and index, and runs a step
 * directly. It then compares canonical rows or chosen fields, and checks that every tag still
 * orders the rows as a fresh rebuild would. The last test covers two cases: a dictionary that is
 * missing, and one held open by a lock holder. In both, a step shows one message and writes
 * nothing.
 */
#include <gtest/gtest.h>

#include "app/report_steps/report_steps.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tests/platform/os/lock_holder.h"
#include "tools/mkinstall/structures.h"

namespace {

using kx::mkinstall::structures::kCampos;
using kxtest::cp;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

class FieldDictionary : public kxtest::ReportStepsTest {
  protected:
    // ANCHOMAX is always set equal to LONGITUD, so a step that changes one without the other shows
    // up as a mismatch. Fields not named here stay blank.
    static TestRow field(std::string tabla, double orden, std::string campo, double longitud = 10,
                         std::string descripc = "Viejo") {
        return {{{"TABLA", tabla},
                 {"ORDEN", orden},
                 {"CAMPO", campo},
                 {"LONGITUD", longitud},
                 {"ANCHOMAX", longitud},
                 {"DESCRIPC", descripc}}};
    }
    Strings keysAndSizes() {
        return fields("inf/campos.dbf", {"TABLA", "ORDEN", "CAMPO", "LONGITUD", "ANCHOMAX"});
    }
};

TEST_F(FieldDictionary, ExpenseFieldsAreAddedWhereTheirPlaceIsFreeAndExistingRowsStayAsTheyAre) {
    // A deleted row sits at the order where IMPGASTO belongs. The expected rows show that it is
    // kept as it is and does not stop the field from being added at order 20.
    TestRow deleted = field("VENCI", 20, "IMPGASTO", 16);
    deleted.deleted = true;
    writeTable("inf/campos.dbf", kCampos,
               {field("VENCI", 19, "IMPORTE"), field("VENCI", 21, "OTRO", 5), deleted,
                field("LSVENCIM", 23, "CCARGO", 9, "Cargo viejo")});

    // Expected result: the four written rows are unchanged, and the deleted one keeps its '*'.
    // Four rows are appended: VENCI 20 IMPGASTO, VENCI 22 CCARGO, LSVENCIM 21 IMPGASTO and
    // LSVENCIM 22 IMPGASTVEN. LSVENCIM CCARGO already exists at 23, so it is neither added again
    // nor changed, and keeps its size 9 and its old description.
    kx::app::ACTINFORMESR02();

    // The appended rows must also appear in every tag.
    expectTagsFresh("inf/campos.dbf");
    // This is the common tail of the three amount rows.
    const std::string added =
        " VISIBLE=\"S\" MASCARA=\"cPictConstante()\" ANCHOMAX=16 VALORES=F DIVISA=\"\" FUNCTIT=\"\" "
        "PRODUCTOS=\"\"";
    EXPECT_EQ(
        rows("inf/campos.dbf"),
        (Strings{
            "1  TABLA=\"VENCI\" ORDEN=19 CAMPO=\"IMPORTE\" TIPO=\"\" LONGITUD=10 DECIMAL=0 "
            "DESCRIPC=\"Viejo\" VISIBLE=\"\" MASCARA=\"\" ANCHOMAX=10 VALORES=F DIVISA=\"\" FUNCTIT=\"\" "
            "PRODUCTOS=\"\"",
            "2  TABLA=\"VENCI\" ORDEN=21 CAMPO=\"OTRO\" TIPO=\"\" LONGITUD=5 DECIMAL=0 DESCRIPC=\"Viejo\" "
            "VISIBLE=\"\" MASCARA=\"\" ANCHOMAX=5 VALORES=F DIVISA=\"\" FUNCTIT=\"\" PRODUCTOS=\"\"",
            "3* TABLA=\"VENCI\" ORDEN=20 CAMPO=\"IMPGASTO\" TIPO=\"\" LONGITUD=16 DECIMAL=0 "
            "DESCRIPC=\"Viejo\" VISIBLE=\"\" MASCARA=\"\" ANCHOMAX=16 VALORES=F DIVISA=\"\" FUNCTIT=\"\" "
            "PRODUCTOS=\"\"",
            "4  TABLA=\"LSVENCIM\" ORDEN=23 CAMPO=\"CCARGO\" TIPO=\"\" LONGITUD=9 DECIMAL=0 "
            "DESCRIPC=\"Cargo viejo\" VISIBLE=\"\" MASCARA=\"\" ANCHOMAX=9 VALORES=F DIVISA=\"\" "
            "FUNCTIT=\"\" PRODUCTOS=\"\"",
            "5  TABLA=\"VENCI\" ORDEN=20 CAMPO=\"IMPGASTO\" TIPO=\"N\" LONGITUD=16 DECIMAL=2 "
            "DESCRIPC=\"Importe gasto\"" +
                added,
            "6  TABLA=\"VENCI\" ORDEN=22 CAMPO=\"CCARGO\" TIPO=\"C\" LONGITUD=1 DECIMAL=0 "
            "DESCRIPC=\"Cargo\" VISIBLE=\"S\" MASCARA=\"\" ANCHOMAX=1 VALORES=F DIVISA=\"\" FUNCTIT=\"\" "
            "PRODUCTOS=\"\"",
            "7  TABLA=\"LSVENCIM\" ORDEN=21 CAMPO=\"IMPGASTO\" TIPO=\"N\" LONGITUD=16 DECIMAL=2 "
            "DESCRIPC=\"Importe gasto\"" +
                added,
            "8  TABLA=\"LSVENCIM\" ORDEN=22 CAMPO=\"IMPGASTVEN\" TIPO=\"N\" LONGITUD=16 DECIMAL=2 "
            "DESCRIPC=\"Importe de vencimiento con gasto\"" +
                added,
        }));
}

TEST_F(FieldDictionary, Model349FieldsAreFoundByTheirNameWhateverTheirPlace) {
    // The existing R_CEJERC row has spaces around its name and an order of 40. The R_CPERIODO row
    // belongs to another table, LSDOC348.
    writeTable("inf/campos.dbf", kCampos,
               {field("LSDOC349", 40, " R_CEJERC ", 7), field("LSDOC348", 20, "R_CPERIODO", 7)});

    // Expected: R_CEJERC counts as present despite its spaces and its place, so only the other
    // four fields are appended, at orders 20 to 23. The LSDOC348 row does not count for LSDOC349.
    // The old row's leading space survives in its value.
    kx::app::LISTMODELO349R04();

    expectTagsFresh("inf/campos.dbf");
    EXPECT_EQ(
        fields("inf/campos.dbf", {"TABLA", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "DECIMAL", "DESCRIPC",
                                  "VISIBLE", "MASCARA", "ANCHOMAX", "VALORES", "DIVISA"}),
        (Strings{
            "\"LSDOC349\"|40|\" R_CEJERC\"|\"\"|7|0|\"Viejo\"|\"\"|\"\"|7|F|\"\"",
            "\"LSDOC348\"|20|\"R_CPERIODO\"|\"\"|7|0|\"Viejo\"|\"\"|\"\"|7|F|\"\"",
            cp("\"LSDOC349\"|20|\"R_CPERIODO\"|\"C\"|2|0|\"Periodo de rectificación\"|\"S\"|\"\"|2|F|\"\""),
            "\"LSDOC349\"|21|\"R_BIMPREC\"|\"N\"|16|2|\"BI Rectificada\"|\"S\"|\"cPictMoneda()\"|16|F|\"P\"",
            "\"LSDOC349\"|22|\"R_BIMPDEC\"|\"N\"|16|2|\"BI Declarada ant.\"|\"S\"|\"cPictMoneda()\"|16|F|"
            "\"P\"",
            cp("\"LSDOC349\"|23|\"CCODPAIS\"|\"C\"|2|0|\"Código país\"|\"S\"|\"\"|2|F|\"\""),
        }));
}

// The steps that change found rows in place: what each changes, and that a missing row is not added.
struct ChangeCase {
    // The step's name is printed when a comparison fails.
    const char* step;
    void (*run)();
    Strings expected;  // TABLA|ORDEN|CAMPO|LONGITUD|ANCHOMAX, VALORES and DESCRIPC of every row
};

TEST_F(FieldDictionary, ChangingStepsChangeOnlyTheRowsTheyFind) {
    // Each case lists what one step leaves. MODINFORMES sets VENCI 22 to size 1 with VALORES true,
    // and retitles LSDOC347 15 with size 4. MODLSIVAREP narrows LSIVAREP 11 to 2. MODINFORMESAMOR1
    // retitles AMOHIS 4. None of the three touches AMOINV 36.
    const std::vector<ChangeCase> cases = {
        {"MODINFORMES",
         kx::app::MODINFORMES,
         {"\"VENCI\"|22|\"CCARGO\"|1|1|T|\"Viejo\"", "\"LSDOC347\"|15|\"EJERCICIO\"|4|4|F|\"Ejercicio\"",
          "\"LSIVAREP\"|11|\"TIPO\"|10|10|F|\"Viejo\"", "\"AMOHIS\"|4|\"IMPORTE\"|10|10|F|\"Viejo\"",
          "\"AMOINV\"|36|\"IMPORTE\"|10|10|F|\"Viejo\""}},
        {"MODLSIVAREP",
         kx::app::MODLSIVAREP,
         {"\"VENCI\"|22|\"CCARGO\"|10|10|F|\"Viejo\"", "\"LSDOC347\"|15|\"EJERCICIO\"|10|10|F|\"Viejo\"",
          "\"LSIVAREP\"|11|\"TIPO\"|2|2|F|\"Viejo\"", "\"AMOHIS\"|4|\"IMPORTE\"|10|10|F|\"Viejo\"",
          "\"AMOINV\"|36|\"IMPORTE\"|10|10|F|\"Viejo\""}},
        {"MODINFORMESAMOR1",
         kx::app::MODINFORMESAMOR1,
         {"\"VENCI\"|22|\"CCARGO\"|10|10|F|\"Viejo\"", "\"LSDOC347\"|15|\"EJERCICIO\"|10|10|F|\"Viejo\"",
          "\"LSIVAREP\"|11|\"TIPO\"|10|10|F|\"Viejo\"",
          "\"AMOHIS\"|4|\"IMPORTE\"|10|10|F|\"Imp. Amort. Ac. ejercicio\"",
          "\"AMOINV\"|36|\"IMPORTE\"|10|10|F|\"Viejo\""}},
    };
    for (const ChangeCase& change : cases) {
        // Writing the table afresh removes the previous case's table and index, so every step
        // starts from the same five rows. The exact five-line result also shows that no row was
        // added.
        writeTable(
            "inf/campos.dbf", kCampos,
            {field("VENCI", 22, "CCARGO"), field("LSDOC347", 15, "EJERCICIO"), field("LSIVAREP", 11, "TIPO"),
             field("AMOHIS", 4, "IMPORTE"), field("AMOINV", 36, "IMPORTE")});
        change.run();
        expectTagsFresh("inf/campos.dbf");
        EXPECT_EQ(fields("inf/campos.dbf",
                         {"TABLA", "ORDEN", "CAMPO", "LONGITUD", "ANCHOMAX", "VALORES", "DESCRIPC"}),
                  change.expected)
            << change.step;
    }
}

TEST_F(FieldDictionary, AMissingOrHeldDictionaryIsLeftAloneAfterTheOpensMessage) {
    // With no dictionary at all, the step must not create one, and it shows a single message.
    kx::app::ACTINFORMESR02();
    EXPECT_FALSE(std::filesystem::exists(file("inf/campos.dbf")));
    ASSERT_EQ(shown.size(), 1u);

    writeTable("inf/campos.dbf", kCampos, {field("VENCI", 22, "CCARGO")});
    const Strings before = rows("inf/campos.dbf");
    // The holder keeps the dictionary open for writing. The step must then show one message and
    // leave every row, deleted flags included, as it was. The fixture's clock lets the step's
    // waits end at once.
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + file("inf/campos.dbf").string()), "ok");
    // This clears the first step's message, so only the message from MODINFORMES is counted.
    shown.clear();
    kx::app::MODINFORMES();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(rows("inf/campos.dbf"), before);
}

}  // namespace

/*
 * Tests LISTEMPRESASR04 on the value dictionary inf/campores.dbf, whose rows map a table, field
 * and value to a display text. writeValues seeds plan and charge rows. The step rewrites known
 * plan texts, appends the plan and charge values the table lacks, and keeps the description tag
 * fresh. It leaves the table untouched when lEdLumina is set.
 */
#include <gtest/gtest.h>

#include "app/report_steps/report_steps.h"
#include "app/update_state.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tests/support/temp_data_root.h"
#include "tools/mkinstall/structures.h"

namespace {

using kx::mkinstall::structures::kCampores;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

class ValueDictionary : public kxtest::ReportStepsTest {
  protected:
    // Builds one dictionary row with the given TABLA, CAMPO, VALOR and RESULTA.
    static TestRow value(std::string tabla, std::string campo, std::string valor, std::string resulta) {
        return {{{"TABLA", tabla}, {"CAMPO", campo}, {"VALOR", valor}, {"RESULTA", resulta}}};
    }
    void writeValues() {
        // Seeds plan values 1, 3 and "4 ", a blank charge value and a lower-case "e"; plan 2 is
        // absent.
        writeTable("inf/campores.dbf", kCampores,
                   {value("EMPRESA", "PLAN", "1", "Uno"), value("EMPRESA", "PLAN", "3", "Tres"),
                    value("EMPRESA", "PLAN", "4 ", "Cuatro"), value("VENCI", "CCARGO", "   ", "Ninguno"),
                    value("VENCI", "CCARGO", "e", "minuscula")});
    }
};

TEST_F(ValueDictionary, PlanTextsChangeWhereFoundAndMissingValuesAreAdded) {
    writeValues();

    kx::app::LISTEMPRESASR04();

    expectTagsFresh("inf/campores.dbf");
    // Plan 2 is missing and stays missing; the blank charge row answers for the empty value; "e" is not "E".
    EXPECT_EQ(fields("inf/campores.dbf", {"TABLA", "CAMPO", "VALOR", "RESULTA"}),
              (Strings{
                  "\"EMPRESA\"|\"PLAN\"|\"1\"|\"Normal\"",
                  "\"EMPRESA\"|\"PLAN\"|\"3\"|\"Tres\"",
                  "\"EMPRESA\"|\"PLAN\"|\"4\"|\"Personal\"",
                  "\"VENCI\"|\"CCARGO\"|\"\"|\"Ninguno\"",
                  "\"VENCI\"|\"CCARGO\"|\"e\"|\"minuscula\"",
                  "\"EMPRESA\"|\"PLAN\"|\"5\"|\"N PGC Est\"",
                  "\"EMPRESA\"|\"PLAN\"|\"6\"|\"N PGC Abre\"",
                  "\"EMPRESA\"|\"PLAN\"|\"7\"|\"N PGC Pers\"",
                  "\"EMPRESA\"|\"PLAN\"|\"8\"|\"N PGC pyme\"",
                  "\"VENCI\"|\"CCARGO\"|\"E\"|\"Empresa\"",
                  "\"VENCI\"|\"CCARGO\"|\"C\"|\"Cliente\"",
                  "\"VENCI\"|\"CCARGO\"|\"P\"|\"Proveedor\"",
              }));

    // A second run finds every row it added.
    const Strings once = rows("inf/campores.dbf");
    kx::app::LISTEMPRESASR04();
    // Identical rows after the second run show the lookup finds the appended rows and adds no
    // duplicates.
    EXPECT_EQ(rows("inf/campores.dbf"), once);
}

TEST_F(ValueDictionary, TheSmallestEditionKeepsItsValueDictionary) {
    writeValues();
    const Strings before = rows("inf/campores.dbf");
    // Setting lEdLumina makes the step leave every row as it was, with no message.
    kx::app::updateState().lEdLumina = true;

    kx::app::LISTEMPRESASR04();

    EXPECT_EQ(rows("inf/campores.dbf"), before);
    EXPECT_TRUE(shown.empty());
}

}  // namespace

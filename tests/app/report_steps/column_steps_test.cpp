/*
 * Checks MODINFORMESAMOR2 and MODINFORMESAMOR3, which give the amortization columns new titles and
 * descriptions in columnas.dbf and dInfo3.dbf. The same rows go into both tables, so the results
 * show which column numbers each table's step changes: AMOINVENT3 changes at column 4 in one and
 * column 9 in the other. Type 2 columns, AMOINVENT9's column and the deleted row are left alone.
 */
#include <gtest/gtest.h>

#include "app/report_steps/report_steps.h"
#include "tests/app/report_steps/report_steps_fixture.h"
#include "tools/mkinstall/structures.h"

namespace {

using kx::mkinstall::structures::kColumnas;
using kxtest::TestRow;
using Strings = std::vector<std::string>;

// Every row starts with the old title, data and description that kOld expects.
TestRow column(std::string informe, double idcol, double tipocol) {
    return {{{"INFORME", informe},
             {"IDCOL", idcol},
             {"TIPOCOL", tipocol},
             {"TITULO", std::string("Viejo")},
             {"DATOS", std::string("IMPORTE")},
             {"DESCRIPC", std::string("Importe")}}};
}

class ColumnSteps : public kxtest::ReportStepsTest {
  protected:
    // The third report's column is 4 in columnas.dbf and 9 in dInfo3.dbf; only type 1 columns change.
    std::vector<TestRow> columns() {
        // Marked deleted, so fields() does not list it.
        TestRow deleted = column("AMOINVENT2", 14, 1);
        deleted.deleted = true;
        return {column("AMOINVENT1", 7, 1),
                column("AMOINVENT1", 7, 2),
                column("AMOINVENT3", 4, 1),
                column("AMOINVENT3", 9, 1),
                deleted,
                column("AMOINVENT9", 7, 1),
                column("AMOINVENT8", 6, 1)};
    }
    Strings titles(std::string_view table) {
        return fields(table, {"INFORME", "IDCOL", "TIPOCOL", "TITULO", "DATOS", "DESCRIPC"});
    }
};

constexpr const char* kNew =
    "\"Imp. Amort. Ac.\"|\"Importe amortizado acumulado\"|\"Importe amortizado acumulado\"";
constexpr const char* kOld = "\"Viejo\"|\"IMPORTE\"|\"Importe\"";

TEST_F(ColumnSteps, EachColumnTableGetsTheNewTitlesInItsOwnColumns) {
    writeTable("inf/columnas.dbf", kColumnas, columns());
    writeTable("inf/dInfo3.dbf", kColumnas, columns());

    // Both steps run on the same fixture before either table is read.
    kx::app::MODINFORMESAMOR2();
    kx::app::MODINFORMESAMOR3();

    expectTagsFresh("inf/columnas.dbf");
    expectTagsFresh("inf/dInfo3.dbf");
    // In columnas.dbf, AMOINVENT1 column 7, AMOINVENT3 column 4 and AMOINVENT8 column 6 get the
    // new texts, but only for type 1.
    EXPECT_EQ(titles("inf/columnas.dbf"), (Strings{
                                              "\"AMOINVENT1\"|7|1|" + std::string(kNew),
                                              "\"AMOINVENT1\"|7|2|" + std::string(kOld),
                                              "\"AMOINVENT3\"|4|1|" + std::string(kNew),
                                              "\"AMOINVENT3\"|9|1|" + std::string(kOld),
                                              "\"AMOINVENT9\"|7|1|" + std::string(kOld),
                                              "\"AMOINVENT8\"|6|1|" + std::string(kNew),
                                          }));
    // dInfo3.dbf differs only for AMOINVENT3: column 9 changes and column 4 keeps the old texts.
    EXPECT_EQ(titles("inf/dInfo3.dbf"), (Strings{
                                            "\"AMOINVENT1\"|7|1|" + std::string(kNew),
                                            "\"AMOINVENT1\"|7|2|" + std::string(kOld),
                                            "\"AMOINVENT3\"|4|1|" + std::string(kOld),
                                            "\"AMOINVENT3\"|9|1|" + std::string(kNew),
                                            "\"AMOINVENT9\"|7|1|" + std::string(kOld),
                                            "\"AMOINVENT8\"|6|1|" + std::string(kNew),
                                        }));
}

}  // namespace

// Steps that replace company tables by ready-made copies and build their indexes anew.

#include "app/company_steps/babel_history.h"
#include "app/company_steps/tax_forms.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "tests/app/company_steps/company_steps_fixture.h"
#include "tests/platform/db/db_test_support.h"

namespace kx::app {
namespace {

using rt::Value;
using Lines = std::vector<std::string>;

using kxtest::text;

// The old company shape lacks COMPENSA and the templates in emp have it, so the copied tables
// differ from the old ones in structure too.
const kxtest::Fields kModelOld = {{"PERIODO", 'C', 2, 0}, {"IMPORTE", 'N', 12, 2}};
const kxtest::Fields kModelNew = {{"PERIODO", 'C', 2, 0}, {"IMPORTE", 'N', 12, 2}, {"COMPENSA", 'N', 12, 2}};

class ReplacedTables : public kxtest::CompanyStepsTest {
  protected:
    // The steps take the installation root that the fixture set in the update state.
    std::string installation() const { return updateState().cPathRaiz; }
};

TEST_F(ReplacedTables, TaxFormsAreTheEmpFoldersWithAFreshPeriodTag) {
    // The template's rows are not in period order. The copy keeps record order (2T, 1T, 4T), and
    // the tag created as Periodo reads back as PERIODO.
    makeTable("emp/Mod303.dbf", kModelNew, {{text("2T")}, {text("1T")}, {text("4T")}}, {},
              {{"Periodo", "Periodo"}});
    makeTable("emp/m390a.dbf", kModelNew, {{text("0A")}}, {}, {{"Periodo", "Periodo"}});
    // Each old company copy holds one row and a VIEJO tag on IMPORTE, and both must disappear.
    makeTable("Emp001/Mod303.dbf", kModelOld, {{text("9T")}}, {}, {{"VIEJO", "IMPORTE"}});
    makeTable("Emp001/m390a.dbf", kModelOld, {{text("9A")}}, {}, {{"VIEJO", "IMPORTE"}});

    ACTM303_M390(installation(), "Empresa");

    EXPECT_EQ(rows("Emp001/Mod303.dbf", {"PERIODO"}),
              (Lines{" PERIODO=\"2T\"", " PERIODO=\"1T\"", " PERIODO=\"4T\""}));
    EXPECT_EQ(tagNames("Emp001/Mod303.dbf"), Lines{"PERIODO"});
    expectTagsFresh("Emp001/Mod303.dbf");
    // m390a arrives byte for byte together with its template's index. Mod303's index is only
    // required to hold a fresh PERIODO tag.
    EXPECT_EQ(kxtest::readBytes(root / "Emp001/m390a.dbf"), kxtest::readBytes(root / "emp/m390a.dbf"));
    EXPECT_EQ(kxtest::readBytes(root / "Emp001/m390a.cdx"), kxtest::readBytes(root / "emp/m390a.cdx"));
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

TEST_F(ReplacedTables, ATaxFormWithoutAReadyMadeIndexLosesItsOldOne) {
    // Both templates are written without tags. Mod303 still ends with a PERIODO tag, so the step
    // builds that tag itself, while m390a's old VIEJO index is deleted and not replaced.
    makeTable("emp/Mod303.dbf", kModelNew, {});
    makeTable("emp/m390a.dbf", kModelNew, {});
    makeTable("Emp001/m390a.dbf", kModelOld, {{text("9A")}}, {}, {{"VIEJO", "IMPORTE"}});

    ACTM303_M390(installation(), "Empresa");

    EXPECT_FALSE(std::filesystem::exists(root / "Emp001/m390a.cdx"));
    EXPECT_TRUE(tagNames("Emp001/m390a.dbf").empty());
    EXPECT_EQ(tagNames("Emp001/Mod303.dbf"), Lines{"PERIODO"});
}

TEST_F(ReplacedTables, TheHistoryIsReplacedByTheEmptyTemplatesWithTheirTags) {
    const kxtest::Fields header = {{"NCODH", 'N', 8, 0}, {"CFECHA", 'C', 8, 0}, {"CESTADO", 'C', 1, 0}};
    const kxtest::Fields detail = {{"NCODH", 'N', 8, 0}, {"CTEXTO", 'C', 80, 0}, {"CCASILLA", 'C', 5, 0}};
    // The history templates carry no tags, so NCODHS and CFECHAS come from the step. The old rows
    // and VIEJO tags must be gone.
    makeTable("tmp/HBABELC.DBF", header, {});
    makeTable("tmp/HBABELD.DBF", detail, {});
    makeTable("Emp001/HBabelC.dbf", {{"NCODH", 'N', 8, 0}, {"CFECHA", 'C', 8, 0}},
              {{Value::integer(1), text("20110101")}}, {}, {{"VIEJO", "CFECHA"}});
    makeTable("Emp001/HBabelD.dbf", {{"NCODH", 'N', 8, 0}, {"CTEXTO", 'C', 80, 0}},
              {{Value::integer(1), text("linea")}}, {}, {{"VIEJO", "CTEXTO"}});

    ACTHISTORICOBABEL(installation(), "Empresa");

    EXPECT_EQ(structure("Emp001/HBabelC.dbf"), structure("tmp/HBABELC.DBF"));
    EXPECT_EQ(structure("Emp001/HBabelD.dbf"), structure("tmp/HBABELD.DBF"));
    EXPECT_TRUE(rows("Emp001/HBabelC.dbf", {"NCODH"}).empty());
    EXPECT_TRUE(rows("Emp001/HBabelD.dbf", {"NCODH"}).empty());
    EXPECT_EQ(tagNames("Emp001/HBabelC.dbf"), (Lines{"NCODHS", "CFECHAS"}));
    EXPECT_EQ(tagNames("Emp001/HBabelD.dbf"), Lines{"NCODHS"});
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
}

}  // namespace
}  // namespace kx::app

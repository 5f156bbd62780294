// The steps of each edition and release, in the driver's order, on sample installations: every table they
// touch opens, keeps its live rows, takes its new structure, and keeps every tag equal to a fresh rebuild.

#include "tools/mkinstall/installation.h"
#include "app/company_steps/babel_history.h"
#include "app/company_steps/due_items.h"
#include "app/company_steps/global_tables.h"
#include "app/company_steps/journal.h"
#include "app/company_steps/operation_keys.h"
#include "app/company_steps/periodic_entries.h"
#include "app/company_steps/smallest_edition.h"
#include "app/company_steps/tax_forms.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "tests/app/company_steps/company_steps_fixture.h"

namespace kx::app {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    Edition edition;
    const char* release;
};

class Installation : public kxtest::CompanyStepsTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        db::workspace().closeAll();
        mkinstall::Options options;
        options.edition = GetParam().edition;
        options.stamp = std::get<mkinstall::DataStamp>(mkinstall::stampOf(GetParam().release));
        options.companies = 2;
        options.rows = 60;
        options.root = root / "inst";
        mkinstall::makeInstallation(options);
        UpdateState& state = updateState();
        state.cPathRaiz = at("inst");
        state.lEdZenda = options.edition == Edition::Zenda;
        state.lEdLumina = options.edition == Edition::Lumina;
        state.nReleaseDatos = options.stamp.structureRelease;
        ASSERT_TRUE(db::useArea(true, at("inst\\emp\\Empresa.dbf"), "Empresa", false, false));
        db::workspace().currentArea()->goTop();
    }

    int release() const { return updateState().nReleaseDatos; }
    bool smallest() const { return updateState().lEdLumina; }
    std::string company(const std::string& table) const { return "inst\\Emp001\\" + table; }
    std::size_t liveRows(const std::string& relative) {
        std::size_t live = 0;
        for (const std::string& row : rows(relative, {}))
            live += row[0] == ' ';
        return live;
    }

    // The company steps of the first company and the global steps, under the driver's conditions.
    void runSteps() {
        const std::string cRoot = updateState().cPathRaiz;
        const std::string cFolder = at("inst\\Emp001\\");
        db::WorkArea& empresa = *db::workspace().area("Empresa");
        int nPlan = int(db::evaluateInArea(rt::Value::string("Empresa"), [] {
                            return db::fieldGet(db::fieldPos("PLAN"));
                        }).asInteger());
        int r = release();
        if (smallest() && r <= 3) {
            LUMINA_INTEGRACION_TASA_CONVER_A_CERO("Empresa");
            empresa.goTop();
            LUMINA_INTEGRACION_CTAS_ESPECIALES(cRoot, cFolder, nPlan);
            LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(cRoot, cFolder);
            LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(cRoot, cFolder);
        }
        if (updateState().lEdZenda && r == 1) ACTM303_M390(cRoot, "Empresa");
        if (!smallest()) {
            if (r <= 2) {
                ACTVENCIMIENTOSR02("Empresa");
                ACTDIARIOR03("Empresa");
            }
            if (r >= 3 && r <= 5) ACTDIARIOR04("Empresa");
            if (r == 3) ACTVENCIMIENTOS("Empresa");
            if (r <= 5) {
                ACTHISTORICOBABEL(cRoot, "Empresa");
                BORRAPERIODICOSERROR(cRoot, "Empresa");
                ACTUALIZAPERIODICOS(cRoot, "Empresa");
            }
        }
        MODBABELTRA(cRoot, "Empresa");
        if (r <= 3) ACTPREINMPRESO347_R04();
        if (r <= 5) MODDATAEMP();
    }
};

TEST_P(Installation, EveryTouchedTableKeepsItsRowsAndFreshTags) {
    std::size_t dueItems = smallest() ? 0 : liveRows(company("venci.dbf"));
    std::size_t companyData = liveRows("inst\\emp\\datempre.dbf");

    runSteps();

    for (const kxtest::ShownBox& box : shown)
        ADD_FAILURE() << "message shown: " << box.cText;
    EXPECT_EQ(db::workspace().usedNumbers(), std::vector<int>{db::workspace().numberOf("Empresa")});
    if (!smallest()) {
        EXPECT_EQ(structure(company("venci.dbf")), structure("inst\\tmp\\venci.dbf"));
        EXPECT_EQ(liveRows(company("venci.dbf")), dueItems);
    }
    EXPECT_EQ(structure("inst\\emp\\datempre.dbf"), structure("inst\\tmp\\datempre.dbf"));
    EXPECT_EQ(liveRows("inst\\emp\\datempre.dbf"), companyData);
    for (const char* table :
         {"Diario.dbf", "SubCta.dbf", "TCta.dbf", "babeltra.dbf", "MovPerC.dbf", "MovPerD.dbf"})
        expectTagsFresh(company(table));
    if (!smallest()) {
        for (const char* table : {"venci.dbf", "HBABELC.DBF", "HBABELD.DBF"})
            expectTagsFresh(company(table));
    }
    expectTagsFresh("inst\\emp\\WDocum.dbf");
    expectTagsFresh("inst\\emp\\datempre.dbf");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const char* edition = info.param.edition == Edition::Zenda    ? "Z"
                          : info.param.edition == Edition::Lumina ? "L"
                                                                  : "M";
    return std::string(edition) + info.param.release;
}

INSTANTIATE_TEST_SUITE_P(EditionsAndReleases, Installation,
                         ::testing::Values(Case{Edition::Zenda, "01"}, Case{Edition::Zenda, "02"},
                                           Case{Edition::Mirtal, "03"}, Case{Edition::Zenda, "05"},
                                           Case{Edition::Lumina, "02"}, Case{Edition::Lumina, "03"}),
                         caseName);

}  // namespace
}  // namespace kx::app

/*
 * Checks planUpdate's step lists for every edition and data stamp against a matrix written out by
 * hand, and checks the argument list each step receives. kStamps gives each stamp name a VERSION
 * text and a FECHA date. stateFor turns a stamp into an UpdateState through setEdition and
 * releaseOfData. Each kMatrix row holds the before, per-company and after steps expected for one
 * edition and stamp. The driver tests pass the same stamp names to mkinstall as release texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/edition.h"
#include "app/release.h"
#include "app/update_plan.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;
using namespace kx::app;
using enum Step;
using Steps = std::vector<Step>;

// VERSION and FECHA as the version table holds them, by the name the matrix uses.
struct Stamp {
    const char* version;
    year_month_day fecha;
};
// Stamps 01 to 09 share VERSION "2011" and differ only by FECHA; "other-year" differs by VERSION,
// and "unknown" has a date later than 09's.
const std::map<std::string, Stamp> kStamps = {
    {"01", {"2011", {2010y, std::chrono::September, 1d}}},
    {"02", {"2011", {2011y, std::chrono::January, 1d}}},
    {"03", {"2011", {2011y, std::chrono::February, 1d}}},
    {"04", {"2011", {2011y, std::chrono::March, 1d}}},
    {"05", {"2011", {2011y, std::chrono::March, 11d}}},
    {"06", {"2011", {2011y, std::chrono::April, 4d}}},
    {"07", {"2011", {2011y, std::chrono::April, 25d}}},
    {"08", {"2011", {2011y, std::chrono::May, 12d}}},
    {"09", {"2011", {2011y, std::chrono::June, 15d}}},
    {"other-year", {"2010", {2010y, std::chrono::September, 1d}}},
    {"unknown", {"2011", {2011y, std::chrono::July, 1d}}},
};

UpdateState stateFor(Edition edition, const std::string& stamp) {
    UpdateState state;
    setEdition(state, edition);
    // releaseOfData maps VERSION and FECHA to the release number the plan branches on; kStamps.at
    // throws for a name that is not in the map.
    state.nReleaseDatos = releaseOfData(kStamps.at(stamp).version, kStamps.at(stamp).fecha);
    return state;
}

// One matrix row: edition, stamp name, and the three step lists the plan must produce, in order.
struct Expected {
    Edition edition;
    std::string stamp;
    Steps before;
    Steps company;
    Steps after;
};

// After-company steps for stamp 01 of Zenda and Mirtal; later Zenda and Mirtal stamps keep a
// subset of this list in the same order.
const Steps kReportsR01 = {
    ACTINFORMESMASTER, ACTINFORMESR02,   BORRARCONFIGURACION,   MODINFORMES,           MODINFORMESAMOR1,
    MODINFORMESAMOR2,  MODINFORMESAMOR3, ACTPREINMPRESO347_R04, LISTMODELO349R04,      LISTEMPRESASR04,
    MODDATAEMP,        MODLSIVAREP,      StampVersion,          EraseColumnasTemplate, EraseVenciTemplate};

// Written from the driver's order and conditions, one row per edition and data stamp.
const Expected kMatrix[] = {
    {Edition::Zenda,
     "01",
     {},
     {CopyBabeltra, ACTM303_M390, ACTVENCIMIENTOSR02, ACTDIARIOR03, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     kReportsR01},
    {Edition::Zenda,
     "02",
     {},
     {CopyBabeltra, ACTVENCIMIENTOSR02, ACTDIARIOR03, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     {ACTINFORMESR02, BORRARCONFIGURACION, MODINFORMES, MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3,
      ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "03",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTVENCIMIENTOS, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMES, MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, ACTPREINMPRESO347_R04,
      LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion, EraseColumnasTemplate,
      EraseVenciTemplate}},
    {Edition::Zenda,
     "04",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTHISTORICOBABEL, BORRAPERIODICOSERROR, ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "05",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTHISTORICOBABEL, BORRAPERIODICOSERROR, ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "06",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "07",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "08",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "09",
     {},
     {CopyBabeltra, MODBABELTRA},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "other-year",
     {},
     {CopyBabeltra},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Zenda,
     "unknown",
     {},
     {CopyBabeltra},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},

    {Edition::Mirtal,
     "01",
     {},
     {CopyBabeltra, ACTVENCIMIENTOSR02, ACTDIARIOR03, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     kReportsR01},
    {Edition::Mirtal,
     "02",
     {},
     {CopyBabeltra, ACTVENCIMIENTOSR02, ACTDIARIOR03, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     {ACTINFORMESR02, BORRARCONFIGURACION, MODINFORMES, MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3,
      ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "03",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTVENCIMIENTOS, ACTHISTORICOBABEL, BORRAPERIODICOSERROR,
      ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMES, MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, ACTPREINMPRESO347_R04,
      LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion, EraseColumnasTemplate,
      EraseVenciTemplate}},
    {Edition::Mirtal,
     "04",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTHISTORICOBABEL, BORRAPERIODICOSERROR, ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "05",
     {},
     {CopyBabeltra, ACTDIARIOR04, ACTHISTORICOBABEL, BORRAPERIODICOSERROR, ACTUALIZAPERIODICOS, MODBABELTRA},
     {MODINFORMESAMOR1, MODINFORMESAMOR2, MODINFORMESAMOR3, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "06",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "07",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "08",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "09",
     {},
     {CopyBabeltra, MODBABELTRA},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "other-year",
     {},
     {CopyBabeltra},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},
    {Edition::Mirtal,
     "unknown",
     {},
     {CopyBabeltra},
     {StampVersion, EraseColumnasTemplate, EraseVenciTemplate}},

    {Edition::Lumina,
     "01",
     {LUMINA_INTEGRACION_TASA_CONVER_A_CERO},
     {LUMINA_INTEGRACION_CTAS_ESPECIALES, LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
      LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO, CopyBabeltra, MODBABELTRA},
     {ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate}},
    {Edition::Lumina,
     "02",
     {LUMINA_INTEGRACION_TASA_CONVER_A_CERO},
     {LUMINA_INTEGRACION_CTAS_ESPECIALES, LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
      LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO, CopyBabeltra, MODBABELTRA},
     {ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate}},
    {Edition::Lumina,
     "03",
     {LUMINA_INTEGRACION_TASA_CONVER_A_CERO},
     {LUMINA_INTEGRACION_CTAS_ESPECIALES, LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO,
      LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO, CopyBabeltra, MODBABELTRA},
     {ACTPREINMPRESO347_R04, LISTMODELO349R04, LISTEMPRESASR04, MODDATAEMP, MODLSIVAREP, StampVersion,
      EraseColumnasTemplate}},
    {Edition::Lumina,
     "04",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODDATAEMP, MODLSIVAREP, StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina,
     "05",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODDATAEMP, MODLSIVAREP, StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina,
     "06",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina,
     "07",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina,
     "08",
     {},
     {CopyBabeltra, MODBABELTRA},
     {MODLSIVAREP, StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina, "09", {}, {CopyBabeltra, MODBABELTRA}, {StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina, "other-year", {}, {CopyBabeltra}, {StampVersion, EraseColumnasTemplate}},
    {Edition::Lumina, "unknown", {}, {CopyBabeltra}, {StampVersion, EraseColumnasTemplate}},
};

// Short edition letter, used only to label failures in the trace.
const char* editionName(Edition edition) {
    return edition == Edition::Zenda ? "Z" : edition == Edition::Mirtal ? "M" : "L";
}

// In the matrix, only Zenda runs ACTM303_M390, and only at stamp 01. Lumina runs the integration
// steps for 01 to 03 and never EraseVenciTemplate. "other-year" and "unknown" get CopyBabeltra
// without MODBABELTRA.
TEST(UpdatePlan, EveryEditionAndDataStampRunsItsStepsInOrder) {
    // One row per stamp for each of the three editions gives 3 × 11 = 33; this counts rows but
    // does not check that each pair appears only once.
    ASSERT_EQ(std::size(kMatrix), 3 * kStamps.size());
    for (const Expected& row : kMatrix) {
        SCOPED_TRACE(std::string(editionName(row.edition)) + " " + row.stamp);
        // Every matrix row is planned with false as the second argument.
        const UpdatePlan plan = planUpdate(stateFor(row.edition, row.stamp), false);
        EXPECT_EQ(plan.beforeCompanies, row.before);
        EXPECT_EQ(plan.perCompany, row.company);
        EXPECT_EQ(plan.afterCompanies, row.after);
    }
}

TEST(UpdatePlan, SmallestEditionSettingOnDropsOnlyTheOperationKeyRows) {
    // With the second argument true, Zenda 06 loses MODBABELTRA from its per-company steps (the
    // matrix has CopyBabeltra and MODBABELTRA) while its after-company steps match the matrix row.
    const UpdatePlan plan = planUpdate(stateFor(Edition::Zenda, "06"), true);
    EXPECT_EQ(plan.perCompany, (Steps{CopyBabeltra}));
    EXPECT_EQ(plan.afterCompanies,
              (Steps{MODLSIVAREP, StampVersion, EraseColumnasTemplate, EraseVenciTemplate}));
}

TEST(UpdatePlan, StepsReceiveTheirArgumentsInParameterOrder) {
    using Args = std::vector<Arg>;
    // stepArguments returns a span; copying it into a vector lets EXPECT_EQ compare and print it.
    const auto argumentsOf = [](Step step) {
        const auto span = stepArguments(step);
        return Args(span.begin(), span.end());
    };
    // Each list is in the order the driver passes the values, which expected() in the driver test
    // follows.
    EXPECT_EQ(argumentsOf(LUMINA_INTEGRACION_TASA_CONVER_A_CERO), (Args{Arg::cAlias}));
    EXPECT_EQ(argumentsOf(LUMINA_INTEGRACION_CTAS_ESPECIALES), (Args{Arg::cRoot, Arg::cFolder, Arg::nPlan}));
    EXPECT_EQ(argumentsOf(LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO), (Args{Arg::cRoot, Arg::cFolder}));
    EXPECT_EQ(argumentsOf(ACTM303_M390), (Args{Arg::cRoot, Arg::cAlias}));
    EXPECT_EQ(argumentsOf(ACTVENCIMIENTOS), (Args{Arg::cAlias}));
    EXPECT_EQ(argumentsOf(MODBABELTRA), (Args{Arg::cRoot, Arg::cAlias}));
    EXPECT_EQ(argumentsOf(BORRARCONFIGURACION), (Args{Arg::cRoot}));
    // A step that takes no arguments yields an empty list.
    EXPECT_EQ(argumentsOf(ACTINFORMESMASTER), Args{});
    // stepName gives the enumerator's own spelling, the name the driver test registers its
    // recorders under.
    EXPECT_EQ(stepName(ACTPREINMPRESO347_R04), "ACTPREINMPRESO347_R04");
}

}  // namespace

/*
 * Runs one update of an installation. MAIN resets the shared UpdateState and finds the edition
 * from the emp folder. It then runs the start-up and reads the data's release and the previous
 * path from the version table. Finally it opens the company table and hands the work to ACTUALIZA
 * inside the progress dialog.
 */
#include "app/main_procedure.h"

#include <string>

#include "app/edition.h"
#include "app/progress_dialog.h"
#include "app/release.h"
#include "app/step_table.h"
#include "app/update_driver.h"
#include "app/update_state.h"
#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "platform/db/engine.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/set.h"
#include "tables/table_open.h"

namespace kx::app {
namespace {

std::chrono::year_month_day civilOf(const rt::Value& date) {
    // A value that is not a date is taken as day number 0.
    const rt::CivilDate civil = rt::civil(date.isDate() ? date.dayNumber() : 0);
    return std::chrono::year_month_day{std::chrono::year(civil.year),
                                       std::chrono::month(unsigned(civil.month)),
                                       std::chrono::day(unsigned(civil.day))};
}

// The data's release and the previous installation's folder from the first row of the version table; both
// stay unset when it does not open (its open has told why).
void readVersionTable(UpdateState& state, const std::string& cEmp) {
    const StepTable version = StepTable::open(cEmp + state.cFicheroVersion, "Version", {.lShared = true});
    if (!version.opened()) return;
    version.goTop();
    state.nReleaseDatos =
        releaseOfData(version.getIfPresent("VERSION").text(), civilOf(version.getIfPresent("FECHA")));
    state.cPathAnterior = pathAnteriorOf(version.getIfPresent("CPATHACT").text());
}

}  // namespace

void MAIN(std::string_view cRoot) {
    rt::CallFrame frame("MAIN");
    frame.param(rt::Value::string(cRoot));
    const std::string cEmp = std::string(cRoot) + "\\emp\\";
    // Two-digit years are read as 1950 to 2049.
    rt::set(rt::SetOption::Epoch, rt::Value::integer(1950));

    UpdateState& state = updateState();
    state = UpdateState();
    const InstalledEdition installed = detectEdition(cEmp);
    state.cFicheroVersion = std::string(installed.cFicheroVersion);
    setEdition(state, installed.edition);
    state.cPathAnterior = "";
    state.cPathRaiz = std::string(cRoot);

    foundation::LZENDA(state.lEdZenda);
    // The house look; by name, so a program without the look settings does nothing here.
    foundation::callIfRegistered("LCLASSIC", {rt::Value::logical(false)});
    // LZENDA is set again after ARRANQUE, so the flag ends as the detected edition whatever the
    // start-up did.
    foundation::ARRANQUE();
    foundation::LZENDA(state.lEdZenda);

    readVersionTable(state, cEmp);
    // Opened exclusively with a two-second try; when Empresa does not open, MAIN returns without
    // running the update.
    if (!openWithSoundIndex(cEmp + "Empresa.dbf", {.lExclusive = true, .nSeconds = 2, .cAlias = "Empresa"}))
        return;
    db::workspace().select(state.companyAlias);
    StepTable::borrowed(state.companyAlias).rebuildIndexes();

    runProgressDialog([cRoot = std::string(cRoot), cEmp] { ACTUALIZA(cRoot, cEmp); });
    // The company area is closed only when it is still open, that is, when its number is not 0.
    if (const int company = db::workspace().numberOf(state.companyAlias)) db::workspace().close(company);
}

}  // namespace kx::app

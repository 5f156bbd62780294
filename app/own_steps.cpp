/*
 * Four update steps that work on installation files rather than through migration functions:
 * copying the operation-key table into a company folder, stamping the edition's version table with
 * the installed release, and erasing two temporary templates from the tmp folder. registerOwnSteps
 * binds each one to its Step entry through registerStep, the same call the migration functions go
 * through, so the driver needs no special case for them.
 */
#include "app/own_steps.h"

#include <string>

#include "app/release.h"
#include "app/step_helpers.h"
#include "app/step_table.h"
#include "app/update_state.h"
#include "app/update_steps.h"
#include "platform/os/file_functions.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"

namespace kx::app {

void copyBabeltra(std::string_view cRoot, std::string_view cFolder) {
    replaceTableByCopy(std::string(cRoot) + "\\emp\\babeltra.dbf", std::string(cFolder) + "babeltra.dbf");
}

void stampVersion(std::string_view cRoot) {
    rt::CallFrame frame("STAMPVERSION");
    // The version table's file name comes from updateState().cFicheroVersion, so the update state
    // must hold the edition's file name before this step runs.
    const std::string table = std::string(cRoot) + "\\emp\\" + updateState().cFicheroVersion;
    const StepTable version = StepTable::open(table, "Version", {.lShared = true});
    if (!version.opened()) return;
    // The stamp goes on whichever row goTop lands on; the other rows are not touched.
    version.goTop();
    if (!version.lockRow()) return;
    const std::chrono::year_month_day dFecha = releaseInstalled().dFecha;
    // The chrono date is split into year, month and day for rt::dayNumber, whose result
    // rt::Value::date turns into the FECHA value.
    const FieldSetting stamp[] = {
        {"FECHA", rt::Value::date(
                      rt::dayNumber(int(dFecha.year()), unsigned(dFecha.month()), unsigned(dFecha.day())))},
        {"RELEASE", rt::Value::string(releaseInstalled().cRelease)}};
    version.setPresent(stamp);
    // Releases the record lock that lockRow took, once both fields have been written.
    version.area().unlockAll();
}

void eraseColumnasTemplate(std::string_view cRoot) {
    os::deleteFile(std::string(cRoot) + "\\tmp\\columnas.dbf");
    os::deleteFile(std::string(cRoot) + "\\tmp\\columnas.cdx");
}

void eraseVenciTemplate(std::string_view cRoot) {
    os::deleteFile(std::string(cRoot) + "\\tmp\\venci.dbf");
}

void registerOwnSteps() {
    registerStep<Step::CopyBabeltra>(copyBabeltra);
    registerStep<Step::StampVersion>(stampVersion);
    registerStep<Step::EraseColumnasTemplate>(eraseColumnasTemplate);
    registerStep<Step::EraseVenciTemplate>(eraseVenciTemplate);
}

}  // namespace kx::app

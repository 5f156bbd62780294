#include "app/own_steps.h"

#include <string>

#include "app/release.h"
#include "app/step_helpers.h"
#include "app/update_plan.h"
#include "app/update_state.h"
#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "platform/rt/dates.h"
#include "platform/rt/frames.h"
#include "platform/rt/registry.h"
#include "tables/locks.h"
#include "tables/table_open.h"

namespace kx::app {

void copyBabeltra(std::string_view cRoot, std::string_view cFolder) {
    replaceTableByCopy(std::string(cRoot) + "\\emp\\babeltra.dbf", std::string(cFolder) + "babeltra.dbf");
}

void stampVersion(std::string_view cRoot) {
    rt::CallFrame frame("STAMPVERSION");
    const std::string table = std::string(cRoot) + "\\emp\\" + updateState().cFicheroVersion;
    if (!tables::LNETUSE(table, {.nSeconds = 3, .cAlias = "Version"})) return;
    db::WorkArea& version = *db::workspace().currentArea();
    version.goTop();
    if (tables::LNETRECLOCK()) {
        const std::chrono::year_month_day dFecha = releaseInstalled().dFecha;
        db::fieldPut(db::fieldPos("FECHA"),
                     rt::Value::date(rt::dayNumber(int(dFecha.year()), unsigned(dFecha.month()),
                                                   unsigned(dFecha.day()))));
        db::fieldPut(db::fieldPos("RELEASE"), rt::Value::string(releaseInstalled().cRelease));
        version.unlockAll();
    }
    db::workspace().closeCurrent();
}

void eraseColumnasTemplate(std::string_view cRoot) {
    os::deleteFile(std::string(cRoot) + "\\tmp\\columnas.dbf");
    os::deleteFile(std::string(cRoot) + "\\tmp\\columnas.cdx");
}

void eraseVenciTemplate(std::string_view cRoot) {
    os::deleteFile(std::string(cRoot) + "\\tmp\\venci.dbf");
}

void registerOwnSteps() {
    using rt::Args;
    using rt::Value;
    rt::registerFunction(stepName(Step::CopyBabeltra), [](Args args) {
        copyBabeltra(rt::argument(args, 0).text(), rt::argument(args, 1).text());
        return Value();
    });
    const auto byRoot = [](void (*step)(std::string_view)) {
        return [step](Args args) {
            step(rt::argument(args, 0).text());
            return Value();
        };
    };
    rt::registerFunction(stepName(Step::StampVersion), byRoot(stampVersion));
    rt::registerFunction(stepName(Step::EraseColumnasTemplate), byRoot(eraseColumnasTemplate));
    rt::registerFunction(stepName(Step::EraseVenciTemplate), byRoot(eraseVenciTemplate));
}

}  // namespace kx::app

/*
 * LNETUSE opens once through _DBUSEAREA, which counts a pending network error as failure; on
 * success it may select an order of the production index, on failure it reports the recorded
 * failure code and clears it. The default driver name lives in one file-level string that
 * XDBSETDRIVER can switch.
 */
#include "tables/table_open.h"

#include "platform/db/engine.h"
#include "platform/os/file_functions.h"
#include "tables/foundation_calls.h"
#include "tables/open_messages.h"
#include "tables/waits.h"

namespace kx::tables {
namespace {

std::string driverName = "ADS";

}  // namespace

std::string withoutExtension(std::string_view cFile) {
    std::size_t slash = cFile.find_last_of("\\/:");
    std::size_t dot = cFile.rfind('.');
    // A dot before the last separator belongs to a folder: "c:\kx.v\Usuarios" stays whole.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        cFile = cFile.substr(0, dot);
    return std::string(cFile);
}

bool _DBUSEAREA(bool lNewArea, std::string_view, std::string_view cFile, std::string_view cAlias,
                bool lShared, bool lReadOnly) {
    return db::useArea(lNewArea, cFile, cAlias, lShared, lReadOnly) && !db::netErr();
}

bool LNETUSE(std::string_view cFile, const NetUseOptions& options) {
    if (options.nSeconds < 0) return false;
    if (_DBUSEAREA(options.lNewArea, defaultDriver().substr(0, 3), cFile, options.cAlias, !options.lExclusive,
                   options.lReadOnly)) {
        db::WorkArea* area = db::workspace().currentArea();
        // The order is set only when the index file exists and nOrder lies in 0..orderCount;
        // nOrder 3 on a two-tag index leaves the order alone.
        if (area && os::fileExists(withoutExtension(cFile) + std::string(kIndexExtension)) &&
            options.nOrder >= 0 && std::size_t(options.nOrder) <= area->orderCount()) {
            area->setOrder(std::size_t(options.nOrder));
        }
        return true;
    }
    // SEGUNDOS(1) runs only when the message call answers false; clearing the code keeps it from
    // being reported again on the next open.
    if (!tellTableOpenFailure(openFailureCode().value_or(0), cFile)) SEGUNDOS(1);
    clearOpenFailureCode();
    return false;
}

std::string XDBSETDRIVER(bool lGiven) {
    if (lGiven) driverName = "SIX";
    return "DBFCDX";
}

std::string defaultDriver() {
    return driverName;
}

void CHECKMDX(std::string_view cFile) {
    // The driver's indexes are compound (".cdx"), never single-key files, so the mark matters.
    if (os::fileExists(withoutExtension(cFile) + std::string(kIndexExtension))) return;
    try {
        db::clearProductionIndexFlag(cFile);
    } catch (const db::EngineError&) {
        // A table that cannot be opened exclusively keeps its mark; opening it will say why.
    }
}

}  // namespace kx::tables

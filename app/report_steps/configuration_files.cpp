// The users' stored configuration files of the emp folder (CNF*.*), erased when the report definitions
// change so that no user keeps a configuration of a report that is no longer laid out that way.

#include <string>

#include "app/report_steps/report_steps.h"
#include "app/update_state.h"
#include "platform/os/file_functions.h"
#include "platform/os/file_listing.h"

namespace kx::app {

bool BORRARCONFIGURACION(std::string_view cRoot) {
    const std::string folder = std::string(cRoot) + "\\emp\\";
    const auto entries = os::listFiles(folder + "CNF*.*");
    if (!entries) return true;
    for (const os::FileEntry& entry : *entries) {
        // A file another process holds cannot be erased and stays as it is.
        if (!entry.folder) os::deleteFile(folder + entry.name);
    }
    return true;
}

bool BORRARCONFIGURACION347() {
    return BORRARCONFIGURACION(updateState().cPathRaiz);
}

}  // namespace kx::app

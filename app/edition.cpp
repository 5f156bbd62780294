/*
 * Tells the installed edition from which version table the emp folder holds. setEdition keeps the
 * state's three edition flags in step with that answer. The probe is passed in as a function, so
 * the choice can be tested without a disk.
 */
#include "app/edition.h"

#include <string>

#include "platform/os/file_functions.h"

namespace kx::app {

InstalledEdition detectEdition(const std::function<bool(std::string_view fileName)>& empHolds) {
    if (empHolds("VersionZ.Dbf")) return {Edition::Zenda, versionTableOf(Edition::Zenda)};
    if (empHolds("VersionM.Dbf")) return {Edition::Mirtal, versionTableOf(Edition::Mirtal)};
    return {Edition::Lumina, versionTableOf(Edition::Lumina)};
}

InstalledEdition detectEdition(std::string_view cEmp) {
    return detectEdition([cEmp](std::string_view fileName) {
        return os::fileExists(std::string(cEmp) + std::string(fileName));
    });
}

std::string_view versionTableOf(Edition edition) {
    switch (edition) {
        case Edition::Zenda:
            return "VersionZ.dbf";
        case Edition::Mirtal:
            return "VersionM.dbf";
        case Edition::Lumina:
            break;
    }
    // Lumina, and any value outside the enum, reach this answer.
    return "VersionL.dbf";
}

void setEdition(UpdateState& state, Edition edition) {
    state.lEdZenda = edition == Edition::Zenda;
    state.lEdMirtal = edition == Edition::Mirtal;
    state.lEdLumina = edition == Edition::Lumina;
}

}  // namespace kx::app

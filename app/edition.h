#pragma once
// Which edition is installed, told by which version table the emp folder holds.

#include <functional>
#include <string_view>

#include "app/update_state.h"

namespace kx::app {

enum class Edition { Zenda, Mirtal, Lumina };

struct InstalledEdition {
    Edition edition;
    std::string_view cFicheroVersion;  // the version table's file name as the updater opens it
};

// `empHolds` answers whether the emp folder holds a file of that name (the file system ignores case).
// VersionZ wins over VersionM; without either the smallest edition is assumed, its table untested.
InstalledEdition detectEdition(const std::function<bool(std::string_view fileName)>& empHolds);
// The same over the emp folder on disk; `cEmp` ends in a backslash.
InstalledEdition detectEdition(std::string_view cEmp);

// The version table's file name of an edition ("VersionZ.dbf", "VersionM.dbf", "VersionL.dbf").
std::string_view versionTableOf(Edition edition);

// Sets exactly one of the three edition flags.
void setEdition(UpdateState& state, Edition edition);

}  // namespace kx::app

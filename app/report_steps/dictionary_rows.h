#pragma once
// The shape every dictionary step shares: open one table of the report folder exclusively, add the rows whose
// key finds nothing, change in place the rows whose key finds one, rebuild the indexes, close.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/step_table.h"

namespace kx::app {

// cPathRaiz + "\" + cRelative: a file of the installation.
std::string rootFile(std::string_view cRelative);

// Opens root cRelative exclusively as cAlias (1 second), applies changes, rebuilds the indexes and closes it;
// nothing happens when it does not open.
void changeStepTable(std::string_view cRelative, std::string_view cAlias,
                     const std::function<void(const StepTable&)>& changes);

// Appends row unless a live row matches key.
void addWhenMissing(const StepTable& table, std::span<const FieldSetting> key,
                    std::span<const FieldSetting> row);
// Writes values into the first live row matching key, when there is one.
void changeWhenFound(const StepTable& table, std::span<const FieldSetting> key,
                     std::span<const FieldSetting> values);

}  // namespace kx::app

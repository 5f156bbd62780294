#pragma once
// Registers every report-definition step under its name in the run time's function registry, where the
// driver calls it.

namespace kx::app {

void registerReportSteps();

}  // namespace kx::app

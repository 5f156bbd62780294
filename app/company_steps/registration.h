#pragma once
// Puts the company and global-table migration steps in the run-time registry under their names, so the
// update driver (and a host) calls them by name.

namespace kx::app {

void registerCompanySteps();

}  // namespace kx::app

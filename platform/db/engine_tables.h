#pragma once
// The work areas as expressions see them (expr::Tables): the current area, or the area whose index key is
// being evaluated on another record.

namespace kx::db {

class Workspace;

// Installs the tables of the workspace for compiled expressions and lets its areas evaluate keys.
void installEngineTables(Workspace& workspace);

}  // namespace kx::db

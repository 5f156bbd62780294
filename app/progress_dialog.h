#pragma once
// The progress dialog "DLGINS": the banner, the total meter (120) and the partial meter (121), bound to the
// update state's numbers. It runs its start action after the first paint and refuses every close request
// until the update has finished.

#include <functional>

namespace kx::app {

// Builds the dialog into the update state (oDlgIns, oMtrTotal, oMtrParcial), runs it modally and centred with
// `bStart` as its start action, and forgets dialog and meters when it has closed.
void runProgressDialog(std::function<void()> bStart);

// Ends the dialog (the update has set lTerminado, so it closes).
void endProgressDialog();

}  // namespace kx::app

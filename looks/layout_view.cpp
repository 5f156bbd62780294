/*
 * Opens the chosen layout tables as one view under the given folder and remembers the work area
 * that was current before, so the destructor can restore the view and select that area again.
 */
#include "looks/layout_view.h"

#include "platform/db/engine.h"
#include "tables/views.h"

namespace kx::looks {

LayoutView::LayoutView(const LayoutFiles& files, Tables which)
    : previousArea_(db::workspace().currentNumber()) {
    // The argument true is passed to tables::VIEWBEGIN. For Both, the windows table and the lists
    // table are both added, in that order.
    tables::VIEWBEGIN(true);
    if (which != Tables::Lists)
        tables::VIEWADD(files.cWindows, &windows_, {files.cWindows}, {.cPath = files.cFolder});
    if (which != Tables::Windows)
        tables::VIEWADD(files.cLists, &lists_, {files.cLists}, {.cPath = files.cFolder});
    // Zero means no view opened. opened() then answers false and the destructor skips the restore.
    nView_ = tables::NOPENVIEW();
}

LayoutView::~LayoutView() {
    if (nView_) tables::RESTOREVIEW(nView_);
    db::workspace().select(previousArea_);
}

}  // namespace kx::looks

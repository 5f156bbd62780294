/*
 * Opens several tables together as one view and undoes it later. The constructor records the
 * current work area, adds each member between VIEWBEGIN and NOPENVIEW, and close restores the view
 * and reselects that area.
 */
#include "users/table_view.h"

#include "platform/db/engine.h"
#include "tables/views.h"

namespace kx::users {

TableView::TableView(const std::vector<ViewMember>& aMembers, bool lQuiet)
    : previousArea_(db::workspace().currentNumber()), aliases_(aMembers.size()) {
    tables::VIEWBEGIN(lQuiet);
    for (std::size_t i = 0; i < aMembers.size(); ++i) {
        const ViewMember& member = aMembers[i];
        if (member.cTempOf) {
            tables::VIEWADDTEMP(member.cFile, &aliases_[i], *member.cTempOf);
            continue;
        }
        tables::VIEWADD(member.cFile, &aliases_[i], {},
                        {.cMode = member.lExclusive ? "EXCLUSIVE" : "", .cPath = member.cFolder});
    }
    nView_ = tables::NOPENVIEW();
    // When the view fails to open, the previous work area is still reselected.
    if (!nView_) close();
}

TableView::~TableView() {
    close();
}

void TableView::close() {
    // A second close, such as the destructor's after an explicit one, skips RESTOREVIEW but
    // selects previousArea_ again.
    if (nView_) tables::RESTOREVIEW(nView_);
    nView_ = 0;
    db::workspace().select(previousArea_);
}

}  // namespace kx::users

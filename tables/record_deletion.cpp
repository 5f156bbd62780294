/*
 * Deletes the current row after the user confirms. The confirmation dialog runs first. The
 * deletion and the move to another row then run in the browse's alias, or in the current area
 * without one. A browse whose row was really deleted is then refreshed. The scope is copied from
 * the browse before anything runs and bounds where the row pointer may land.
 */
#include "tables/record_deletion.h"

#include "platform/db/engine.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/operators.h"
#include "tables/dialog_ids.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"

namespace kx::tables {
namespace {

constexpr int kDeleteHelpTopic = 999100000;

// Bounds of a scoped browse, compared against field cField of whichever area is current when they
// are asked.
struct Scope {
    std::string cAlias;  // empty: the current area
    std::string cField;
    rt::Value uValue1;
    rt::Value uValue2;
    bool scoped = false;

    rt::Value key() const { return db::fieldGet(db::fieldPos(cField)); }
    bool aboveUpperBound() const {
        // Without an upper value only the lower bound limits the scope.
        return scoped && !uValue2.isNil() && rt::greater(key(), uValue2).asLogical();
    }
    bool belowLowerBound() const { return scoped && rt::less(key(), uValue1).asLogical(); }
};

Scope scopeOf(ScopedBrowse* oBrw) {
    Scope scope;
    if (!oBrw) return scope;
    scope.cAlias = oBrw->cAlias();
    scope.cField = oBrw->cField();
    scope.uValue1 = oBrw->uValue1();
    scope.uValue2 = oBrw->uValue2();
    // Scoped only with both a field name and a lower value; an empty field name leaves it unscoped
    // whatever the values.
    scope.scoped = !scope.cField.empty() && !scope.uValue1.isNil();
    return scope;
}

bool askDeleteRecord() {
    auto dialog =
        kit::TDialog::New(touchScreen() ? kDeleteTouchDialog : kDeleteDialog, nullptr, dialogFont());
    dialog->nHelpId = kDeleteHelpTopic;
    for (int nId : {100, 101, 103})
        std::make_shared<kit::TSay>()->ReDefine(nId, nullptr, dialog.get(), "", kDarkBlue);
    std::make_shared<kit::TSay>()->ReDefine(102, nullptr, dialog.get(), "", kDarkRed);
    std::make_shared<kit::TBitmap>()->ReDefine(600, "BMP_BOMBA", "", dialog.get());
    return kit::RunAcceptOrRefuse(*dialog, 552, 553);
}

// A shared table refuses a deletion without the row's lock: take it for the deletion when the caller
// holds none, and let it go again afterwards. At the end of the table there is no row to delete.
bool deleteCurrentRow(db::WorkArea& area) {
    if (area.eof()) return false;
    std::uint32_t recno = area.recno();
    // The lock is taken here only when the table is shared and the row is not already locked, so a
    // lock the caller held stays held afterwards.
    bool lockedHere = !area.table().exclusive() && !area.table().recordLocked(recno);
    // LNETRECLOCK with its default second, which tells the user when it fails.
    if (lockedHere && !LNETRECLOCK()) return false;
    bool deleted = db::guarded("DELETE", area.alias(), [&] { area.deleteRecord(); });
    // Released whether or not the deletion succeeded.
    if (lockedHere) area.unlockRecord(recno);
    return deleted;
}

// Tries the next row first; past the end or above the scope it goes back one; before the start or
// below the scope it seeks the scope's lower value, or goes to the top when unscoped.
void stepOffDeletedRow(db::WorkArea& area, const Scope& scope) {
    area.skip(1);
    if (!area.eof() && !scope.aboveUpperBound()) return;
    area.skip(-1);
    if (!area.bof() && !scope.belowLowerBound()) return;
    if (scope.scoped) {
        db::seek(scope.uValue1);
    } else {
        area.goTop();
    }
}

}  // namespace

bool LDELRECORD(ScopedBrowse* oBrw, bool lDelete) {
    Scope scope = scopeOf(oBrw);
    bool lConfirmed = askDeleteRecord();
    // Without lDelete only the question is asked; a refusal returns false and deletes nothing.
    if (!lConfirmed || !lDelete) return lConfirmed;
    bool deleted = false;
    auto deleteAndStepOff = [&] {
        db::WorkArea* area = db::usedArea("DELETE");
        if (area && deleteCurrentRow(*area)) {
            deleted = true;
            stepOffDeletedRow(*area, scope);
        }
        // The empty value is only the lambda's result, as evaluateInArea takes a function that
        // gives a value.
        return rt::Value();
    };
    if (scope.cAlias.empty()) {
        deleteAndStepOff();
    } else {
        // With an alias, the deletion and the move run inside that alias's area.
        db::evaluateInArea(rt::Value::string(scope.cAlias), deleteAndStepOff);
    }
    // The browse is refreshed only when a row was really deleted.
    if (deleted && oBrw) {
        oBrw->BugUp();
        oBrw->Refresh();
    }
    // The confirmation is returned, not whether the deletion succeeded.
    return lConfirmed;
}

}  // namespace kx::tables

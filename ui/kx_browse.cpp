// The grid's moves, keys and mouse, and the edit of one cell from Enter or a double click.

#include "ui/kx_browse.h"

#include <utility>

#include "foundation/messages.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/browse_sources.h"

namespace kx::ui {

// A table browse reads and writes in its own alias's work area; an array browse needs no area.
void TKXBrowse::inArea(const std::function<void()>& work) {
    if (IsTableBrowse())
        kit::table_rows::InArea(cAlias, work);
    else
        work();
}

void TKXBrowse::GoRight() {
    // The change action follows a move right only in cell mode.
    TCBrowse::GoRight();
    if (lCellBrw && bChange) bChange();
}

void TKXBrowse::GoLeft() {
    if (!lCellBrw) {
        TCBrowse::GoLeft();
        return;
    }
    // The cell left of the first unfrozen one is not reached from there: the frozen columns stay behind.
    if (nCell - 1 != nFreeze && nCell > 1) {
        --nCell;
        // The first visible column steps back only while it lies past the frozen ones and after
        // the new cell.
        if (nColPos > nFreeze + 1 && nColPos > nCell) --nColPos;
        if (oHScroll) oHScroll->GoUp();
        HiliteCell(nCell);
        DrawSelect();
    }
    // The change action runs even when the cell did not move.
    if (bChange) bChange();
}

unsigned TKXBrowse::GetDlgCode(unsigned nKey) {
    // Enter edits the cell; it never reaches the dialog's default button.
    return TCBrowse::GetDlgCode(nKey) | (nKey == kit::VK_RETURN ? kit::DLGC_WANTALLKEYS : 0u);
}

bool TKXBrowse::mayEdit(int nCol) {
    // Columns count from 1; any column outside 1..ColumnCount cannot be edited.
    if (nCol < 1 || nCol > ColumnCount()) return false;
    kit::TColumn& col = *aColumns[static_cast<std::size_t>(nCol - 1)];
    // A browse with its own double-click action edits no cell, by Enter either.
    return col.lEdit && !bLDblClick && (!col.bWhen || col.bWhen());
}

kit::LResult TKXBrowse::KeyDown(unsigned nKey, unsigned nFlags) {
    if (nKey != kit::VK_RETURN) return TCBrowse::KeyDown(nKey, nFlags);
    // Enter is always answered here, so the base never sees it, even when no edit starts.
    if (lCellBrw && mayEdit(nCell)) editCell(nCell, Trigger::Enter);
    return 0;
}

kit::LResult TKXBrowse::KeyChar(unsigned nKey, unsigned nFlags) {
    // The user's key action sees every key except Enter.
    if (bKeyChar && nKey != kit::VK_RETURN) bKeyChar(nKey, nFlags);
    // The kit's handling (incremental seek) follows whatever the action answered.
    kit::KeyAction keep = std::exchange(bKeyChar, nullptr);
    kit::LResult result = TCBrowse::KeyChar(nKey, nFlags);
    if (!bKeyChar) bKeyChar = std::move(keep);
    return result;
}

kit::LResult TKXBrowse::LDblClick(int nRow, int nCol, unsigned nFlags) {
    // Row 0 is the header, where a double click sorts by the clicked column.
    int row = nWRow(nRow);
    if (row == 0) {
        SetOrder(nAtCol(nCol));
        return 0;
    }
    int col = nAtCol(nCol);
    if (row == nRowPos && mayEdit(col)) {
        editCell(col, Trigger::DoubleClick);
    } else if (row > 0 && bLDblClick) {
        bLDblClick(nRow, nCol, nFlags);
    }
    return 0;
}

kit::LResult TKXBrowse::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // The change action runs once, after the redraw, and only when the row or the cell changed.
    int oldRow = nRowPos;
    int oldCell = nCell;
    std::int64_t oldAt = nAt;
    // The change action is held out while the base handles the click, then restored unless
    // replaced.
    kit::Action keep = std::exchange(bChange, nullptr);
    kit::LResult result = TCBrowse::LButtonDown(nRow, nCol, nKeyFlags);
    if (!bChange) bChange = std::move(keep);
    // Runs only if the visible row, the record position or the cell changed.
    if ((nRowPos != oldRow || nAt != oldAt || nCell != oldCell) && bChange) bChange();
    return result;
}

void TKXBrowse::editCell(int nCol, Trigger eTrigger) {
    kit::TColumn& col = *aColumns[static_cast<std::size_t>(nCol - 1)];
    // The pre-edit action runs before the value and picture are read.
    if (col.bPrevEdit) col.bPrevEdit();
    rt::Value value;
    std::string picture = col.cPicture;
    inArea([&] {
        value = col.Value();
        if (col.bPicture) picture = col.bPicture();
    });
    // A cancelled editor writes nothing and leaves the cursor where it is.
    if (!lEditCol(nCol, value, picture, col.bValid, nEClrFore, nEClrBack, col.cMsg, col.cError)) return;
    bool written = writeCell(col, value);
    bool table = IsTableBrowse();
    // A table gets the post-edit action and the move after any accepted write; an array only after
    // Enter. A double click on an array therefore writes without moving.
    if (written && (table || eTrigger == Trigger::Enter)) {
        if (col.bPostEdit) col.bPostEdit();
        moveAfterEdit(col.nEditMove);
    } else if (!written && eTrigger == Trigger::Enter) {
        // A refused lock, which happens only on a table, still moves after Enter but skips the
        // post-edit action.
        moveAfterEdit(col.nEditMove);
    }
    DrawSelect();
}

bool TKXBrowse::writeCell(kit::TColumn& oCol, const rt::Value& uValue) {
    // An array write goes straight through the data action and cannot fail.
    if (!IsTableBrowse()) {
        kit::WriteBound(oCol.bData, uValue);
        return true;
    }
    bool written = false;
    kit::table_rows::InArea(cAlias, [&] {
        db::WorkArea* area = db::workspace().currentArea();
        // No area or end of file leaves written false, so the in-use message follows.
        if (!area || area->eof()) return;
        std::uint32_t recno = area->recno();
        // Only a lock this edit took is let go again.
        bool heldBefore = area->table().exclusive() || area->table().recordLocked(recno);
        if (!heldBefore && !db::lockRecord(*area)) return;
        kit::WriteBound(oCol.bData, uValue);
        if (!heldBefore) area->unlockRecord(recno);
        written = true;
    });
    if (!written) foundation::MSGSTOP(rt::Value::string("Registro en uso"), "Reintente");
    return written;
}

void TKXBrowse::moveAfterEdit(int nEditMove) {
    switch (nEditMove) {
        // Moves 1 to 4 go right, down, left and up; any other value stays on the cell.
        case 1:
            GoRight();
            break;
        case 2:
            GoDown();
            break;
        case 3:
            GoLeft();
            break;
        case 4:
            GoUp();
            break;
        default:
            break;
    }
}

}  // namespace kx::ui

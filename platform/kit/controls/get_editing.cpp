// The get's selection, clipboard and mouse: kept apart from its typing and pictures.
#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/rt/picture.h"

namespace kx::kit {
namespace {

// One hook serves every get, held in a function-local static; SetEditMenuHook replaces it, and
// until a hook is set it is empty, so RButtonDown does nothing when there is also no bRClicked.
EditMenuHook& editMenuHook() {
    static EditMenuHook hook;
    return hook;
}

}  // namespace

void SetEditMenuHook(EditMenuHook bHook) {
    editMenuHook() = std::move(bHook);
}

// Refresh reloads the buffer from the bound variable after the write, so the get shows the value
// as it is stored, not the raw value passed in.
void TGet::VarPut(rt::Value value) {
    WriteBound(bSetGet, std::move(value));
    Refresh();
}

// The anchor may lie after the caret (after Shift+Left, for instance), so the ends are ordered:
// anchor 5 and caret 2 give {2, 5}.
std::pair<int, int> TGet::GetSel() const {
    return {std::min(nAnchor, nPos), std::max(nAnchor, nPos)};
}

// Both ends are clamped to the buffer, so substr never starts past the end, even when the caret or
// anchor lies beyond the text.
std::string TGet::GetSelText() const {
    auto [start, end] = GetSel();
    auto size = static_cast<int>(cBuffer.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    return cBuffer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void TGet::SetSel(int nStart, int nEnd) {
    auto size = static_cast<int>(cBuffer.size());
    nAnchor = std::clamp(nStart, 0, size);
    nPos = std::clamp(nEnd, 0, size);
    TControl::Refresh();
}

void TGet::SelectAll() {
    SetSel(0, static_cast<int>(cBuffer.size()));
}

// The position is 1-based: SetPos(1) puts the caret before the first character, and a position
// past the text puts it at the end.
void TGet::SetPos(int nNewPos) {
    int at = std::clamp(nNewPos - 1, 0, static_cast<int>(cBuffer.size()));
    SetSel(at, at);
}

// With lExtend the anchor stays where the selection began, so the selection grows or shrinks from
// there. There is no clamping and no repaint; callers do both.
void TGet::moveCaret(int nNewPos, bool lExtend) {
    nPos = nNewPos;
    if (!lExtend) nAnchor = nPos;
}

// With a picture, only template slots are blanked and literals stay, so "12/34" with all selected
// becomes "  /  " and the length never changes. Without a picture, the text is erased.
bool TGet::deleteSelection() {
    auto [start, end] = GetSel();
    end = std::min(end, static_cast<int>(cBuffer.size()));
    if (start >= end) return false;
    const std::string_view tpl = rt::parsePicture(cPicture).mask;
    auto from = static_cast<std::size_t>(start);
    auto count = static_cast<std::size_t>(end - start);
    if (!tpl.empty()) {
        // The mask may be shorter than the buffer; characters past its end are left untouched.
        for (std::size_t i = from; i < from + count && i < tpl.size(); ++i)
            if (rt::isPictureSlot(tpl[i])) cBuffer[i] = ' ';
    } else {
        bool fixedWidth = maxLength() != 0;  // measured before the buffer shrinks
        cBuffer.erase(from, count);
        if (fixedWidth) cBuffer.append(count, ' ');
    }
    // Both ends collapse to where the selection began, so the caret sits where the text was
    // removed.
    nPos = nAnchor = start;
    lChanged = true;
    TControl::Refresh();
    return true;
}

void TGet::Copy() {
    std::string selected = GetSelText();
    // A password is never copied, and an empty selection leaves the clipboard as it was.
    if (lPassword() || selected.empty()) return;
    CurrentBackend().SetClipboardText(selected);
}

void TGet::Cut() {
    // A password or read-only get does nothing here, not even the copy.
    if (lPassword() || lReadOnly()) return;
    Copy();
    deleteSelection();
}

void TGet::Paste() {
    if (lReadOnly()) return;
    std::string text = CurrentBackend().GetClipboardText();
    // One line: a get takes what comes before the first line end.
    if (!(nStyle & ES_MULTILINE)) text = text.substr(0, text.find_first_of("\r\n"));
    // The pasted text replaces the selection and is typed in insert mode, one character at a time.
    // Control characters are dropped; a multi-line get keeps CR and LF.
    deleteSelection();
    for (unsigned char c : text)
        if (c >= 32 || ((nStyle & ES_MULTILINE) && (c == '\r' || c == '\n'))) insertChar(c, true);
}

// The prefix widths are measured one character at a time, and the index whose character's midpoint
// lies right of the point is returned. For example, with prefix widths 0, 8 and 16 and x = 5,
// character 1's midpoint is 12, so the result is 1. A password is measured as asterisks, as it is
// drawn.
int TGet::charAt(int nCol) const {
    auto font = Font();
    std::string shown = lPassword() ? std::string(cBuffer.size(), '*') : cBuffer;
    int x = nCol - textStart(*font, textArea());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        int left = font->TextExtent(shown.substr(0, i)).cx;
        int right = font->TextExtent(shown.substr(0, i + 1)).cx;
        if (x < (left + right) / 2) return static_cast<int>(i);
    }
    return static_cast<int>(shown.size());
}

LResult TGet::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (lSpinner && !lDrag && spinnerArea().contains({nCol, nRow})) {
        // A click in the upper half of the arrows steps up by one and a click in the lower half
        // steps down. It returns at once, without the base click handling.
        spin(nRow < spinnerArea().top + spinnerArea().height() / 2 ? 1 : -1);
        return 0;
    }
    // The caret follows a click only when the get already has the focus; Shift extends the
    // selection.
    if (!lDrag && HasFocus()) {
        moveCaret(charAt(nCol), (nKeyFlags & MK_SHIFT) != 0);
        TControl::Refresh();
    }
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TGet::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // Dragging with the left button held extends the selection from the anchor.
    if (!lDrag && HasFocus() && (nKeyFlags & MK_LBUTTON)) {
        moveCaret(charAt(nCol), true);
        TControl::Refresh();
    }
    return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

LResult TGet::RButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // A bRClicked action takes the place of the edit menu; either way the click is reported as
    // handled.
    if (bRClicked) {
        bRClicked(nRow, nCol, nKeyFlags);
        return 0;
    }
    if (editMenuHook()) editMenuHook()(*this, nRow, nCol);
    return 0;
}

// The selection is drawn only on a focused single-line get with a non-empty selection.
void TGet::drawSelection(Canvas& canvas, const Rect& area) {
    auto [start, end] = GetSel();
    end = std::min(end, static_cast<int>(cBuffer.size()));
    if (!HasFocus() || start >= end || (nStyle & ES_MULTILINE)) return;
    std::string shown = lPassword() ? std::string(cBuffer.size(), '*') : cBuffer;
    int height = canvas.Font()->Metrics().tmHeight;
    int y = area.top + (area.height() - height) / 2;
    int origin = textStart(*canvas.Font(), area);
    int left = origin + canvas.GetTextExtent(shown.substr(0, static_cast<std::size_t>(start))).cx;
    int right = origin + canvas.GetTextExtent(shown.substr(0, static_cast<std::size_t>(end))).cx;
    Rect selected{y, left, y + height, right};
    canvas.Save();
    canvas.FillRect(selected, GetSysColor(COLOR_HIGHLIGHT));
    // The whole text is drawn again in the highlight colour but clipped to the selection, so the
    // glyphs line up exactly with the normal text beneath. Save and Restore undo both the clip and
    // the colour.
    canvas.IntersectClip(selected);
    canvas.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    canvas.TextOut(origin, y, shown);
    canvas.Restore();
}

}  // namespace kx::kit

/*
 * Edits a value bound through bSetGet as text in cBuffer, with nPos as the caret and nAnchor as
 * the other end of the selection. loadBuffer turns the bound value into text, padded to and shaped
 * by the picture's template. Typing and deleting change only cBuffer and set lChanged; LostFocus
 * then writes the text back through Value and Assign, converted to the bound value's type. bWhen
 * and bValid guard entering and leaving by posting private messages that move the focus on or back
 * once the focus change is over. TMultiGet reuses this, with Enter inserting line breaks, line
 * scrolling and wrapped drawing.
 */
#include "platform/kit/controls/get.h"

#include <algorithm>

#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/font.h"
#include "platform/kit/input.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/picture.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// Private message: give the focus back to a get whose valid action refused to let it go.
constexpr unsigned kKeepFocus = WM_USER + 0x3F01;
// Private message: pass the focus on from a get whose when action says it cannot be edited now.
constexpr unsigned kPassFocus = WM_USER + 0x3F02;
// The control characters an edit receives for Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X.
constexpr unsigned kCtrlA = 1;
constexpr unsigned kCtrlC = 3;
constexpr unsigned kCtrlV = 22;
constexpr unsigned kCtrlX = 24;

unsigned char upperByte(unsigned char c) {
    return rt::upperChar(c);
}

bool isLetter(unsigned char c) {
    return rt::isLetter(c);
}

// A bound value as the edit shows it.
std::string textOf(const rt::Value& value, const std::string& picture) {
    // The bound value's type picks the form: numbers and dates go through the picture when there
    // is one, logicals show as T or F, and any other type shows as empty text.
    switch (value.type()) {
        case rt::Type::String:
            return value.string();
        case rt::Type::Number:
            return picture.empty() ? rt::str(value) : rt::transform(value, picture);
        case rt::Type::Date:
            return picture.empty() ? rt::dtoc(value.dayNumber()) : rt::transform(value, picture);
        case rt::Type::Logical:
            return value.asLogical() ? "T" : "F";
        default:
            return "";
    }
}

// The template part of an xBase picture ("@! 999" -> "999") and whether it asks for capitals.
std::string pictureTemplate(const std::string& picture, bool& capitals) {
    const rt::Picture parsed = rt::parsePicture(picture);
    // Any '!' function in the picture makes every typed letter a capital.
    capitals = parsed.has('!');
    return std::string(parsed.mask);
}

// The character typed into a template slot, or 0 when the slot refuses it.
unsigned char fitSlot(char slot, unsigned char c) {
    switch (slot) {
        case '9':
            // Number slots take digits, '-' and '.'; '#' slots take a space and '+' as well.
            return std::isdigit(c) || c == '-' || c == '.' ? c : 0;
        case '#':
            return std::isdigit(c) || c == ' ' || c == '-' || c == '+' || c == '.' ? c : 0;
        case 'A':
            return isLetter(c) ? c : 0;
        case 'N':
            return isLetter(c) || std::isdigit(c) ? c : 0;
        case '!':
            // Any character fits here, stored as a capital.
            return upperByte(c);
        case 'L':
        case 'Y':
            // Yes/no slots take only Y, N, T, F or S in either case, stored as capitals:
            // fitSlot('L', 'y') gives 'Y' and fitSlot('L', 'x') gives 0.
            return std::string("YyNnTtFfSs").find(static_cast<char>(c)) != std::string::npos ? upperByte(c)
                                                                                             : 0;
        default:
            // Template characters that are not slots accept anything.
            return c;
    }
}

}  // namespace

void DrawSunkenField(Canvas& canvas, const Rect& r, Colour fill) {
    // Fills the field, then draws an outer and an inner bevel in shadow and light colours so the
    // field looks sunken.
    canvas.FillRect(r, fill);
    canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF);
    canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DDKSHADOW),
                GetSysColor(COLOR_3DLIGHT));
}

TGet& TGet::New(int nRow, int nCol, rt::Value bNewSetGet, TWindow* oWnd, int nNewWidth, int nNewHeight,
                const std::string& cPict, Predicate bNewValid, std::optional<Colour> nClrFore,
                std::optional<Colour> nClrBack, std::shared_ptr<TFont> oNewFont, bool lDesign,
                std::shared_ptr<TCursor> oNewCursor, bool lPixel, const std::string& cNewMsg, bool lNewUpdate,
                Predicate bNewWhen, bool lCenter, bool lRight, KeyAction bChanged, bool lReadOnly,
                bool lPassword) {
    bSetGet = std::move(bNewSetGet);
    cPicture = cPict;
    bValid = std::move(bNewValid);
    bWhen = std::move(bNewWhen);
    bChange = std::move(bChanged);
    oFont = std::move(oNewFont);
    oCursor = std::move(oNewCursor);
    cMsg = cNewMsg;
    lUpdate = lNewUpdate;
    lDrag = lDesign;
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    nClrPane = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
    // Without lPixel, nRow and nCol count text cells and are turned into pixels with the get's own
    // font, else its parent's, else the default GUI font.
    if (!lPixel) {
        Point at = TextCellToPixels(nRow, nCol, *(oFont ? oFont : oWnd ? oWnd->Font() : DefaultGuiFont()));
        nRow = at.y;
        nCol = at.x;
    }
    // Centring wins when both lCenter and lRight are set.
    std::uint32_t align = lCenter ? ES_CENTER : lRight ? ES_RIGHT : ES_LEFT;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | align | (lReadOnly ? ES_READONLY : 0) |
                 (lPassword ? ES_PASSWORD : 0));
    loadBuffer();
    return *this;
}

TGet& TGet::ReDefine(int nCtlId, rt::Value bNewSetGet, TWindow* oWnd, int nNewHelpId,
                     const std::string& cPict, Predicate bNewValid, std::optional<Colour> nClrFore,
                     std::optional<Colour> nClrBack, std::shared_ptr<TFont> oNewFont,
                     std::shared_ptr<TCursor> oNewCursor, const std::string& cNewMsg, bool lNewUpdate,
                     Predicate bNewWhen, KeyAction bChanged) {
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    nHelpId = nNewHelpId;
    cPicture = cPict;
    bValid = std::move(bNewValid);
    oFont = std::move(oNewFont);
    oCursor = std::move(oNewCursor);
    cMsg = cNewMsg;
    lUpdate = lNewUpdate;
    bWhen = std::move(bNewWhen);
    bChange = std::move(bChanged);
    nClrText = nClrFore.value_or(GetSysColor(COLOR_WINDOWTEXT));
    nClrPane = nClrBack.value_or(GetSysColor(COLOR_WINDOW));
    loadBuffer();
    return *this;
}

void TGet::loadBuffer() {
    // Only a get bound through a block reloads its text; otherwise cBuffer keeps what it holds.
    if (bSetGet.isBlock()) cBuffer = textOf(ReadBound(bSetGet), cPicture);
    bool capitals;
    std::string tpl = pictureTemplate(cPicture, capitals);
    if (!tpl.empty()) {
        // With a template, the text is cut or padded with spaces to the template's length, and
        // each non-slot template character is copied into its place, so those literals always show
        // whatever the bound value was.
        cBuffer.resize(tpl.size(), ' ');
        for (std::size_t i = 0; i < tpl.size(); ++i)
            if (!rt::isPictureSlot(tpl[i])) cBuffer[i] = tpl[i];
    }
    // A reload puts the caret at the start and counts as no edit.
    nPos = 0;
    lChanged = false;
}

// 0 means no limit. Without a template, a single-line bound get is held to the length of the text
// it loaded; multi-line and unbound gets have no limit.
std::size_t TGet::maxLength() const {
    bool capitals;
    std::string tpl = pictureTemplate(cPicture, capitals);
    if (!tpl.empty()) return tpl.size();
    return bSetGet.isBlock() && !(nStyle & ES_MULTILINE) ? cBuffer.size() : 0;
}

void TGet::Refresh() {
    // Unlike the TControl::Refresh calls elsewhere, this reloads from the bound value, so edits
    // not yet assigned are lost.
    loadBuffer();
    TControl::Refresh();
}

void TGet::Assign() {
    WriteBound(bSetGet, Value());
}

// Converts the text to the bound value's current type.
rt::Value TGet::Value() const {
    rt::Value bound = ReadBound(bSetGet);
    switch (bound.type()) {
        case rt::Type::Number: {
            std::string digits;
            for (char c : cBuffer)
                if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') digits += c;
            return rt::val(digits);
        }
        case rt::Type::Date:
            return rt::Value::date(rt::ctod(cBuffer));
        case rt::Type::Logical:
            // True only when the first character is T, Y or S in either case; empty text is false.
            return rt::Value::logical(!cBuffer.empty() &&
                                      std::string("TtYySs").find(cBuffer[0]) != std::string::npos);
        default:
            // Strings come back with any padding spaces the buffer holds.
            return rt::Value::string(cBuffer);
    }
}

void TGet::SetText(const std::string& cText) {
    // Replaces the text without setting lChanged, so it is not written back on leaving unless it
    // is edited afterwards.
    cBuffer = cText;
    nPos = 0;
    TControl::Refresh();
}

LResult TGet::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // Arrives after LostFocus found bValid refusing, and takes the focus back.
    if (nMsg == kKeepFocus) {
        SetFocus();
        return 0;
    }
    if (nMsg == kPassFocus) {
        // Passes on only if the get still has the focus when the posted message arrives, by
        // sending a Tab key-down to the top-level window.
        if (HasFocus()) KeyInput(*TopLevel(), WM_KEYDOWN, VK_TAB);
        return 0;
    }
    return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

bool TGet::asksChange(unsigned nKey, unsigned nFlags) {
    // A read-only get refuses every change; otherwise bChange, when set, may veto the key.
    return !lReadOnly() && (!bChange || bChange(nKey, nFlags));
}

void TGet::insertChar(unsigned char c, bool lInsert) {
    bool capitals;
    std::string tpl = pictureTemplate(cPicture, capitals);
    // Capitals come from the '!' function or from the ES_UPPERCASE style.
    if (capitals) c = upperByte(c);
    if (nStyle & ES_UPPERCASE) c = upperByte(c);
    std::size_t limit = maxLength();
    auto pos = static_cast<std::size_t>(nPos);
    if (!tpl.empty()) {
        // Literal template characters are skipped, so typing lands in the next slot; past the last
        // slot the key is ignored.
        while (pos < tpl.size() && !rt::isPictureSlot(tpl[pos]))
            ++pos;
        if (pos >= tpl.size()) return;
        // A slot that refuses the character ends the keystroke with nothing changed.
        c = fitSlot(tpl[pos], c);
        if (!c) return;
    }
    // Three cases: with a fixed length and a selection just removed, the character is inserted and
    // the text trimmed back to the limit; with a fixed length otherwise, it types over; with no
    // limit, it is inserted.
    if (limit && lInsert && tpl.empty()) {
        if (pos >= limit) return;
        cBuffer.insert(pos, 1, static_cast<char>(c));  // into the room a removed selection left
        cBuffer.resize(limit);
    } else if (limit) {
        if (pos >= limit) return;
        cBuffer[pos] = static_cast<char>(c);  // types over, as xBase gets do
    } else {
        cBuffer.insert(pos, 1, static_cast<char>(c));
    }
    nPos = static_cast<int>(pos + 1);
    // The caret then skips any literals after the slot: with template "99/99", typing at 1 fills
    // slot 1 and leaves the caret at 3, past the '/'.
    if (!tpl.empty())
        while (static_cast<std::size_t>(nPos) < tpl.size() &&
               !rt::isPictureSlot(tpl[static_cast<std::size_t>(nPos)]))
            ++nPos;
    nAnchor = nPos;
    lChanged = true;
    TControl::Refresh();
}

LResult TGet::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;  // refused by the key action
    switch (nKey) {
        case kCtrlA:
            SelectAll();
            return 0;
        // Copying changes nothing, so it is not put to asksChange.
        case kCtrlC:
            Copy();
            return 0;
        case kCtrlV:
            if (asksChange(nKey, nFlags)) Paste();
            return 0;
        case kCtrlX:
            if (asksChange(nKey, nFlags)) Cut();
            return 0;
        case VK_RETURN:
            // Enter handed to the get itself does what Enter does in its dialog (the default button).
            if (TWindow* top = TopLevel()) KeyInput(*top, WM_KEYDOWN, VK_RETURN);
            return 0;
        default:
            break;
    }
    // Printable codes are 32 to 255 apart from 127; other control characters are dropped.
    bool typed = nKey >= 32 && nKey < 256 && nKey != 127;
    if ((nKey != VK_BACK && !typed) || !asksChange(nKey, nFlags)) return 0;
    if (nKey == VK_BACK) {
        // Removing a selection is the whole effect; the character before it is kept.
        if (deleteSelection()) return 0;
        if (nPos > 0) {
            --nPos;
            nAnchor = nPos;
            // In a fixed-length text the character before the caret becomes a space so the length
            // stays the same; an unlimited text loses it.
            if (maxLength())
                cBuffer[static_cast<std::size_t>(nPos)] = ' ';
            else
                cBuffer.erase(static_cast<std::size_t>(nPos), 1);
            lChanged = true;
            TControl::Refresh();
        }
        return 0;
    }
    // Whether a selection was removed decides, in insertChar, whether a fixed-length text inserts
    // or types over.
    bool replacing = deleteSelection();
    insertChar(static_cast<unsigned char>(nKey), replacing);
    return 0;
}

LResult TGet::KeyDown(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    // With a spinner, Up and Down step the value instead of moving the caret.
    if (lSpinner && (nKey == VK_UP || nKey == VK_DOWN)) {
        spin(nKey == VK_UP ? 1 : -1);
        return 0;
    }
    int length = static_cast<int>(cBuffer.size());
    bool shift = IsKeyDown(VK_SHIFT);
    bool control = IsKeyDown(VK_CONTROL);
    switch (nKey) {
        case VK_LEFT:
            // Shift extends the selection instead of collapsing it.
            moveCaret(std::max(0, nPos - 1), shift);
            break;
        case VK_RIGHT:
            moveCaret(std::min(length, nPos + 1), shift);
            break;
        case VK_HOME:
            moveCaret(0, shift);
            break;
        case VK_END: {
            // End goes just past the last non-blank character: "ab   " puts the caret at 2.
            std::string trimmed = cBuffer;
            while (!trimmed.empty() && trimmed.back() == ' ')
                trimmed.pop_back();
            moveCaret(static_cast<int>(trimmed.size()), shift);
            break;
        }
        case VK_INSERT:
            // Ctrl+Insert copies and Shift+Insert pastes; the paste is put to bChange as Ctrl+V,
            // so one check covers both keys.
            if (control)
                Copy();
            else if (shift && asksChange(kCtrlV, nFlags))
                Paste();
            break;
        case VK_DELETE:
            if (shift) {
                // Shift+Delete cuts, checked as Ctrl+X.
                if (asksChange(kCtrlX, nFlags)) Cut();
            } else if (!lReadOnly() && asksChange(nKey, nFlags) && !deleteSelection() && nPos < length) {
                cBuffer.erase(static_cast<std::size_t>(nPos), 1);
                // A fixed-length text gets a space at its end so its length does not change.
                if (maxLength()) cBuffer += ' ';
                lChanged = true;
            }
            break;
        default:
            // Other keys go on to default processing, with no repaint.
            return std::nullopt;
    }
    TControl::Refresh();
    return 0;
}

LResult TGet::GotFocus() {
    // When bWhen refuses, the move onward is posted so it happens after this focus change has
    // finished.
    if (bWhen && !bWhen()) {
        PostMsg(kPassFocus);
        return 0;
    }
    // Entering puts the caret at the start with no selection.
    nPos = 0;
    nAnchor = 0;
    TControl::Refresh();
    return TControl::GotFocus();
}

LResult TGet::LostFocus() {
    if (lChanged) {
        // The edit is written back before bValid runs, so the validation sees the new value.
        Assign();
        lChanged = false;
    }
    TControl::Refresh();
    TControl::LostFocus();
    // A refusal is posted so the focus comes back once the current change has finished; the value
    // already written stays.
    if (bValid && !bValid()) PostMsg(kKeepFocus);
    return 0;
}

void TGet::drawText(Canvas& canvas, const Rect& area) {
    // A password get shows one '*' per character.
    std::string shown = lPassword() ? std::string(cBuffer.size(), '*') : cBuffer;
    canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    int y = area.top + (area.height() - canvas.Font()->Metrics().tmHeight) / 2;
    int left = textStart(*canvas.Font(), area);
    canvas.TextOut(left, y, shown);
    if (HasFocus()) {
        // The caret is a one-pixel bar placed after the width of the text before nPos.
        int x = left + canvas.GetTextExtent(shown.substr(0, static_cast<std::size_t>(nPos))).cx;
        canvas.FillRect({y, x, y + canvas.Font()->Metrics().tmHeight, x + 1}, nClrText);
    }
}

Rect TGet::textArea() const {
    Rect r = GetCliRect();
    // A border takes two pixels on each side; the text starts two more pixels in and stops one
    // pixel short of the spinner or the border.
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    int right = lSpinner ? spinnerArea().left : r.right - border;
    return {r.top + border, r.left + border + 2, r.bottom - border, std::max(r.left, right - 1)};
}

int TGet::textStart(const TFont& font, const Rect& area) const {
    // Measured on the text as drawn, stars for a password, so right and centred alignment match
    // what is shown.
    int width = font.TextExtent(lPassword() ? std::string(cBuffer.size(), '*') : cBuffer).cx;
    if (nStyle & ES_RIGHT) return area.right - width;
    if (nStyle & ES_CENTER) return area.left + (area.width() - width) / 2;
    return area.left;
}

void TGet::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // A disabled or read-only get is filled with the button face colour instead of its pane
    // colour.
    bool plain = IsEnabled() && !lReadOnly();
    Colour fill = plain ? nClrPane : GetSysColor(COLOR_BTNFACE);
    if (nStyle & WS_BORDER) {
        DrawSunkenField(canvas, r, fill);
        r = {r.top + 2, r.left + 2, r.bottom - 2, r.right - 2};
    } else {
        canvas.FillRect(r, fill);
    }
    canvas.Save();
    // Text and selection are clipped to the area inside the border; the spinner is painted after
    // the clip is lifted.
    canvas.IntersectClip(r);
    canvas.SetBkMode(TRANSPARENT);
    drawText(canvas, textArea());
    drawSelection(canvas, textArea());
    canvas.Restore();
    if (lSpinner) paintSpinner(canvas);
}

TMultiGet& TMultiGet::New(int nRow, int nCol, rt::Value bNewSetGet, TWindow* oWnd, int nNewWidth,
                          int nNewHeight, std::shared_ptr<TFont> oNewFont, bool lHScroll, bool lNewReadOnly,
                          Colour nClrFore, std::optional<Colour> nClrBack) {
    bSetGet = std::move(bNewSetGet);
    oFont = std::move(oNewFont);
    // Here the text colour has no default, unlike in TGet::New.
    nClrText = nClrFore;
    nClrPane = nClrBack ? *nClrBack : GetSysColor(COLOR_WINDOW);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight,
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | WS_VSCROLL | (lHScroll ? WS_HSCROLL : 0) |
                 (lNewReadOnly ? ES_READONLY : 0));
    loadBuffer();
    return *this;
}

TMultiGet& TMultiGet::ReDefine(int nCtlId, rt::Value bNewSetGet, TWindow* oWnd,
                               std::shared_ptr<TFont> oNewFont, bool lNewReadOnly) {
    BindResource(nCtlId, oWnd);
    // Adding ES_MULTILINE lifts the length limit maxLength would otherwise take from the loaded
    // text.
    nStyle |= ES_MULTILINE | (lNewReadOnly ? ES_READONLY : 0);
    bSetGet = std::move(bNewSetGet);
    oFont = std::move(oNewFont);
    nClrPane = GetSysColor(COLOR_WINDOW);
    loadBuffer();
    return *this;
}

unsigned TMultiGet::GetDlgCode(unsigned nKey) {
    // Enter is claimed from the dialog unless the get is read-only, when the dialog keeps it;
    // arrows are always wanted.
    return nKey == VK_RETURN && !lReadOnly() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
}

LResult TMultiGet::KeyChar(unsigned nKey, unsigned nFlags) {
    if (nKey == VK_RETURN) {
        if (asksChange(nKey, nFlags)) {
            deleteSelection();
            // Enter inserts a CR LF pair in place of any selection and leaves the caret after both
            // characters.
            cBuffer.insert(static_cast<std::size_t>(nPos), "\r\n");
            nPos += 2;
            nAnchor = nPos;
            lChanged = true;
            TControl::Refresh();
        }
        return 0;
    }
    return TGet::KeyChar(nKey, nFlags);
}

LResult TMultiGet::KeyDown(unsigned nKey, unsigned nFlags) {
    if (nKey == VK_UP || nKey == VK_DOWN) {
        // Up and Down scroll by whole lines instead of moving the caret; the first line shown
        // never goes below 0, and no upper bound is applied here.
        nFirstLine = std::max(0, nFirstLine + (nKey == VK_DOWN ? 1 : -1));
        TControl::Refresh();
        return 0;
    }
    return TGet::KeyDown(nKey, nFlags);
}

void TMultiGet::drawText(Canvas& canvas, const Rect& area) {
    // The vertical bar's width is taken off the right and the bottom for whichever scroll bars the
    // style has.
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    Rect text = area;
    if (nStyle & WS_VSCROLL) text.right -= bar;
    if (nStyle & WS_HSCROLL) text.bottom -= bar;
    canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    // Moves the text up by nFirstLine line heights, then stretches the bottom back so the drawing
    // rectangle still reaches the visible bottom.
    Rect shifted = text.offset(0, -nFirstLine * canvas.Font()->Metrics().tmHeight);
    shifted.bottom = std::max(shifted.bottom, text.bottom);
    canvas.Save();
    canvas.IntersectClip(text);
    canvas.DrawText(cBuffer, shifted,
                    DT_NOPREFIX | DT_EXPANDTABS | ((nStyle & WS_HSCROLL) ? 0 : DT_WORDBREAK));
    canvas.Restore();
    // Scroll bars in the classic look: a light track with an arrow box at each end.
    auto track = [&](const Rect& r) {
        canvas.FillRect(r, GetSysColor(COLOR_SCROLLBAR));
        canvas.Edge(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
    };
    if (nStyle & WS_VSCROLL) track({area.top - 1, area.right - bar + 1, text.bottom + 1, area.right + 1});
    if (nStyle & WS_HSCROLL) track({area.bottom - bar + 1, area.left - 2, area.bottom + 1, text.right + 1});
}

void TGet::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("cPicture", cPicture);
    a.Add("cBuffer", cBuffer);
    a.Add("nPos", nPos);
    a.Add("nAnchor", nAnchor);
    a.Add("bChange", bChange);
    a.Add("lChanged", lChanged);
    a.Add("lUpdate", lUpdate);
    a.Add("lSpinner", lSpinner);
    a.Add("nSpinMin", nSpinMin);
    a.Add("nSpinMax", nSpinMax);
}

void TMultiGet::ListDataMembers(DataMembers& a) const {
    TGet::ListDataMembers(a);
    a.Add("nFirstLine", nFirstLine);
}

}  // namespace kx::kit

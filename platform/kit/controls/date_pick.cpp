/*
 * Edits a date bound through a get/set block, one day, month or year field at a time, laid out by
 * the runtime's date format. fields() finds those runs in the format each time they are needed,
 * nField indexes into them, and typed_ collects the digits typed into the current field. Arrows,
 * the spinner and digits all end in changed, which writes the new day number to the binding,
 * repaints and runs bChange. No date is cached: GetDate reads the binding on each call.
 */
#include "platform/kit/controls/date_pick.h"

#include <algorithm>

#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/font.h"
#include "platform/kit/scroll_track.h"
#include "platform/rt/dates.h"
#include "platform/rt/set.h"

namespace kx::kit {
namespace {

constexpr int kSpinnerWidth = 16;

// The difference of the day numbers of two first days; December counts up to January 1 of the next
// year. February 2024 gives 29.
int daysIn(int year, int month) {
    int nextYear = month == 12 ? year + 1 : year;
    int nextMonth = month == 12 ? 1 : month + 1;
    return rt::dayNumber(nextYear, nextMonth, 1) - rt::dayNumber(year, month, 1);
}

// Within 1..n, going round.
int wrap(int value, int n) {
    // wrap(0, 12) gives 12 and wrap(13, 12) gives 1, because the extra + n keeps the remainder
    // from going negative.
    return ((value - 1) % n + n) % n + 1;
}

std::int32_t dayOf(rt::CivilDate date) {
    date.year = std::clamp(date.year, 1, 9999);
    // The day is cut to the month's length. Stepping January 31 to February 2023 therefore gives
    // February 28.
    date.day = std::clamp(date.day, 1, daysIn(date.year, date.month));
    return rt::dayNumber(date.year, date.month, date.day);
}

}  // namespace

// Only colours and bindings are set; the date is read when the control paints.
TDatePick& TDatePick::New(int nRow, int nCol, rt::Value bNewSetGet, TWindow* oWnd, int nNewWidth,
                          int nNewHeight, Action bNewChange) {
    bSetGet = std::move(bNewSetGet);
    bChange = std::move(bNewChange);
    nClrText = GetSysColor(COLOR_WINDOWTEXT);
    nClrPane = GetSysColor(COLOR_WINDOW);
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    return *this;
}

TDatePick& TDatePick::ReDefine(int nCtlId, rt::Value bNewSetGet, TWindow* oWnd, Action bNewChange) {
    BindResource(nCtlId, oWnd);
    bSetGet = std::move(bNewSetGet);
    bChange = std::move(bNewChange);
    nClrText = GetSysColor(COLOR_WINDOWTEXT);
    nClrPane = GetSysColor(COLOR_WINDOW);
    return *this;
}

// Anything other than a date in the binding reads as 0, which the editing paths treat as today.
std::int32_t TDatePick::GetDate() const {
    rt::Value value = ReadBound(bSetGet);
    return value.isDate() ? value.dayNumber() : 0;
}

void TDatePick::SetDate(std::int32_t nDay) {
    WriteBound(bSetGet, rt::Value::date(nDay));
    TControl::Refresh();
}

std::string TDatePick::shown() const {
    return rt::dtoc(GetDate());
}

// The runs of d, m and y in the date format, where dtoc writes them.
std::vector<TDatePick::Field> TDatePick::fields() const {
    const std::string& format = rt::sets().dateFormat;
    std::vector<Field> found;
    // Each run of one letter, in any case, counts once. "dd/mm/yyyy" gives d at 0 length 2, m at 3
    // length 2, y at 6 length 4; separators are skipped.
    for (int n = 0; n < static_cast<int>(format.size());) {
        char c =
            static_cast<char>(std::tolower(static_cast<unsigned char>(format[static_cast<std::size_t>(n)])));
        int length = 1;
        while (n + length < static_cast<int>(format.size()) &&
               std::tolower(static_cast<unsigned char>(format[static_cast<std::size_t>(n + length)])) == c)
            ++length;
        if (c == 'd' || c == 'm' || c == 'y') found.push_back({c, n, length});
        n += length;
    }
    return found;
}

// The binding is written and the control repainted before bChange runs, so bChange sees the new
// date.
void TDatePick::changed(std::int32_t nDay) {
    SetDate(nDay);
    if (bChange) bChange();
}

void TDatePick::Step(int nSteps) {
    auto all = fields();
    if (all.empty() || !IsEnabled()) return;
    // An empty date starts from today.
    std::int32_t day = GetDate() ? GetDate() : rt::today();
    rt::CivilDate date = rt::civil(day);
    // nField is clamped, so a format with fewer fields than before still picks one.
    switch (all[static_cast<std::size_t>(std::clamp<int>(nField, 0, int(all.size()) - 1))].cKind) {
        case 'd':
            // The day and the month go round within their range; the year grows or shrinks freely
            // and dayOf keeps it within 1..9999.
            date.day = wrap(date.day + nSteps, daysIn(date.year, date.month));
            break;
        case 'm':
            date.month = wrap(date.month + nSteps, 12);
            break;
        default:
            date.year += nSteps;
            break;
    }
    // A step ends any digits being typed.
    typed_.clear();
    changed(dayOf(date));
}

// Digits fill the current field; it is taken once it holds as many as it can, and the next one becomes
// current.
void TDatePick::typeDigit(char cDigit) {
    auto all = fields();
    if (all.empty() || !IsEnabled()) return;
    const Field& field = all[static_cast<std::size_t>(std::clamp<int>(nField, 0, int(all.size()) - 1))];
    typed_ += cDigit;
    // typed_ holds only digits. A leading zero counts toward the length: "0" then "5" in a
    // two-digit day gives 5.
    int value = std::stoi(typed_);
    int most = field.cKind == 'd' ? 31 : field.cKind == 'm' ? 12 : 9999;
    // A field is full when it holds nLength digits or when one more digit would pass its maximum.
    // Typing 4 in a day gives 40 > 31, so the 4 stands alone and the cursor moves on; typing 1
    // waits for a second digit.
    bool full = static_cast<int>(typed_.size()) >= field.nLength || value * 10 > most;
    rt::CivilDate date = rt::civil(GetDate() ? GetDate() : rt::today());
    // A 0 in the day or month leaves that part unchanged, yet the date is still written.
    if (field.cKind == 'd' && value >= 1) date.day = value;
    if (field.cKind == 'm' && value >= 1) date.month = value;
    // A two-digit year is widened by rt::expandYear; a longer one is kept at 1 or above.
    if (field.cKind == 'y') date.year = field.nLength == 2 ? rt::expandYear(value) : std::max(1, value);
    if (full) {
        typed_.clear();
        // The last field stays current once it fills.
        nField = std::min(nField + 1, static_cast<int>(all.size()) - 1);
    }
    changed(dayOf(date));
}

unsigned TDatePick::GetDlgCode(unsigned) {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LResult TDatePick::KeyDown(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    int last = static_cast<int>(fields().size()) - 1;
    switch (nKey) {
        case VK_LEFT:
        case VK_RIGHT:
            // Left and Right stop at the first and last field and start the new field empty.
            nField = std::clamp(nField + (nKey == VK_RIGHT ? 1 : -1), 0, std::max(0, last));
            typed_.clear();
            TControl::Refresh();
            return 0;
        case VK_UP:
        case VK_DOWN:
            Step(nKey == VK_UP ? 1 : -1);
            return 0;
        default:
            // Other keys are left to the default handling.
            return std::nullopt;
    }
}

LResult TDatePick::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;
    if (nKey >= '0' && nKey <= '9') {
        typeDigit(static_cast<char>(nKey));
    } else if (nKey == '/' || nKey == '-' || nKey == '.') {
        // A separator moves to the next field, as when a field fills.
        nField = std::min(nField + 1, std::max(0, static_cast<int>(fields().size()) - 1));
        typed_.clear();
        TControl::Refresh();
    }
    return 0;
}

// A press takes the focus first, so the highlighted field shows at once.
LResult TDatePick::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    if (!HasFocus()) SetFocus();
    Rect spinner = spinnerArea();
    if (spinner.contains({nCol, nRow})) {
        // The upper half of the spinner steps up and the lower half steps down.
        Step(nRow < spinner.top + spinner.height() / 2 ? 1 : -1);
        return 0;
    }
    // The field under the mouse, else the nearest one before it.
    std::string text = shown();
    auto all = fields();
    // The last field whose text starts left of the press wins. In "15/03/2024", a press past "15/"
    // and before "15/03/" picks the month.
    for (int n = 0; n < static_cast<int>(all.size()); ++n)
        if (nCol >=
            textArea().left + Font()
                                  ->TextExtent(text.substr(
                                      0, static_cast<std::size_t>(all[static_cast<std::size_t>(n)].nStart)))
                                  .cx)
            nField = n;
    typed_.clear();
    TControl::Refresh();
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TDatePick::GotFocus() {
    TControl::Refresh();
    return TControl::GotFocus();
}

LResult TDatePick::LostFocus() {
    typed_.clear();
    TControl::Refresh();
    return TControl::LostFocus();
}

Rect TDatePick::spinnerArea() const {
    Rect r = GetCliRect();
    // A bordered control loses 2 pixels on each side; the spinner takes the right 16 pixels, never
    // reaching past the left edge.
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    int right = std::max(r.left, r.right - border);
    return {r.top + border, std::max(r.left, right - kSpinnerWidth), std::max(r.top, r.bottom - border),
            right};
}

Rect TDatePick::textArea() const {
    Rect r = GetCliRect();
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    // The text starts 2 pixels inside the border and stops 1 pixel before the spinner.
    return {r.top + border, r.left + border + 2, r.bottom - border, std::max(r.left, spinnerArea().left - 1)};
}

void TDatePick::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    Colour fill = IsEnabled() ? nClrPane : GetSysColor(COLOR_BTNFACE);
    if (nStyle & WS_BORDER)
        DrawSunkenField(canvas, r, fill);
    else
        canvas.FillRect(r, fill);
    Rect area = textArea();
    canvas.Save();
    canvas.IntersectClip(area);
    canvas.SelectFont(Font());
    canvas.SetBkMode(TRANSPARENT);
    std::string text = shown();
    int y = area.top + (area.height() - Font()->Metrics().tmHeight) / 2;
    canvas.SetTextColor(IsEnabled() ? nClrText : GetSysColor(COLOR_GRAYTEXT));
    canvas.TextOut(area.left, y, text);
    auto all = fields();
    // The current field is drawn again over the full text, in the selection's colours, only while
    // the control has focus.
    if (HasFocus() && nField >= 0 && nField < static_cast<int>(all.size())) {
        // The current field in the selection's colours.
        const Field& field = all[static_cast<std::size_t>(nField)];
        std::string before = text.substr(0, static_cast<std::size_t>(field.nStart));
        std::string part =
            text.substr(static_cast<std::size_t>(field.nStart), static_cast<std::size_t>(field.nLength));
        int left = area.left + Font()->TextExtent(before).cx;
        canvas.FillRect({y, left, y + Font()->Metrics().tmHeight, left + Font()->TextExtent(part).cx},
                        GetSysColor(COLOR_HIGHLIGHT));
        canvas.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        canvas.TextOut(left, y, part);
    }
    canvas.Restore();
    // The spinner is drawn as a scroll track with an empty range.
    DrawScrollTrack(canvas, spinnerArea(), true, {.nMin = 0, .nMax = 0, .nPos = 0, .nPage = 1});
}

// Adds the picker's own members after TControl's.
void TDatePick::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("bSetGet", bSetGet);
    a.Add("bChange", bChange);
    a.Add("nField", nField);
}

}  // namespace kx::kit

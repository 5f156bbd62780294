/*
 * Shows a modal month calendar and returns the date picked. KX_MSGDATE builds a Calendar on its
 * own stack with a date label, the weekday labels and 42 day buttons. It records the Calendar in
 * openCalendars under the dialog's handle while the dialog runs and attaches the BUILDMENU menu
 * once the window exists. Menu items call MOVECALENDAR, which finds the Calendar by that handle,
 * starts from the pressed day, moves it, and redraws through Fill. Day buttons, "&Hoy", the menu
 * moves and Enter all set dResult; the entry is erased when the dialog ends, so MOVECALENDAR has
 * no effect after that.
 */
#include "ui/calendar.h"

#include <cmath>
#include <map>
#include <vector>

#include "foundation/hand_cursor.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/font.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/dates.h"
#include "platform/rt/text.h"
#include "ui/date_text.h"
#include "ui/msg_get.h"

namespace kx::ui {

using namespace rt::literals;
namespace {

// The colours are in blue-green-red order: 0x0000FF is red and 0xFF0000 is blue.
constexpr kit::Colour kRed = 0x0000FF;
constexpr kit::Colour kBlue = 0xFF0000;
constexpr kit::Colour kGrey = 0x808080;
// Six weeks make 42 buttons. That is enough for any month: a 31-day month whose first day is a
// Sunday needs 6 leading days plus 31, which is 37 cells, still within six weeks.
constexpr int kWeeks = 6;

// One open calendar: its dialog, its texts and its day buttons with their dates.
struct Calendar {
    std::shared_ptr<kit::TDialog> oDlg;
    std::shared_ptr<kit::TSay> oDate;
    std::vector<std::shared_ptr<kit::TBtnBmp>> aButtons;
    // aDates runs parallel to aButtons: aDates[i] is the day number shown on button i, rewritten
    // by each Fill.
    std::vector<std::int32_t> aDates;
    std::int32_t dResult = 0;

    // The six weeks of the month of dSelected, with dSelected pressed.
    void Fill(std::int32_t dSelected) {
        std::int32_t today = rt::today();
        rt::CivilDate shown = rt::civil(dSelected);
        std::int32_t first = rt::dayNumber(shown.year, shown.month, 1);
        // For this step to land on Monday, dow must number Sunday 1 through Saturday 7: a Monday
        // gives (2+5)%7 = 0 days back, and a Sunday gives (1+5)%7 = 6.
        first -= (rt::dow(first) + 5) % 7;  // back to Monday
        oDate->SetText(DDATETOSTRING(dSelected));
        for (std::size_t i = 0; i < aButtons.size(); ++i) {
            std::int32_t day = first + static_cast<std::int32_t>(i);
            kit::TBtnBmp& button = *aButtons[i];
            aDates[i] = day;
            int number = rt::civil(day).day;
            // Single-digit days get a leading space, so 5 shows as " 5" and every label is two
            // characters wide.
            button.SetText((number < 10 ? " " : "") + std::to_string(number));
            // Today's red wins over the selected day's blue; otherwise days of the shown month are
            // colour 0 and days spilling in from the months around it are grey.
            button.nClrText = day == today                          ? kRed
                              : day == dSelected                    ? kBlue
                              : rt::civil(day).month == shown.month ? 0
                                                                    : kGrey;
            button.SetPressed(day == dSelected);
            button.cToolTip = day == today ? "Hoy" : day == dSelected ? "Selección"_cp : "";
            button.Refresh();
        }
    }
};

std::map<kit::Handle, Calendar*>& openCalendars() {
    static std::map<kit::Handle, Calendar*> open;
    return open;
}

// The same day in another month, lowered until it exists.
std::int32_t moveMonths(std::int32_t dDate, int nMonths) {
    // Months are counted from year zero: 2024-01-31 minus one month gives 2024*12 + 0 - 1, which
    // is year 2023, month 12, day 31; plus one month gives February, where the loop below lowers
    // day 31 to 29.
    rt::CivilDate d = rt::civil(dDate);
    int months = d.year * 12 + (d.month - 1) + nMonths;
    int year = months / 12, month = months % 12 + 1;
    int day = d.day;
    // The loop expects dayNumber to return 0 for a day the month lacks, and stops at 28, which
    // every month has.
    while (day > 28 && rt::dayNumber(year, month, day) == 0)
        --day;
    return rt::dayNumber(year, month, day);
}

std::int32_t askDays(const std::string& cPrompt) {
    rt::Value days = rt::Value::integer(0);
    // Cancelling the prompt or entering a non-number gives 0, so the date does not move.
    if (!MSGGET("Días"_cp, cPrompt, days) || !days.isNumber()) return 0;
    double n = days.asDouble();
    // Fractions are refused rather than rounded: 2.5 gives 0 and 3 gives 3.
    return n == std::floor(n) ? static_cast<std::int32_t>(n) : 0;
}

}  // namespace

void MOVECALENDAR(kit::TDialog& oDlg, int nAction, const DateAction& bSetDate) {
    auto found = openCalendars().find(oDlg.hWnd);
    // Does nothing for a dialog that is not an open calendar.
    if (found == openCalendars().end()) return;
    Calendar& cal = *found->second;
    std::int32_t current = rt::today();
    // Takes the first pressed button's date and unpresses it; Fill presses the button of the new
    // date.
    for (std::size_t i = 0; i < cal.aButtons.size(); ++i)
        if (cal.aButtons[i]->lPressed) {
            current = cal.aDates[i];
            cal.aButtons[i]->SetPressed(false);
            break;
        }
    switch (nAction) {
        case 1:
        case 2:
            current = moveMonths(current, nAction == 1 ? -1 : 1);
            break;
        case 3:
        case 4:
            current = moveMonths(current, nAction == 3 ? -12 : 12);
            break;
        case 5:
            current += askDays("Sumar :");
            break;
        case 6:
            current -= askDays("Restar :");
            break;
        // Any other action just redraws the same date.
        default:
            break;
    }
    cal.Fill(current);
    // In KX_MSGDATE, bSetDate is setResult, so the moved date becomes the dialog's result.
    if (bSetDate) bSetDate(current);
}

std::shared_ptr<kit::TMenu> BUILDMENU(kit::TDialog& oDlg, const DateAction& bSetDate) {
    // The menu actions hold a raw pointer to the dialog, which stays valid only while the modal
    // dialog they belong to is running.
    kit::TDialog* dialog = &oDlg;
    auto move = [dialog, bSetDate](int nAction) {
        return kit::MenuItemSpec{
            .bAction = [dialog, bSetDate, nAction] { MOVECALENDAR(*dialog, nAction, bSetDate); }};
    };
    kit::MenuBuilder menu;
    menu.Begin();
    // "&Hoy" sets today's date as the result and closes with 1 even when today is not shown.
    menu.Item("&Hoy", {.bAction = [dialog, bSetDate] {
                  if (bSetDate) bSetDate(rt::today());
                  dialog->End(1);
              }});
    menu.Item("An&t.");
    menu.Begin();
    menu.Item("&Mes", move(1));
    menu.Item("&Año"_cp, move(3));
    menu.End();
    menu.Item("&Sig.");
    menu.Begin();
    menu.Item("&Mes", move(2));
    menu.Item("&Año"_cp, move(4));
    menu.End();
    menu.Item("+/-");
    menu.Begin();
    menu.Item("&Sumar días"_cp, move(5));
    menu.Item("&Restar días"_cp, move(6));
    menu.End();
    // "&Aceptar" closes with 1 and keeps whatever dResult the last click or move left.
    menu.Item("&Aceptar", {.bAction = [dialog] { dialog->End(1); }});
    return menu.End();
}

rt::Value KX_MSGDATE(const rt::Value& dDate, const std::string& cTitle, kit::TGet* oGet) {
    // A date value with day number 0, or a value that is not a date, opens on today.
    std::int32_t selected = dDate.isDate() && dDate.dayNumber() != 0 ? dDate.dayNumber() : rt::today();
    Calendar cal;
    cal.dResult = selected;
    auto font = kit::TFont::New("System", 0, -11);
    cal.oDlg = kit::TDialog::NewInMemory(0, 0, 190, 200, cTitle, font);
    kit::TDialog& dialog = *cal.oDlg;
    // Laid out in the units of the dialog's font.
    int baseX = font->AverageLetterWidth(), baseY = font->Metrics().tmHeight;
    // Positions are in dialog units: x takes quarters of the average letter width and y eighths of
    // the line height. With a letter width of 6, x(12) = 12*6/4 = 18 pixels.
    auto x = [&](int units) { return kit::MulDiv(units, baseX, 4); };
    auto y = [&](int units) { return kit::MulDiv(units, baseY, 8); };
    cal.oDate = std::make_shared<kit::TSay>();
    cal.oDate->New(y(2), x(10), kit::Text(""), &dialog, "", font, false, false, false, true, kBlue,
                   std::nullopt, x(180), y(8));
    const char* weekdays[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    // Weekday labels sit in row y(10), at columns x(2) through x(86), above the columns of day
    // buttons.
    for (int i = 1; i <= 7; ++i)
        std::make_shared<kit::TSay>()->New(y(10), x(14 * i - 12), kit::Text(weekdays[i - 1]), &dialog, "",
                                           font, false, false, false, true, kRed, std::nullopt, x(16), y(8));
    auto hand = foundation::OHAND();
    // Rows 2 through 7 put the six weeks at y(20) through y(70), right under the weekday labels;
    // the buttons fill aButtons left to right, a week at a time, which is the order Fill gives
    // their dates.
    for (int r = 2; r <= kWeeks + 1; ++r)
        for (int k = 1; k <= 7; ++k) {
            auto button = std::make_shared<kit::TBtnBmp>();
            // The index is read before push_back, so it is this button's own slot in aButtons and
            // aDates.
            std::size_t index = cal.aButtons.size();
            button->New(y(10 * r), x(14 * k - 12), x(12), y(10), &dialog,
                        {.bAction =
                             [&cal, index] {
                                 cal.dResult = cal.aDates[index];
                                 cal.oDlg->End(1);
                             },
                         .oFont = font});
            button->oCursor = hand;
            cal.aButtons.push_back(button);
            cal.aDates.push_back(0);
        }
    cal.Fill(selected);
    DateAction setResult = [&cal](std::int32_t dNew) { cal.dResult = dNew; };
    // Enter takes the date the calendar was opened with.
    auto enter = std::make_shared<kit::TButton>();
    enter->New(
        0, 0, "", &dialog,
        [&cal, selected] {
            kit::SysRefresh();
            cal.dResult = selected;
            cal.oDlg->End(1);
        },
        0, 0, 0, nullptr, true);
    enter->Hide();
    // Registered before Activate so the menu's actions can find this calendar, and erased right
    // after, before cal goes out of scope.
    openCalendars()[dialog.hWnd] = &cal;
    // The menu is attached in bInit, once the window and its handle exist.
    dialog.Activate({.lCentered = true, .bInit = [&] { dialog.SetMenu(BUILDMENU(dialog, setResult)); }});
    openCalendars().erase(dialog.hWnd);
    bool chosen = dialog.nResult == 1;
    if (oGet) {
        // When cancelled, oGet receives selected, which is today for an empty dDate, not dDate
        // itself.
        oGet->VarPut(rt::Value::date(chosen ? cal.dResult : selected));
        oGet->Refresh();
    }
    return chosen ? rt::Value::date(cal.dResult) : dDate;
}

}  // namespace kx::ui

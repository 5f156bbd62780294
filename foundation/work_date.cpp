/*
 * Holds the process's work date in a function-local static that DSETDATE reads and writes.
 * DGETDATE opens a modal dialog whose edit works on a copy of the date, and writes the copy back
 * only when Aceptar closed the dialog with a non-empty date. While the dialog is open the process
 * date format, and the host's message bar when one is found, show four-digit years.
 */
#include "foundation/work_date.h"

#include "foundation/dialog_font.h"
#include "foundation/late_calls.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/rt/set.h"

namespace kx::foundation {
namespace {

std::optional<std::int32_t>& workDate() {
    static std::optional<std::int32_t> date;
    return date;
}

}  // namespace

std::optional<std::int32_t> DSETDATE(std::optional<std::int32_t> dDate) {
    // An absent argument only reads. A present 0 is stored as the empty date.
    if (dDate) workDate() = dDate;
    return workDate();
}

void resetWorkDate() {
    workDate().reset();
}

namespace {

constexpr int kWorkDateHelp = 999001001;
constexpr kit::Colour kNavy = 8388608;

// The host's main window (OWND, by name), its message bar when it has one.
kit::TMsgBar* mainMessageBar(kit::TWindow* oWnd) {
    // With no window given, OWND is asked for a handle; an answer that is not a number leaves no
    // window and so no bar.
    if (!oWnd) {
        rt::Value handle = callIfRegistered("OWND", {});
        oWnd =
            handle.isNumber() ? kit::WindowFromHandle(static_cast<kit::Handle>(handle.asInteger())) : nullptr;
    }
    return oWnd ? oWnd->oMsgBar.get() : nullptr;
}

// The process's date format and the bar's date, with its indicators switched off and on around the change.
void showDatesAs(kit::TMsgBar* oBar, const std::string& cFormat, bool lClock) {
    // The process date format changes even when there is no bar to update.
    rt::set(rt::SetOption::DateFormat, rt::Value::string(cFormat));
    if (!oBar) return;
    // The indicators are switched off, the format is set, then they are switched on in reverse
    // order; the clock is touched only when lClock is true.
    if (lClock) oBar->ClockOff();
    oBar->DateOff();
    oBar->KeybOff();
    oBar->SetDateFormat(cFormat);
    oBar->KeybOn();
    oBar->DateOn();
    if (lClock) oBar->ClockOn();
    oBar->Refresh();
}

}  // namespace

rt::Value DGETDATE(kit::TWindow* oWnd) {
    // The default "2" applies when CACCESOMENU is not registered. Only the string "0" refuses
    // access, and the answer is then the logical false rather than a date.
    rt::Value access =
        callIfRegistered("CACCESOMENU", {rt::Value::string("dGetDate")}, rt::Value::string("2"));
    if (access.isString() && access.string() == "0") return rt::Value::logical(false);
    kit::TMsgBar* bar = mainMessageBar(oWnd);
    showDatesAs(bar, "dd-mm-yyyy", true);

    auto font = kit::TFont::New(CFONTNAME(), NFONTVSIZE(), NFONTHSIZE());
    auto dialog = kit::TDialog::NewInMemory(
        100, 150, 200, 350, " Cambio fecha de trabajo", font, true,
        kit::DS_MODALFRAME | kit::WS_POPUP | kit::WS_VISIBLE | kit::WS_CAPTION | kit::WS_SYSMENU);
    dialog->nHelpId = kWorkDateHelp;
    // The field and the push buttons in dialog units of the font: 35 x 10 pixels cannot hold its text.
    auto x = [&](int units) { return dialog->UnitsToPixelsX(units); };
    auto y = [&](int units) { return dialog->UnitsToPixelsY(units); };
    // The edit works on this copy, which starts as the work date or as the empty date (0) when
    // none has been set.
    rt::Value edited = rt::Value::date(DSETDATE().value_or(0));
    std::make_shared<kit::TSay>()->New(y(4), x(8), kit::Text("Nueva fecha"), dialog.get(), "", font, false,
                                       false, false, true, kNavy, std::nullopt, x(60), y(8));
    auto get = std::make_shared<kit::TGet>();
    get->New(y(14), x(8), kit::SetGetBlock(edited), dialog.get(), x(35), y(10), "99-99-9999", nullptr,
             kit::GetSysColor(kit::COLOR_WINDOWTEXT), kit::GetSysColor(kit::COLOR_WINDOW), font);
    auto calendar = std::make_shared<kit::TBtnBmp>();
    calendar->New(y(14), x(45), 12, 12, dialog.get(),
                  {.cResName1 = "lupaDate",
                   .bAction =
                       [&] {
                           // Typed text not yet assigned is first written into edited, so
                           // KX_MSGDATE receives the current entry together with the edit's window
                           // handle.
                           if (get->lChanged) get->Assign();
                           get->lChanged = false;
                           callIfRegistered("KX_MSGDATE", {edited, rt::Value::string("Seleccione fecha"),
                                                           rt::Value::integer(get->hWnd)});
                       },
                   .cToolTip = "Calendario"});
    // Only Aceptar sets this; Cancelar or closing the box leaves it false and the work date
    // unchanged.
    bool accepted = false;
    std::make_shared<kit::TButton>()->New(
        y(30), x(8), "&Aceptar", dialog.get(),
        [&] {
            if (get->lChanged) get->Assign();
            get->lChanged = false;
            accepted = true;
            dialog->End(kit::IDOK);
        },
        x(35), y(10), 0, font, true);
    std::make_shared<kit::TButton>()->New(
        y(30), x(48), "&Cancelar", dialog.get(), [&] { dialog->End(kit::IDCANCEL); }, x(35), y(10), 0, font);
    dialog->Activate({.lCentered = true});
    // An empty date (day 0) or a value that is not a date keeps the previous work date.
    if (accepted && edited.isDate() && edited.dayNumber() != 0) DSETDATE(edited.dayNumber());

    // The format goes back to two-digit years without restarting the clock.
    showDatesAs(bar, "dd-mm-yy", false);
    return rt::Value::date(DSETDATE().value_or(0));
}

}  // namespace kx::foundation

#pragma once
// The month calendar from which the user picks a date (KX_MSGDATE): the long date on top, the weekdays, six
// weeks of day buttons from the Monday on or before the first of the month, and a menu to move by months
// and years, add or take days, take today or accept.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/menu/menu.h"
#include "platform/rt/value.h"

namespace kx::ui {

// What a calendar's choices do with the date they reach: it becomes the calendar's result.
using DateAction = std::function<void(std::int32_t dDate)>;

// The chosen date when the dialog ended with 1 (a day, "&Hoy", "&Aceptar", Enter), else dDate as it was
// passed (empty or nothing included). oGet receives the chosen date, or when cancelled the date the calendar
// showed first (today for an empty dDate), and is refreshed.
rt::Value KX_MSGDATE(const rt::Value& dDate = {}, const std::string& cTitle = "Seleccione una fecha",
                     kit::TGet* oGet = nullptr);
// Moves the open calendar of oDlg from its pressed day (today without one): 1 and 2 a month back and
// forward, 3 and 4 a year, 5 and 6 adds or takes the days asked; the new date is pressed and given to
// bSetDate.
void MOVECALENDAR(kit::TDialog& oDlg, int nAction, const DateAction& bSetDate);
// The calendar's menu bar.
std::shared_ptr<kit::TMenu> BUILDMENU(kit::TDialog& oDlg, const DateAction& bSetDate);

}  // namespace kx::ui

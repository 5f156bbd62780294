#pragma once
// The work date: one date for the process, nothing until the start-up sets it to today.

#include <cstdint>
#include <optional>

#include "platform/rt/value.h"

namespace kx::kit {
class TWindow;
}

namespace kx::foundation {

// With a date (a day number; 0 is the empty date), stores it as the work date; returns the work date.
std::optional<std::int32_t> DSETDATE(std::optional<std::int32_t> dDate = {});

void resetWorkDate();

// The dialog that changes the work date (" Cambio fecha de trabajo"), with the calendar behind its
// "lupaDate" button; false at once for a user whose access to "dGetDate" is "0". The host's message bar shows
// four-digit years while it is open. Answers the work date, changed or not.
rt::Value DGETDATE(kit::TWindow* oWnd = nullptr);

}  // namespace kx::foundation

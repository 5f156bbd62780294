#pragma once
// The colour dialog's working copy: the six colours and the user font it edits apart from the look settings
// (which it edits directly), and the Fonts alias of its view. A save writes the working copy into the row.

#include <array>
#include <string>
#include <string_view>

#include "looks/look_settings.h"
#include "platform/rt/value.h"

namespace kx::looks {

// The six colours of the copy, in ColorW's order.
inline constexpr std::array<Look, 6> kCopiedColours = {Look::DeskTop,  Look::Enable1,  Look::Enable2,
                                                       Look::Disable1, Look::Disable2, Look::Say};

struct WorkingCopy {
    std::array<rt::Value, kCopiedColours.size()> aColours{};  // nothing until the dialog takes them
    rt::Value aUserFont;                                      // {face, width, height, bold, italic}
    std::string cFontsAlias;                                  // the dialog's Fonts, "" without one
    bool lFontsExist = false;  // Fonts.dbf is in the report folder (decided when the option starts)
};

WorkingCopy& workingCopy();
// The copy from cAlias's current row: its six colours and its user font (MAKEARRAY).
void TakeWorkingCopy(std::string_view cAlias);
// The copy a new process has: nothing taken.
void resetWorkingCopy();

}  // namespace kx::looks

/*
 * Keeps one process-wide WorkingCopy: TakeWorkingCopy fills it from a row and resetWorkingCopy
 * empties it.
 */
#include "looks/working_copy.h"

#include "looks/alias_fields.h"
#include "looks/user_font.h"

namespace kx::looks {

WorkingCopy& workingCopy() {
    static WorkingCopy copy;
    return copy;
}

void TakeWorkingCopy(std::string_view cAlias) {
    WorkingCopy& copy = workingCopy();
    for (std::size_t i = 0; i < kCopiedColours.size(); ++i) {
        const rt::Value colour = FieldOf(cAlias, DefOf(kCopiedColours[i]).cField);
        // A field that is not numeric leaves its slot empty rather than keeping an earlier colour.
        copy.aColours[i] = colour.isNumber() ? colour : rt::Value();
    }
    copy.aUserFont = MAKEARRAY(cAlias);
}

void resetWorkingCopy() {
    workingCopy() = WorkingCopy();
}

}  // namespace kx::looks

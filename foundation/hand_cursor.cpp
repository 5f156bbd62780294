/*
 * Keeps one process-wide hand cursor. loadHandCursor fills it from the "HAND" resource, OHAND
 * hands it out, and OCURSORHAND gives it to button controls picked by class name. Until
 * loadHandCursor has run, OHAND returns an empty pointer.
 */
#include "foundation/hand_cursor.h"

#include "platform/kit/icon.h"
#include "platform/kit/window.h"

namespace kx::foundation {
namespace {

std::shared_ptr<kit::TCursor>& handCursor() {
    static std::shared_ptr<kit::TCursor> cursor;
    return cursor;
}

}  // namespace

std::shared_ptr<kit::TCursor> OHAND() {
    return handCursor();
}

void loadHandCursor() {
    handCursor() = kit::TCursor::FromResource(kit::ResourceName("HAND"));
}

bool OCURSORHAND(const std::vector<kit::TWindow*>& uCtrls, bool lOff) {
    for (kit::TWindow* control : uCtrls) {
        if (!control) continue;
        std::string name = control->ClassName();
        // Setting nullptr removes any cursor of the control's own rather than restoring an earlier
        // one.
        if (name == "TBTNBMP" || name == "TBUTTON") control->oCursor = lOff ? nullptr : OHAND();
    }
    return true;
}

}  // namespace kx::foundation

#pragma once
// How a script names a window or a control: "Key=Value" pairs (a value in single quotes may hold blanks)
// with Application, ClassName, Caption (a trailing "*" makes it a prefix), ID, Label and Index. The finders
// look at the program's own windows as the kit holds them.

#include <map>
#include <string>
#include <vector>

#include "platform/kit/window.h"

namespace kxtest::testtool {

// The pairs by upper-case key.
using Reference = std::map<std::string, std::string>;
Reference ReadReference(const std::string& cText);

// The created top-level window the reference names (Application must be cExe), or with lChild the window
// inside oParent; exactly one, else a ReplayError naming nLine.
kx::kit::TWindow& FindWindow(const Reference& reference, const std::string& cExe, kx::kit::TWindow* oParent,
                             bool lChild, int nLine);
// The control of that kind (EDITBOX, RADIOBUTTON, CHECKBOX, LISTBOX, COMBOBOX, BUTTON, GUIOBJECT) inside
// oWindow the reference names: by ID, by Caption, by Label (the static with that text, then the Index-th
// control of the kind after it), by ClassName, or the Index-th of the kind; exactly one, else a ReplayError.
kx::kit::TWindow& FindControl(const std::string& cKind, const Reference& reference, kx::kit::TWindow& oWindow,
                              int nLine);

}  // namespace kxtest::testtool

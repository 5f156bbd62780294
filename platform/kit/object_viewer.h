#pragma once
// The object inspector of design mode: a modal list of a window's properties (PropertyNames) with their
// values; a double click on one runs the window's editor for it (Inspect) and shows the values again.

namespace kx::kit {

class TWindow;

void InspectObject(TWindow& oWnd);

}  // namespace kx::kit

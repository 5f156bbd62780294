#pragma once
// PrinterSetup: the printer set-up dialog. It lists the spooler's destinations, the sheets and the two
// orientations; what the user accepts becomes the process's printer (printer_choice.h).

namespace kx::kit {
class TWindow;
}

namespace kx::print {

// Control ids, for scripts.
inline constexpr int ID_SETUP_DESTINATIONS = 101;
inline constexpr int ID_SETUP_PAPERS = 102;
inline constexpr int ID_SETUP_PORTRAIT = 103;
inline constexpr int ID_SETUP_LANDSCAPE = 104;

// True when the user accepted a destination; owned by oOwner (nothing: the active window).
bool PrinterSetup(kit::TWindow* oOwner = nullptr);

// The top-level window holding the focus, for dialogs that have no owner given.
kit::TWindow* ActiveWindow();

}  // namespace kx::print

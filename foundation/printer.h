#pragma once
// Whether a default printer is configured.

namespace kx::foundation {

// True when the print spooler names a default printer (the PRINTER or LPDEST variables, the "Default" line of
// the user's or the system's lpoptions, or the scheduler's default), or when the "Device" entry of section
// "Windows" of the Windows profile stand-in ("win.ini" beside the registry stand-in) names one before its
// first comma.
bool LISANYPRINTER();

}  // namespace kx::foundation

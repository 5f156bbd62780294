#pragma once
// INITPRNMSG: after a printer driver upset the program, the user who logs in is warned until he ticks "do not
// show again". The warning's state per user lives in "InitPrn.KX", section [INFO], key "SHOW" + user code.

#include <filesystem>
#include <optional>

namespace kx::menus {

// The warning's file: the current folder's "InitPrn.KX" when that folder is writable, else the same name in
// the per-user state folder.
std::filesystem::path printerWarningFile();
// Tests put the current folder elsewhere; nothing puts the real one back.
void setPrinterWarningFolder(std::optional<std::filesystem::path> folder);

bool INITPRNMSG();

}  // namespace kx::menus

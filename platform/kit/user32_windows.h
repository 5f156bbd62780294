#pragma once
// The "User32" window functions a program calls by name (os::callNative), over this process's windows:
// GetWindowLongA, SetWindowLongA, SetWindowPos, FindWindowExA, ClientToScreen, ScreenToClient, GetCursorPos,
// WindowFromPoint, GetParent, GetWindow, GetWindowRect, GetClientRect, IsWindowVisible, IsWindowEnabled,
// GetWindowTextA, GetClassNameA, GetDlgCtrlID, GetFocus, GetActiveWindow, GetSystemMetrics and
// GetComboBoxInfo. Records are texts passed by reference, laid out as Windows lays them out (POINT 8 bytes,
// RECT 16, COMBOBOXINFO 52 with its size in its first four bytes); a record of another size is refused (0).
// A program registers them once at start.

namespace kx::kit {

void RegisterUser32WindowFunctions();

}  // namespace kx::kit

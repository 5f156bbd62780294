#pragma once
// The window functions of the Windows interface over the kit's own windows, by handle: style words, size,
// place and window order, finding windows, the window tree, coordinates, the cursor and the window under
// it, rectangles, texts, class names and ids. Unknown handles answer 0, false or nothing.
// Functions over other processes' windows (FindWindowA, ShowWindow, IsWindow, ...) are in
// remote_messages.h.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/kit/geometry.h"
#include "platform/kit/window.h"

namespace kx::kit {

struct ComboBoxInfo;

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_ID = -12;

inline constexpr Handle HWND_TOP = 0;
inline constexpr Handle HWND_BOTTOM = 1;
inline constexpr Handle HWND_TOPMOST = 0xFFFFFFFF;    // -1
inline constexpr Handle HWND_NOTOPMOST = 0xFFFFFFFE;  // -2
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;
inline constexpr unsigned SWP_NOACTIVATE = 0x0010;
inline constexpr unsigned SWP_FRAMECHANGED = 0x0020;
inline constexpr unsigned SWP_SHOWWINDOW = 0x0040;
inline constexpr unsigned SWP_HIDEWINDOW = 0x0080;

inline constexpr unsigned GW_HWNDFIRST = 0;
inline constexpr unsigned GW_HWNDLAST = 1;
inline constexpr unsigned GW_HWNDNEXT = 2;
inline constexpr unsigned GW_HWNDPREV = 3;
inline constexpr unsigned GW_OWNER = 4;
inline constexpr unsigned GW_CHILD = 5;

// The style (GWL_STYLE), extended style (GWL_EXSTYLE) or control id (GWL_ID); SetWindowLong answers the
// previous value. A style written takes effect at the next paint, or at once with SetWindowPos and
// SWP_FRAMECHANGED.
std::int64_t GetWindowLong(Handle hWnd, int nIndex);
std::int64_t SetWindowLong(Handle hWnd, int nIndex, std::int64_t nValue);
// Place (x, y: a child's in its parent's client area, a top-level window's on the screen), size, window
// order (HWND_TOPMOST keeps a top-level window above the others) and visibility, as the SWP_ flags say.
bool SetWindowPos(Handle hWnd, Handle hInsertAfter, int x, int y, int cx, int cy, unsigned nFlags);
// A child of hParent (0: a top-level window) after hChildAfter (0: from the first), by Windows class and
// window text, both without regard to case; an empty one matches any. This process's windows only.
Handle FindWindowEx(Handle hParent, Handle hChildAfter, const std::optional<std::string>& cClass,
                    const std::optional<std::string>& cTitle);
std::optional<Point> ClientToScreen(Handle hWnd, Point client);
std::optional<Point> ScreenToClient(Handle hWnd, Point screen);
// Where the mouse was last seen over the kit's windows, on the screen.
Point GetCursorPos();
// The deepest visible, enabled window at a point of the screen (topmost windows first); 0 for none.
Handle WindowFromPoint(Point screen);
// A child's parent, a top-level window's owner.
Handle GetParent(Handle hWnd);
// The window tree in window order: GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDFIRST, GW_HWNDLAST, GW_OWNER.
Handle GetWindow(Handle hWnd, unsigned nCmd);
std::optional<Rect> GetWindowRect(Handle hWnd);  // on the screen
std::optional<Rect> GetClientRect(Handle hWnd);  // (0, 0) at the top left
bool IsWindowVisible(Handle hWnd);               // the window and all its parents
bool IsWindowEnabled(Handle hWnd);
std::string GetWindowText(Handle hWnd);  // an edit's buffer, else the caption
std::string GetClassName(Handle hWnd);   // the Windows class
int GetDlgCtrlID(Handle hWnd);
Handle GetFocus();
// The top-level window holding the focus, else the last top-level window shown.
Handle GetActiveWindow();
bool GetComboBoxInfo(Handle hCombo, ComboBoxInfo& info);

}  // namespace kx::kit

/*
 * Gives the Windows numbers as plain constants, plus the word helpers that split and pack message
 * parameters; nothing here holds state or needs an order of calls. Most styles are bit sets OR-ed
 * into a style word, but static and button types are small numbers in a masked low field and must
 * be compared, not tested with &.
 */
#pragma once
// Windows message numbers, parameters and style bits, with their Windows values: handlers written for the
// Windows class library compare against these numbers, and outside programs send them.

#include <cstdint>

namespace kx::kit {

using WParam = std::uint64_t;
using LParam = std::int64_t;

// Messages.
inline constexpr unsigned WM_CREATE = 0x0001;
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_MOVE = 0x0003;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_ACTIVATE = 0x0006;
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_ENABLE = 0x000A;
inline constexpr unsigned WM_SETTEXT = 0x000C;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_ERASEBKGND = 0x0014;
inline constexpr unsigned WM_SETCURSOR = 0x0020;
inline constexpr unsigned WM_MOUSEACTIVATE = 0x0021;
inline constexpr unsigned WM_SETFONT = 0x0030;
inline constexpr unsigned WM_COPYDATA = 0x004A;
inline constexpr unsigned WM_NOTIFY = 0x004E;
inline constexpr unsigned WM_NCHITTEST = 0x0084;
inline constexpr unsigned WM_GETDLGCODE = 0x0087;
// Each non-client mouse message is its client counterpart minus 0x160: WM_NCLBUTTONDOWN 0x00A1
// plus 0x160 is WM_LBUTTONDOWN 0x0201, and so on through the right-button pair.
inline constexpr unsigned WM_NCMOUSEMOVE = 0x00A0;
inline constexpr unsigned WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr unsigned WM_NCLBUTTONUP = 0x00A2;
inline constexpr unsigned WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr unsigned WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr unsigned WM_NCRBUTTONUP = 0x00A5;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
// The system key messages, sent while Alt is down or for F10, sit four above their plain
// counterparts: WM_KEYDOWN 0x0100, WM_SYSKEYDOWN 0x0104.
inline constexpr unsigned WM_SYSKEYDOWN = 0x0104;
inline constexpr unsigned WM_SYSKEYUP = 0x0105;
inline constexpr unsigned WM_SYSCHAR = 0x0106;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
// The low word of wParam is the command or control id and the high word the notification code; a
// menu command has a high word of 0.
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_HSCROLL = 0x0114;
inline constexpr unsigned WM_VSCROLL = 0x0115;
inline constexpr unsigned WM_INITMENUPOPUP = 0x0117;
inline constexpr unsigned WM_MENUSELECT = 0x011F;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_MBUTTONDOWN = 0x0207;
inline constexpr unsigned WM_MBUTTONUP = 0x0208;
// The high word of wParam is the signed wheel travel, WHEEL_DELTA per notch; HiWord returns it
// unsigned, so one notch toward the user, -120, reads as 0xFF88 until cast to a signed 16-bit
// value.
inline constexpr unsigned WM_MOUSEWHEEL = 0x020A;
inline constexpr unsigned WM_MDICREATE = 0x0220;
inline constexpr unsigned WM_MDIDESTROY = 0x0221;
inline constexpr unsigned WM_MDIACTIVATE = 0x0222;
inline constexpr unsigned WM_MDIRESTORE = 0x0223;
inline constexpr unsigned WM_MDINEXT = 0x0224;
inline constexpr unsigned WM_MDIMAXIMIZE = 0x0225;
inline constexpr unsigned WM_MDITILE = 0x0226;
inline constexpr unsigned WM_MDICASCADE = 0x0227;
inline constexpr unsigned WM_MDIICONARRANGE = 0x0228;
inline constexpr unsigned WM_MDIGETACTIVE = 0x0229;
inline constexpr unsigned BM_GETCHECK = 0x00F0;
inline constexpr unsigned BM_SETCHECK = 0x00F1;
inline constexpr unsigned BM_CLICK = 0x00F5;
// Numbers from here up are left to a program's own window classes, so they cannot clash with the
// system messages above.
inline constexpr unsigned WM_USER = 0x0400;

// Virtual keys.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
// The Alt key.
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_CAPITAL = 0x14;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
// Function keys are numbered in a row from here: F4 is 0x70 + 3 and F10 is 0x70 + 9.
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F4 = 0x73;
inline constexpr unsigned VK_F6 = 0x75;
inline constexpr unsigned VK_F10 = 0x79;
inline constexpr unsigned VK_NUMLOCK = 0x90;

// Mouse key flags in wParam.
inline constexpr unsigned MK_LBUTTON = 0x01;
// The flags are bits and combine: a move with the left button down and Shift held carries 0x01 |
// 0x04 = 0x05.
inline constexpr unsigned MK_RBUTTON = 0x02;
inline constexpr unsigned MK_SHIFT = 0x04;
inline constexpr unsigned MK_CONTROL = 0x08;
inline constexpr unsigned MK_MBUTTON = 0x10;
// One notch of the mouse wheel in WM_MOUSEWHEEL.
inline constexpr int WHEEL_DELTA = 120;
// WM_ACTIVATE states.
inline constexpr unsigned WA_INACTIVE = 0;
inline constexpr unsigned WA_ACTIVE = 1;

// Dialog results and command notifications.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// Being 0, a click packs as MakeLong(id, BN_CLICKED), which equals the bare id: for button 101
// wParam is 101, the same as menu command 101.
inline constexpr unsigned BN_CLICKED = 0;
// These travel in WM_SYSCOMMAND's wParam; Windows uses its low four bits itself, so a handler
// compares wParam & 0xFFF0 with them.
inline constexpr unsigned SC_SIZE = 0xF000;
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_NEXTWINDOW = 0xF040;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_KEYMENU = 0xF100;
inline constexpr unsigned SC_RESTORE = 0xF120;
// Non-client hit-test codes.
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTMENU = 5;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
// The sizing edges and corners run from 10 to 17 without gaps, so one range test finds any sizing
// border.
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;
inline constexpr int HTBORDER = 18;
inline constexpr int HTCLOSE = 20;
// WM_GETDLGCODE answers.
inline constexpr unsigned DLGC_WANTARROWS = 0x01;
// The answers are bits and combine: a control wanting every key and character answers 0x04 | 0x80
// = 0x84.
inline constexpr unsigned DLGC_WANTTAB = 0x02;
inline constexpr unsigned DLGC_WANTALLKEYS = 0x04;
inline constexpr unsigned DLGC_WANTCHARS = 0x80;
// Scroll codes of WM_HSCROLL and WM_VSCROLL.
inline constexpr unsigned SB_LINEUP = 0;
inline constexpr unsigned SB_LINEDOWN = 1;
inline constexpr unsigned SB_PAGEUP = 2;
inline constexpr unsigned SB_PAGEDOWN = 3;
inline constexpr unsigned SB_THUMBPOSITION = 4;
inline constexpr unsigned SB_THUMBTRACK = 5;
inline constexpr unsigned SB_TOP = 6;
inline constexpr unsigned SB_BOTTOM = 7;
inline constexpr unsigned SB_ENDSCROLL = 8;

// Window styles.
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero, so an overlapped top-level window is one with neither WS_POPUP nor
// WS_CHILD set; testing style & WS_OVERLAPPED is always false.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME, so a caption test must see both bits, as (style &
// WS_CAPTION) == WS_CAPTION does; style & WS_CAPTION alone is also true for a bare border.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
// These reuse the bits of WS_GROUP and WS_TABSTOP: the group and tab-stop meaning applies to
// controls, the box meaning to top-level windows.
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
// Extended styles go in a separate style word, so WS_EX_STATICEDGE can share a value with
// WS_MINIMIZEBOX without clashing.
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr std::uint32_t WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;
inline constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;
inline constexpr std::uint32_t DS_SETFONT = 0x0040;
inline constexpr std::uint32_t DS_MODALFRAME = 0x0080;
inline constexpr std::uint32_t DS_CENTER = 0x0800;
inline constexpr std::uint32_t DS_CONTEXTHELP = 0x2000;
inline constexpr std::uint32_t SS_LEFT = 0x00;
inline constexpr std::uint32_t SS_CENTER = 0x01;
inline constexpr std::uint32_t SS_RIGHT = 0x02;
// Static types are numbers, not bits: SS_ICON 0x03 has the bits of SS_CENTER and SS_RIGHT, so the
// type is compared as (style & SS_TYPEMASK) == SS_ICON.
inline constexpr std::uint32_t SS_ICON = 0x03;
inline constexpr std::uint32_t SS_BLACKRECT = 0x04;
inline constexpr std::uint32_t SS_GRAYRECT = 0x05;
inline constexpr std::uint32_t SS_WHITERECT = 0x06;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x07;
inline constexpr std::uint32_t SS_GRAYFRAME = 0x08;
inline constexpr std::uint32_t SS_WHITEFRAME = 0x09;
inline constexpr std::uint32_t SS_SIMPLE = 0x0B;
inline constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr std::uint32_t SS_OWNERDRAW = 0x0D;
inline constexpr std::uint32_t SS_BITMAP = 0x0E;
inline constexpr std::uint32_t SS_ETCHEDHORZ = 0x10;
inline constexpr std::uint32_t SS_ETCHEDVERT = 0x11;
inline constexpr std::uint32_t SS_ETCHEDFRAME = 0x12;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;
inline constexpr std::uint32_t SS_NOTIFY = 0x100;
inline constexpr std::uint32_t SS_CENTERIMAGE = 0x200;
inline constexpr std::uint32_t SS_SUNKEN = 0x1000;
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_CHECKBOX = 0x2;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
inline constexpr std::uint32_t BS_3STATE = 0x5;
inline constexpr std::uint32_t BS_AUTO3STATE = 0x6;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr std::uint32_t BS_OWNERDRAW = 0xB;
// Button types fill the low four bits the same way: BS_AUTOCHECKBOX | BS_LEFTTEXT is 0x23, whose
// type is 0x23 & 0xF = 3.
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;
inline constexpr std::uint32_t BS_LEFTTEXT = 0x20;
// ES_LEFT is zero and cannot be tested with &; an edit is left-aligned when neither ES_CENTER nor
// ES_RIGHT is set.
inline constexpr std::uint32_t ES_LEFT = 0x0000;
inline constexpr std::uint32_t ES_CENTER = 0x0001;
inline constexpr std::uint32_t ES_RIGHT = 0x0002;
inline constexpr std::uint32_t ES_MULTILINE = 0x0004;
inline constexpr std::uint32_t ES_UPPERCASE = 0x0008;
inline constexpr std::uint32_t ES_LOWERCASE = 0x0010;
inline constexpr std::uint32_t ES_PASSWORD = 0x0020;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t ES_WANTRETURN = 0x1000;
inline constexpr std::uint32_t ES_NUMBER = 0x2000;
inline constexpr std::uint32_t SBS_HORZ = 0;
inline constexpr std::uint32_t SBS_VERT = 1;

// Low and high words of a message parameter, as the Windows macros take them.
constexpr unsigned LoWord(std::uint64_t v) {
    return static_cast<unsigned>(v & 0xFFFF);
}
// Only bits 16 to 31 count; bits above them in a 64-bit WParam are dropped. For 0x00120034, LoWord
// gives 0x34 and HiWord 0x12.
constexpr unsigned HiWord(std::uint64_t v) {
    return static_cast<unsigned>((v >> 16) & 0xFFFF);
}
constexpr LParam MakeLong(unsigned lo, unsigned hi) {
    // Each half is cut to 16 bits and the result is never negative: MakeLong(0x34, 0x12) is
    // 0x00120034, and MakeLong(0, 0xFFFF) is the positive 0xFFFF0000.
    return static_cast<LParam>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
// Signed coordinates packed in a mouse message's lParam.
constexpr int XOf(LParam l) {
    // The signed 16-bit cast lets points left of or above the origin come back negative: a low
    // word of 0xFFFF reads as -1.
    return static_cast<std::int16_t>(l & 0xFFFF);
}
constexpr int YOf(LParam l) {
    return static_cast<std::int16_t>((l >> 16) & 0xFFFF);
}

}  // namespace kx::kit

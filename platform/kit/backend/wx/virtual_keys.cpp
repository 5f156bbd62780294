/*
 * Maps wx key codes onto the Windows virtual-key numbering used by the kit's key messages. Letters
 * and digits keep their uppercase character, and the function keys and numeric-pad digits count up
 * from a base code. The rest go through a switch in which a main-keyboard key and its numeric-pad
 * twin share one code.
 */
#include "platform/kit/backend/wx/virtual_keys.h"

#include <wx/defs.h>

namespace kx::kit::wx {

unsigned VirtualKey(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return static_cast<unsigned>(code);
    // Lowercase letters fold to uppercase, so 'q' and 'Q' give the same key: 'q' - 'a' + 'A' is
    // 'Q'.
    if (code >= 'a' && code <= 'z') return static_cast<unsigned>(code - 'a' + 'A');
    // Relies on wx numbering F1 to F24 one after another: F3 is WXK_F1 + 2 and gives 0x72.
    if (code >= WXK_F1 && code <= WXK_F24) return 0x70u + static_cast<unsigned>(code - WXK_F1);
    // Numeric-pad digits count up the same way: numpad 7 gives 0x67.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return 0x60u + static_cast<unsigned>(code - WXK_NUMPAD0);
    // Each numeric-pad Enter, navigation or operator key gives the same code as its main-keyboard
    // twin, so the kit cannot tell the two apart.
    switch (code) {
        case WXK_BACK:
            return 0x08;
        case WXK_TAB:
            return 0x09;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return 0x0D;
        case WXK_SHIFT:
            return 0x10;
        case WXK_CONTROL:
            return 0x11;
        case WXK_ALT:
            return 0x12;
        case WXK_PAUSE:
            return 0x13;
        case WXK_CAPITAL:
            return 0x14;
        case WXK_ESCAPE:
            return 0x1B;
        case WXK_SPACE:
            return 0x20;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return 0x21;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return 0x22;
        case WXK_END:
        case WXK_NUMPAD_END:
            return 0x23;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            return 0x24;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            return 0x25;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return 0x26;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            return 0x27;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return 0x28;
        case WXK_INSERT:
        case WXK_NUMPAD_INSERT:
            return 0x2D;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return 0x2E;
        case WXK_MULTIPLY:
        case WXK_NUMPAD_MULTIPLY:
            return 0x6A;
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            return 0x6B;
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            return 0x6D;
        case WXK_DECIMAL:
        case WXK_NUMPAD_DECIMAL:
            return 0x6E;
        case WXK_DIVIDE:
        case WXK_NUMPAD_DIVIDE:
            return 0x6F;
        case WXK_NUMLOCK:
            return 0x90;
        case WXK_SCROLL:
            return 0x91;
        // Punctuation such as ',' and any other code not listed above land here.
        default:
            return 0;
    }
}

}  // namespace kx::kit::wx

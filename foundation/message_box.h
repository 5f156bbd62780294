#pragma once
// The program's message box: a modal dialog built in memory with a system icon and sound, the message
// word-wrapped beside the icon, up to five buttons in a right-aligned row, and optionally closing by itself
// after some seconds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/geometry.h"
#include "platform/rt/value.h"

namespace kx::kit {
class TFont;
}

namespace kx::foundation {

// Where everything of the box stands, in pixels of its client area.
struct AlertLayout {
    int bh = 0;  // line height
    int tw = 0;  // text width
    int bw = 0;  // button width
    int th = 0;  // text height
    int cw = 0;  // client width
    int ch = 0;  // client height
    kit::Rect textRect;
    kit::Point iconAt;
    std::vector<kit::Rect> buttons;
};

// The message with its line breaks made: line feed + carriage return and ";" become carriage return + line
// feed.
std::string AlertText(std::string_view cMsg);
AlertLayout LayOutAlert(std::string_view text, const std::vector<std::string>& aButtons,
                        const kit::TFont& font, bool lTouch);

// _ALERT([cMsg], [aButtons | nSeconds], [cTitle], [nIcon]): the number of the button pressed (1-based), 0
// when the box was closed otherwise, timed out, or was given no buttons (nothing, an empty list or 0).
int _ALERT(std::optional<std::string> cMsg = {}, const rt::Value& aButtons = {},
           std::optional<std::string> cTitle = {}, std::optional<int> nIcon = {});

}  // namespace kx::foundation

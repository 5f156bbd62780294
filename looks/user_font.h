#pragma once
// The user font: the description {face, width, height, bold, italic} kept among the look settings, and the
// font the library's list screens make from it.

#include <memory>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::kit {
class TFont;
}

namespace kx::looks {

// aFont, when it is an array, becomes the stored description (that very array, not a copy). With lCreate a
// new font is made from the stored description (the caller owns it): when both sizes are negative they are
// first made positive in the stored array itself; before any description is stored it is the dialog font.
// Without lCreate nothing is made and nullptr is the answer.
std::shared_ptr<kit::TFont> OUSERFONT(const rt::Value& aFont = {}, bool lCreate = true);
// The user font of cAlias's current row: {face trimmed, -|nWidth|, -|nHeight|, lBold, lItalic}; a field the
// table lacks takes the dialog font's value.
rt::Value MAKEARRAY(std::string_view cAlias);
// The description of the dialog font, not bold, not italic.
rt::Value DialogFontArray();
// A font from a description array (missing or mistyped elements: the dialog font's).
std::shared_ptr<kit::TFont> FontFromArray(const rt::Value& aFont);

}  // namespace kx::looks

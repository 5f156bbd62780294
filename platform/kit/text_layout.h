#pragma once
// How DrawText breaks a text into lines: at carriage returns and line feeds, and with DT_WORDBREAK between
// words where a line would pass the width (a word wider than the width keeps a line of its own). With the
// prefix rule (no DT_NOPREFIX) "&x" underlines x and "&&" is one "&".

#include <string>
#include <string_view>
#include <vector>

namespace kx::kit {

class TFont;

struct TextLine {
    std::string text;   // CP1252, prefixes removed
    int width = 0;      // pixels
    int prefixAt = -1;  // byte to underline
};

std::vector<TextLine> LayOutText(std::string_view text, const TFont& font, int width, unsigned flags);

}  // namespace kx::kit

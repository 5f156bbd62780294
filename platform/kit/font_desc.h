#pragma once
// A logical font as Windows describes it (the LOGFONT fields the system uses).

#include <string>

namespace kx::kit {

struct FontDesc {
    std::string cFaceName = "MS Shell Dlg";  // a Windows face name, CP1252
    // Windows' sign rule: negative = character height in pixels, positive = cell height (with the internal
    // leading), 0 = the default height.
    int nHeight = 0;
    int nWidth = 0;     // 0: the face's natural width
    int nWeight = 400;  // 700 bold
    bool lItalic = false;
    bool lUnderline = false;
    bool lStrikeOut = false;
    int nEscapement = 0;
    int nOrientation = 0;
    int nCharSet = 0;
    int nOutPrecision = 0;
    int nClipPrecision = 0;
    int nQuality = 0;
    int nPitchFamily = 0;

    bool lBold() const { return nWeight >= 600; }
    bool operator==(const FontDesc&) const = default;
};

}  // namespace kx::kit

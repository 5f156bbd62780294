/*
 * Small helpers for the recorder, built on the run time's text functions and the kit's rectangles
 * and fonts.
 */
#include "testscript/window_functions.h"

#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::testscript {

std::string STRTRIM(const rt::Value& n) {
    return std::string(rt::alltrim(rt::str(n)));
}

std::string CHARIN(std::string_view cText, std::string_view cChars) {
    std::string found;
    for (char c : cChars)
        if (cText.find(c) != std::string_view::npos) found += c;
    return found;
}

std::string HUNGARA(std::string_view cName) {
    std::string name = rt::lower(cName);
    // "NOMBRE" gives "nOmbre".
    if (name.size() > 1) name[1] = rt::upper(name.substr(1, 1))[0];
    return name;
}

bool INTERSECTRECT(const kit::Rect& aRect1, const kit::Rect& aRect2) {
    return !aRect1.intersect(aRect2).empty();
}

bool PTINRECT(int nRow, int nCol, const kit::Rect& aRect) {
    // The row and column become the point's y and x.
    return aRect.contains({nCol, nRow});
}

std::string XPADR(std::string cText, int nPixels, const kit::TFont& oFont) {
    // The text is measured again after each blank, and a text already wide enough comes back
    // unchanged.
    while (oFont.TextExtent(cText).cx < nPixels)
        cText += ' ';
    return cText;
}

}  // namespace kx::testscript

#pragma once
// Small functions of the recorder over numbers, texts, rectangles and windows. Rectangles as the run time
// passes them are arrays {top, left, bottom, right}.

#include <string>
#include <string_view>

#include "platform/kit/font.h"
#include "platform/kit/geometry.h"
#include "platform/rt/value.h"

namespace kx::testscript {

// The number as text without leading or trailing blanks.
std::string STRTRIM(const rt::Value& n);
// The characters of cChars, in their order, that occur anywhere in cText.
std::string CHARIN(std::string_view cText, std::string_view cChars);
// The two rectangles overlap (their intersection is not empty).
bool INTERSECTRECT(const kit::Rect& aRect1, const kit::Rect& aRect2);
// The point (x = nCol, y = nRow) lies in the rectangle: top and left edges in, bottom and right out.
bool PTINRECT(int nRow, int nCol, const kit::Rect& aRect);
// A member name as the editor lists it: first letter lower case, second upper case, the rest lower case.
std::string HUNGARA(std::string_view cName);
// cText with blanks added until it is at least nPixels wide in the font.
std::string XPADR(std::string cText, int nPixels, const kit::TFont& oFont);

}  // namespace kx::testscript

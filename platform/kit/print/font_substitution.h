#pragma once
// A face that is not installed is replaced by the one fontconfig finds for it (its metrics and the PDF use
// that face, as Pango draws with it); the replacement is written once per face to standard error, so that a
// listing that looks different says why.

#include <string>

namespace kx::kit {
class TFont;
}

namespace kx::print {

// The family Pango draws the font with; the first time a face turns out to be missing, says so.
std::string NoteFontFace(const kit::TFont& oFont);

}  // namespace kx::print

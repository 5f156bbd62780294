#pragma once
// Fonts.dbf, the shared table of report fonts in the report folder: order 1 by NFONT, order 2 by the face in
// capitals (25 characters) and the colour (10 characters). Rows are only added here, each with the highest
// number plus one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::looks {

inline constexpr std::string_view kFontsTable = "Fonts";

// A report font as a row holds it.
struct FontRow {
    std::int64_t nFont = 0;
    std::string cFaceName;  // trimmed
    bool lBold = false;
    bool lItalic = false;
    std::int64_t nWidth = 0;
    std::int64_t nHeight = 0;
    std::int64_t nColor = 0;
};

// The NCOLOR of font nFont, 0 when there is none (or no table); the alias's position is kept.
std::int64_t NGETCOLORFONT(std::int64_t nFont, std::string_view cFontsAlias);
// The colour step of a save: font nFont with nColour. A font whose row has that colour keeps its number;
// else the row of the same face, bold, italic, sizes and that colour, else a new such row. A number
// without a row, or a failed append, leaves nFont as it was.
void USETCOLORFONT(std::string_view cFontsAlias, std::int64_t& nFont, std::int64_t nColour);

// The row of nFont (order 1), when there is one; the alias stands on it.
std::optional<FontRow> FindFont(std::string_view cFontsAlias, std::int64_t nFont);
// The row of order 2 with the font's face and colour whose bold, italic and absolute sizes are the font's;
// nothing when there is none.
std::optional<FontRow> FindSameFont(std::string_view cFontsAlias, const FontRow& font);
// Appends the font under the append lock with the next number; its number, nothing when the append failed.
std::optional<std::int64_t> AddFont(std::string_view cFontsAlias, const FontRow& font);
// The key of order 2 for a face and a colour.
std::string FaceColourKey(std::string_view cFaceName, std::int64_t nColour);

}  // namespace kx::looks

/*
 * Reads and appends rows of the fonts table through a named alias. FindFont seeks order 1 by
 * number, and FindSameFont seeks order 2 by the face-and-colour key and then walks the run of rows
 * that follow. AddFont appends a row with the next number. NGETCOLORFONT and USETCOLORFONT wrap
 * these in KeptPosition, so the alias is back where the caller left it however they return. A
 * change of colour never edits a row: it finds or adds a row with the new colour and hands back
 * that row's number.
 */
#include "looks/font_rows.h"

#include <cstdlib>

#include "looks/alias_fields.h"
#include "looks/value_guards.h"
#include "platform/db/engine.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/records.h"

namespace kx::looks {
namespace {

using rt::Value;

// The face part of the order-2 key: the face in capitals padded to 25 characters, followed by the
// colour as rt::str gives it in 10 characters.
constexpr int kFaceWidth = 25;

// The alias's position comes back however the walk ends.
class KeptPosition {
  public:
    // The snapshot is taken when the object is made, and the destructor restores it, so every
    // early return of the caller restores the position too.
    explicit KeptPosition(std::string_view cAlias) : alias_(cAlias), saved_(tables::ASETSTATUS(cAlias)) {}
    ~KeptPosition() { tables::GETSTATUS(alias_, saved_); }

  private:
    std::string alias_;
    tables::PositionSnapshot saved_;
};

std::int64_t numberField(std::string_view cAlias, std::string_view cField) {
    return NVALTON(FieldOf(cAlias, cField)).asInteger();
}

// Reads the row the alias stands on. A face that is not a string becomes empty, and trailing
// padding is cut so that keys and comparisons use the bare face.
FontRow currentRow(std::string_view cAlias) {
    const Value face = FieldOf(cAlias, "CFACENAME");
    return {numberField(cAlias, "NFONT"),
            face.isString() ? std::string(rt::rtrim(face.text())) : std::string(),
            LVALTOL(FieldOf(cAlias, "LBOLD")),
            LVALTOL(FieldOf(cAlias, "LITALIC")),
            numberField(cAlias, "NWIDTH"),
            numberField(cAlias, "NHEIGHT"),
            numberField(cAlias, "NCOLOR")};
}

// False when the alias has no work area, the order cannot be set or the key is absent, so a true
// result always means the alias stands on the found row.
bool seekIn(std::string_view cAlias, int nOrder, const Value& key) {
    db::WorkArea* area = db::workspace().area(cAlias);
    return area && db::setOrder(*area, Value::integer(nOrder)) && db::seek(*area, key, false);
}

// Sizes are compared by absolute value, so a height stored as -12 matches 12. Face and colour are
// checked by FindSameFont's loop, not here.
bool sameLook(const FontRow& a, const FontRow& b) {
    return a.lBold == b.lBold && a.lItalic == b.lItalic && std::llabs(a.nWidth) == std::llabs(b.nWidth) &&
           std::llabs(a.nHeight) == std::llabs(b.nHeight);
}

}  // namespace

std::string FaceColourKey(std::string_view cFaceName, std::int64_t nColour) {
    return rt::padR(rt::upper(cFaceName), kFaceWidth) + rt::str(Value::integer(nColour), 10);
}

std::optional<FontRow> FindFont(std::string_view cFontsAlias, std::int64_t nFont) {
    if (!seekIn(cFontsAlias, 1, Value::integer(nFont))) return std::nullopt;
    return currentRow(cFontsAlias);
}

std::optional<FontRow> FindSameFont(std::string_view cFontsAlias, const FontRow& font) {
    if (!seekIn(cFontsAlias, 2, Value::string(FaceColourKey(font.cFaceName, font.nColor))))
        return std::nullopt;
    // seekIn returned true, so the area exists.
    db::WorkArea& area = *db::workspace().area(cFontsAlias);
    // The seek lands on the first row of the key, and rows of the same face and colour follow it
    // in order 2. The walk stops at the first row whose face (as LCOMPARE judges it) or colour
    // differs.
    for (; !area.eof(); db::skip(area)) {
        FontRow row = currentRow(cFontsAlias);
        if (!LCOMPARE(Value::string(row.cFaceName), Value::string(font.cFaceName)) ||
            row.nColor != font.nColor)
            break;
        if (sameLook(row, font)) return row;
    }
    return std::nullopt;
}

std::optional<std::int64_t> AddFont(std::string_view cFontsAlias, const FontRow& font) {
    db::WorkArea* area = db::workspace().area(cFontsAlias);
    if (!area) return std::nullopt;
    db::setOrder(*area, Value::integer(1));
    area->goBottom();
    // Order 1 puts the highest NFONT last: a bottom row of 7 gives 8, and an empty table, where
    // goBottom leaves eof set, gives 1.
    const std::int64_t nFont = area->eof() ? 1 : numberField(cFontsAlias, "NFONT") + 1;
    // LNETRECADD takes no alias, so the fonts alias is made current first.
    SelectAlias(cFontsAlias);
    if (!tables::LNETRECADD()) return std::nullopt;
    PutField(cFontsAlias, "NFONT", Value::integer(nFont));
    PutField(cFontsAlias, "CFACENAME", Value::string(font.cFaceName));
    PutField(cFontsAlias, "LBOLD", Value::logical(font.lBold));
    PutField(cFontsAlias, "LITALIC", Value::logical(font.lItalic));
    PutField(cFontsAlias, "NWIDTH", Value::integer(font.nWidth));
    PutField(cFontsAlias, "NHEIGHT", Value::integer(font.nHeight));
    PutField(cFontsAlias, "NCOLOR", Value::integer(font.nColor));
    area->unlockRecord(area->recno());
    return nFont;
}

std::int64_t NGETCOLORFONT(std::int64_t nFont, std::string_view cFontsAlias) {
    if (!db::workspace().area(cFontsAlias)) return 0;
    KeptPosition kept(cFontsAlias);
    const std::optional<FontRow> row = FindFont(cFontsAlias, nFont);
    return row ? row->nColor : 0;
}

void USETCOLORFONT(std::string_view cFontsAlias, std::int64_t& nFont, std::int64_t nColour) {
    if (!db::workspace().area(cFontsAlias)) return;
    KeptPosition kept(cFontsAlias);
    // The row is copied and only the copy's colour changes; the row of nFont itself is left as it
    // was.
    std::optional<FontRow> font = FindFont(cFontsAlias, nFont);
    // A missing row or an unchanged colour returns with nFont untouched.
    if (!font || font->nColor == nColour) return;
    font->nColor = nColour;
    if (const std::optional<FontRow> same = FindSameFont(cFontsAlias, *font)) {
        nFont = same->nFont;
    } else if (const std::optional<std::int64_t> added = AddFont(cFontsAlias, *font)) {
        nFont = *added;
    }
}

}  // namespace kx::looks

/*
 * Works on the two kinds of font the look dialog edits. The user font is a five-part array in the
 * working copy: face, width, height, bold and italic. Report fonts are numbered rows of the fonts
 * table open under the working copy's alias. CFONTTITLE describes the user font and CLR_CHOOSEFONT
 * replaces it from the font dialog. SELECTFONT finds a report font row, lets the user change it,
 * reuses an identical row or adds a new one, and answers the row's number.
 */
#include "looks/font_choice.h"

#include <cmath>

#include "host/hooks.h"
#include "looks/font_rows.h"
#include "looks/user_font.h"
#include "looks/value_guards.h"
#include "looks/working_copy.h"
#include "platform/db/engine.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/array.h"
#include "platform/rt/numbers.h"

namespace kx::looks {
namespace {

using rt::Value;

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

const Value& part(const Value& aFont, std::size_t n) {
    static const Value none;
    // Parts count from 1; a missing or short array gives a nil Value.
    return aFont.isArray() && aFont.array().size() >= n ? aFont.array().at(n) : none;
}

// The font a report-font row describes.
kit::FontDesc descOf(const FontRow& row) {
    kit::FontDesc desc;
    desc.cFaceName = row.cFaceName;
    desc.nWidth = int(row.nWidth);
    desc.nHeight = int(row.nHeight);
    // Bold maps to weight 700, anything else to 400.
    desc.nWeight = row.lBold ? kBoldWeight : kNormalWeight;
    desc.lItalic = row.lItalic;
    return desc;
}

// The row to start from: nFont, else number 1, else the first row; an empty table starts from "Arial".
std::optional<FontRow> startingRow(const std::string& cAlias, std::int64_t nFont) {
    // Falls back from nFont to row 1 to the first row; with no open alias or an empty table it
    // answers nullopt, which SELECTFONT turns into a new Arial row.
    if (std::optional<FontRow> row = FindFont(cAlias, nFont)) return row;
    if (std::optional<FontRow> row = FindFont(cAlias, 1)) return row;
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return std::nullopt;
    db::goTop(*area);
    if (area->eof()) return std::nullopt;
    // The first row's NFONT is looked up again to get the whole row.
    return FindFont(cAlias, NVALTON(db::fieldGet(*area, db::fieldPos(*area, "NFONT"))).asInteger());
}

// The candidate row through the host's guards.
FontRow candidateOf(const kit::FontChoice& choice) {
    host::Hooks& hooks = host::hooks();
    const kit::FontDesc& desc = choice.font;
    // The number starts at 0 and SELECTFONT fills it in afterwards; any weight above 400 counts as
    // bold.
    return {0,
            desc.cFaceName,
            hooks.TI_LVALTOL(Value::logical(desc.nWeight > kNormalWeight)),
            hooks.TI_LVALTOL(Value::logical(desc.lItalic)),
            hooks.TI_NVALTON(Value::integer(desc.nWidth)).asInteger(),
            hooks.TI_NVALTON(Value::integer(desc.nHeight)).asInteger(),
            hooks.TI_NVALTON(Value::integer(choice.nColour)).asInteger()};
}

void showOnLabel(kit::TSay& oLabel, const FontRow& font) {
    // The height is shown through NSIZE as a number 3 wide with no decimals.
    std::string text = font.cFaceName + ", " + rt::str(Value::decimal(NSIZE(double(font.nHeight)), 2), 3, 0);
    if (font.lBold) text += " Negrita";
    if (font.lItalic) text += " Cursiva";
    oLabel.SetText(text);
    oLabel.SetColor(kit::Colour(font.nColor), oLabel.nClrPane);
    oLabel.Refresh();
}

}  // namespace

std::string CFONTTITLE() {
    const Value& font = workingCopy().aUserFont;
    const Value& face = part(font, 1);
    const Value& height = part(font, 3);
    // A missing height counts as 0, and the point size is truncated; "\n\r" separates the size
    // from the style words.
    const double points = NSIZE(height.isNumber() ? height.asDouble() : 0);
    std::string text = (face.isString() ? face.string() : std::string()) + ", " +
                       rt::numberText(Value::integer(std::int64_t(std::trunc(points)))) + "\n\r";
    if (LVALTOL(part(font, 4))) text += "Negrita ";
    if (LVALTOL(part(font, 5))) text += "Cursiva";
    return text;
}

void CLR_CHOOSEFONT() {
    Value& font = workingCopy().aUserFont;
    const std::shared_ptr<kit::TFont> current = FontFromArray(font);
    std::optional<kit::FontChoice> chosen = kit::ChooseFont({current->Desc(), 0});
    if (chosen) {
        const kit::FontDesc& desc = chosen->font;
        // The font is bold only when the dialog says so and the weight reaches 700.
        const bool lBold = desc.lBold() && desc.nWeight >= kBoldWeight;
        font = Value::arrayOf({Value::string(desc.cFaceName), Value::integer(desc.nWidth),
                               Value::integer(desc.nHeight), Value::logical(lBold),
                               Value::logical(desc.lItalic)});
    }
    kit::SysRefresh();
}

std::int64_t SELECTFONT(std::int64_t nFont, kit::TSay* oLabel, bool lChoose) {
    const std::string cAlias = workingCopy().cFontsAlias;
    const std::optional<FontRow> start = startingRow(cAlias, nFont);
    // Without a starting row, the default Arial row is used, and mustAdd makes sure it is added.
    const FontRow begun = start.value_or(FontRow{0, "Arial", false, false, 5, 14, 0});
    bool mustAdd = !start;
    kit::FontChoice shown{descOf(begun), kit::Colour(begun.nColor)};
    if (lChoose) {
        if (std::optional<kit::FontChoice> chosen = kit::ChooseFont(shown)) shown = *chosen;
        // Choosing always asks for an add, even when the dialog was cancelled, unless an identical
        // row is found below.
        mustAdd = true;
    }
    FontRow candidate = candidateOf(shown);
    // The starting row's number is carried over, 0 for the default Arial row.
    candidate.nFont = begun.nFont;
    if (lChoose) {
        // An identical row is reused instead of adding another.
        if (const std::optional<FontRow> same = FindSameFont(cAlias, candidate)) {
            candidate = *same;
            mustAdd = false;
        }
    }
    if (mustAdd) {
        // If AddFont gives no number, the candidate keeps the starting row's number.
        if (const std::optional<std::int64_t> added = AddFont(cAlias, candidate)) candidate.nFont = *added;
    }
    if (oLabel) showOnLabel(*oLabel, candidate);
    // If nFont 7 is absent, row 1 exists and nothing is chosen, row 1 is shown and 1 is answered,
    // with nothing added.
    return candidate.nFont;
}

}  // namespace kx::looks

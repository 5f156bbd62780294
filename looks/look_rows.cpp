/*
 * Moves one user's row of the colour table to and from the look settings. Loading walks the
 * setting definitions, stores each field whose type matches, and reads the four report colours
 * from the fonts table. Saving locks the row, writes the colour dialog's working copy and the
 * current settings, unlocks, then loads the row back. A code with no row gets one appended with
 * defaults, and deleting locks and removes the row.
 */
#include "looks/look_rows.h"

#include <algorithm>
#include <array>

#include "foundation/settings.h"
#include "looks/alias_fields.h"
#include "looks/colour_table.h"
#include "looks/font_rows.h"
#include "looks/look_settings.h"
#include "looks/look_view.h"
#include "looks/session_calls.h"
#include "looks/user_font.h"
#include "looks/working_copy.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "tables/locks.h"

namespace kx::looks {
namespace {

using rt::Value;

// Each report-font number and the colour of its kind.
constexpr std::array<std::pair<Look, Look>, 4> kReportFonts = {{{Look::Titulo, Look::ClrTitulo},
                                                                {Look::Linea, Look::ClrLinea},
                                                                {Look::STotal, Look::ClrSTotal},
                                                                {Look::Total, Look::ClrTotal}}};

// The user font's fields and their places in the description.
constexpr std::array<std::string_view, 5> kUserFontFields = {"cFaceName", "nWidth", "nHeight", "lBold",
                                                             "lItalic"};

// Maps a report colour to its font number, for example ClrLinea to Linea. Any other look maps to
// itself.
Look fontOfColour(Look colour) {
    for (const auto& [font, kind] : kReportFonts)
        if (kind == colour) return font;
    return colour;
}

// A field of the wrong type is stored as nil, so that setting answers its fallback.
bool ofItsType(const LookDef& def, const Value& value) {
    return def.lLogical ? value.isLogical() : value.isNumber();
}

// Seeks by code in order 1. Answers null when the alias is not open or the code has no row.
db::WorkArea* seekCode(std::string_view cAlias, std::string_view cCode) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return nullptr;
    db::setOrder(*area, Value::integer(1));
    return db::seek(*area, Value::string(cCode), false) ? area : nullptr;
}

void unlockCurrent(db::WorkArea& area) {
    area.unlockRecord(area.recno());
}

void appendDefaultRow(std::string_view cAlias, std::string_view cCode, std::string_view cFontsAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area || !SelectAlias(cAlias)) return;
    db::setOrder(*area, Value::integer(1));
    // When the record cannot be added, nothing is written.
    if (!tables::LNETRECADD()) return;
    for (const auto& [cField, value] : DefaultColorRow(cCode))
        PutField(cAlias, cField, value);
    // The new row is unlocked only after all its default fields are written.
    unlockCurrent(*area);
    // Another user's new row is not this process's look.
    if (LoggedInUser() == cCode) LOADCOLORS(cAlias, cFontsAlias);
}

void writeEdits(std::string_view cAlias, std::string_view cFontsAlias) {
    const WorkingCopy& copy = workingCopy();
    // The colours the dialog copies are taken from the working copy, not from the settings.
    for (std::size_t i = 0; i < kCopiedColours.size(); ++i)
        PutField(cAlias, DefOf(kCopiedColours[i]).cField, copy.aColours[i]);
    for (const auto& [font, colour] : kReportFonts) {
        const Value& stored = StoredLook(font);
        // A report font with no number leaves both its colour in the fonts table and its field
        // untouched.
        if (!stored.isNumber()) continue;
        std::int64_t nFont = stored.asInteger();
        USETCOLORFONT(cFontsAlias, nFont, LookValue(colour).asInteger());
        StoreLook(font, Value::integer(nFont));
        PutField(cAlias, DefOf(font).cField, Value::integer(nFont));
    }
    // A field is written only when the copy's array has that many elements. The array is read from
    // 1, so field i takes element i+1.
    for (std::size_t i = 0; i < kUserFontFields.size(); ++i)
        if (copy.aUserFont.isArray() && copy.aUserFont.array().size() > i)
            PutField(cAlias, kUserFontFields[i], copy.aUserFont.array().at(i + 1));
    for (const LookDef& def : LookDefs()) {
        // This loop writes only LineStyle and the looks after it.
        if (def.which < Look::LineStyle) continue;
        // The list flag is saved as stored, not as its accessor answers.
        const Value value = def.which == Look::ColorBrw ? StoredLook(def.which) : LookValue(def.which);
        // Nil is written as false, so every field gets a value.
        PutField(cAlias, def.cField, value.isNil() ? Value::logical(false) : value);
    }
}

// The settings from the row; without lAll the colours and the user font the colour dialog copies are left.
void loadSettings(std::string_view cAlias, std::string_view cFontsAlias, bool lAll) {
    for (const LookDef& def : LookDefs()) {
        const bool copied =
            std::find(kCopiedColours.begin(), kCopiedColours.end(), def.which) != kCopiedColours.end();
        if (copied && !lAll) continue;
        // On a full load, the user font is set from the row when the loop reaches LineStyle.
        if (def.which == Look::LineStyle && lAll) OUSERFONT(MAKEARRAY(cAlias), false);
        // Only the four report colours have no field. Each takes the colour of its font number
        // from cFontsAlias, or 0 when the font is unset.
        if (def.cField.empty()) {
            const Value& font = StoredLook(fontOfColour(def.which));
            StoreLook(def.which,
                      Value::integer(font.isNumber() ? NGETCOLORFONT(font.asInteger(), cFontsAlias) : 0));
            continue;
        }
        Value value = FieldOf(cAlias, def.cField);
        StoreLook(def.which, ofItsType(def, value) ? std::move(value) : Value());
    }
}

}  // namespace

void LOADCOLORS(std::string_view cAlias, std::string_view cFontsAlias) {
    loadSettings(cAlias, cFontsAlias, true);
}

void LoadEditedSettings(std::string_view cAlias, std::string_view cFontsAlias) {
    loadSettings(cAlias, cFontsAlias, false);
}

bool SeekUserRow(std::string_view cAlias) {
    const std::optional<std::string> user = LoggedInUser();
    // The alias is made current even when there is no user or the area is missing.
    SelectAlias(cAlias);
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    db::setOrder(*area, Value::integer(1));
    if (!user) {
        // Without a user, the area is left past its last row, so no row is current.
        area->goBottom();
        db::skip(*area);
        return false;
    }
    return db::seek(*area, Value::string(*user), false);
}

bool CARGACOLORES() {
    const std::optional<std::string> user = LoggedInUser();
    if (!user) return true;
    LookView view;
    if (!view.opened()) return true;
    // A missing row is created first. The second seek finds it, and it is loaded.
    if (!seekCode(view.cColorAlias(), *user))
        SAVECOLORS(view.cColorAlias(), {.lNew = true, .cCode = *user, .cFontsAlias = view.cFontsAlias()});
    if (seekCode(view.cColorAlias(), *user)) LOADCOLORS(view.cColorAlias(), view.cFontsAlias());
    return true;
}

void RESTAURAFONTS(std::optional<std::string> cCode) {
    // Defaults to the logged-in user. Without any code, nothing changes.
    if (!cCode) cCode = LoggedInUser();
    if (!cCode) return;
    LookView view;
    if (!view.opened()) return;
    if (!seekCode(view.cColorAlias(), *cCode)) {
        SAVECOLORS(view.cColorAlias(), {.lNew = true, .cCode = *cCode, .cFontsAlias = view.cFontsAlias()});
        // Seeks again so that LOADCOLORS reads cCode's new row.
        seekCode(view.cColorAlias(), *cCode);
    }
    LOADCOLORS(view.cColorAlias(), view.cFontsAlias());
}

void SAVECOLORS(std::string_view cAlias, const SaveOptions& options) {
    // The code defaults to the logged-in user, and the fonts alias to the working copy's.
    const std::optional<std::string> cCode = options.cCode ? options.cCode : LoggedInUser();
    const std::string cFontsAlias = options.cFontsAlias.value_or(workingCopy().cFontsAlias);
    if (!cCode) return;
    if (options.lNew) {
        appendDefaultRow(cAlias, *cCode, cFontsAlias);
        return;
    }
    db::WorkArea* area = seekCode(cAlias, *cCode);
    // A missing row, an alias that cannot be selected or a refused lock each return without
    // writing anything.
    if (!area || !SelectAlias(cAlias) || !tables::LNETRECLOCK()) return;
    writeEdits(cAlias, cFontsAlias);
    unlockCurrent(*area);
    // Reloading makes the settings match what the row now holds, including the values coerced on
    // writing.
    LOADCOLORS(cAlias, cFontsAlias);
}

void DELCOLORES(std::string_view cCode, std::string_view cAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return;
    db::goTop(*area);
    area = seekCode(cAlias, cCode);
    // Deletion needs the row found, the alias current and the record locked.
    if (!area || !SelectAlias(cAlias) || !tables::LNETRECLOCK()) return;
    db::deleteRecord(*area);
    unlockCurrent(*area);
}

}  // namespace kx::looks

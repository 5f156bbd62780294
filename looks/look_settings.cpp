/*
 * Keeps the look settings in one table per process, indexed by Look. kDefs gives each entry its
 * field name, type and fallback. Every accessor goes through LookValue, which stores a new value
 * only if it has the entry's type, then answers the stored value or, when that is nil, the
 * fallback. The number and logical wrappers turn any other answer into nullopt, 0 or false.
 * RestoreHouseListLook writes the house list values through those accessors, and resetLookSettings
 * clears everything.
 */
#include "looks/look_settings.h"

#include <array>

namespace kx::looks {
namespace {

using rt::Value;

// Counts the looks on the rule that Classic is the last enumerator. The static_assert below checks
// that kDefs has exactly this many entries.
constexpr std::size_t kLooks = std::size_t(Look::Classic) + 1;

struct Settings {
    // Nil means unset, and LookValue then answers the fallback.
    std::array<Value, kLooks> values{};
    // Reached only through StoredUserFont.
    Value userFont;
};

Settings& settings() {
    // One table for the whole process, built on first use.
    static Settings held;
    return held;
}

// Looks with this fallback answer nil when unset, which optionalNumber reports as nullopt.
Value nothing() {
    return {};
}
template <std::int64_t N>
Value number() {
    return Value::integer(N);
}
template <bool L>
Value logical() {
    return Value::logical(L);
}
// The list background: the classic look's grey, the house look's pale green.
Value listPane() {
    return Value::integer(LCLASSIC() ? 12632256 : 15396845);
}

// Entries must follow the Look order, because DefOf and LookValue index kDefs by the enum's value.
// The four entries with an empty field name are the report colours, which loadSettings fills from
// the fonts table.
constexpr LookDef kDefs[] = {
    {Look::DeskTop, "NCLRDESKTOP", "DeskTop", false, nothing},
    {Look::Enable1, "NCLRENA1", "Enable1", false, nothing},
    {Look::Enable2, "NCLRENA2", "Enable2", false, nothing},
    {Look::Disable1, "NCLRDISA1", "Disable1", false, nothing},
    {Look::Disable2, "NCLRDISA2", "Disable2", false, nothing},
    {Look::Say, "NCLRSAY", "Say", false, nothing},
    {Look::Titulo, "NFONTTITULO", "Titulo", false, nothing},
    {Look::Linea, "NFONTLINEA", "Linea", false, nothing},
    {Look::STotal, "NFONTSTOTAL", "STotal", false, nothing},
    {Look::Total, "NFONTTOTAL", "Total", false, nothing},
    {Look::ClrTitulo, "NCLRTITULO", "", false, number<0>},
    {Look::ClrLinea, "NCLRLINEA", "", false, number<0>},
    {Look::ClrSTotal, "NCLRSTOTAL", "", false, number<0>},
    {Look::ClrTotal, "NCLRTOTAL", "", false, number<0>},
    {Look::LineStyle, "NLINESTYLE", "LineStyle", false, number<5>},
    {Look::ColorBrw, "LCOLORBRW", "ColorBrw", true, logical<false>},
    {Look::ClrLine, "NXCLRLINE", "nClrLine", false, number<0>},
    {Look::ClrForeHD, "NCLRFHDR", "nClrForeHD", false, number<0>},
    {Look::ClrBackHD, "NCLRBHDR", "nClrBackHD", false, number<13292503>},
    {Look::ClrText, "NCLRTEXT", "nClrText", false, number<0>},
    {Look::ClrPane, "NCLRPANE", "nClrPane", false, listPane},
    {Look::ClrTRow1, "NCLRTROW1", "nClrTRow1", false, number<0>},
    {Look::ClrPRow1, "NCLRPROW1", "nClrPRow1", false, number<16777215>},
    {Look::ClrTRow2, "NCLRTROW2", "nClrTRow2", false, number<0>},
    {Look::ClrPRow2, "NCLRPROW2", "nClrPRow2", false, number<15396845>},
    {Look::AlterClr, "LALTERCLR", "lAlterClr", true, logical<true>},
    {Look::HLine, "NHLINE", "nHLine", false, number<5>},
    {Look::BackFocus, "NCLRBACKFOCUS", "nClrPFocus", false, number<8750724>},
    {Look::ForeFocus, "NCLRFOREFOCUS", "nClrTFocus", false, number<16777215>},
    {Look::Classic, "LCLASSIC", "lClassLook", true, logical<false>},
};
static_assert(std::size(kDefs) == kLooks);

// Sets and reads in one call. A given n is stored, since it is always a number, and the answer is
// the stored value or the fallback. For example, unset NCLRDESKTOP() answers nullopt, and
// NCLRDESKTOP(5) answers 5.
std::optional<std::int64_t> optionalNumber(Look which, std::optional<std::int64_t> n) {
    const Value answer = LookValue(which, n ? Value::integer(*n) : Value());
    return answer.isNumber() ? std::optional<std::int64_t>(answer.asInteger()) : std::nullopt;
}

std::int64_t numberOf(Look which, std::optional<std::int64_t> n) {
    // A non-number answer reads as 0.
    return optionalNumber(which, n).value_or(0);
}

bool logicalOf(Look which, std::optional<bool> l) {
    const Value answer = LookValue(which, l ? Value::logical(*l) : Value());
    // Anything other than a logical true reads as false.
    return answer.isLogical() && answer.asLogical();
}

}  // namespace

std::span<const LookDef> LookDefs() {
    return kDefs;
}

const LookDef& DefOf(Look which) {
    // There is no range check, so which must be a declared Look.
    return kDefs[std::size_t(which)];
}

Value LookValue(Look which, const Value& newValue) {
    const LookDef& def = DefOf(which);
    Value& stored = settings().values[std::size_t(which)];
    // A nil or wrongly typed newValue leaves the stored value alone, so a call without a value is
    // a plain read.
    if (def.lLogical ? newValue.isLogical() : newValue.isNumber()) stored = newValue;
    // The list flag is kept for the row only: lists follow the classic look.
    if (which == Look::ColorBrw) return Value::logical(LCLASSIC());
    return stored.isNil() ? def.fallback() : stored;
}

const Value& StoredLook(Look which) {
    // The raw slot with no fallback, nil when unset.
    return settings().values[std::size_t(which)];
}

void StoreLook(Look which, Value value) {
    // Stores without the type check that LookValue makes.
    settings().values[std::size_t(which)] = std::move(value);
}

Value& StoredUserFont() {
    return settings().userFont;
}

void RestoreHouseListLook() {
    // These match the kDefs fallbacks except the grid colour. That one falls back to 0 but is set
    // here to 6842472, the same value as kHouseGrid.
    NLINESTYLE(5);
    LALTERCLR(true);
    NXCLRLINE(6842472);
    NCLRFHDR(0);
    NCLRBHDR(13292503);
    NCLRFOREFOCUS(16777215);
    NCLRBACKFOCUS(8750724);
    NCLRPANE(15396845);
    NCLRTEXT(0);
    NCLRTROW1(0);
    NCLRPROW1(16777215);
    NCLRTROW2(0);
    NCLRPROW2(15396845);
    NHLINE(5);
    // Classic is cleared last. The pane above is now stored explicitly, so it no longer follows
    // the classic flag.
    LCLASSIC(false);
}

void resetLookSettings() {
    // Drops every stored look and the user font, so every look answers its fallback again.
    settings() = Settings();
}

// These first ten looks have a nil fallback, so their accessors answer nullopt until they are set.
std::optional<std::int64_t> NCLRDESKTOP(std::optional<std::int64_t> n) {
    return optionalNumber(Look::DeskTop, n);
}
std::optional<std::int64_t> NCLRENA1(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Enable1, n);
}
std::optional<std::int64_t> NCLRENA2(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Enable2, n);
}
std::optional<std::int64_t> NCLRDISA1(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Disable1, n);
}
std::optional<std::int64_t> NCLRDISA2(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Disable2, n);
}
std::optional<std::int64_t> NCLRSAY(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Say, n);
}
std::optional<std::int64_t> NFONTTITULO(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Titulo, n);
}
std::optional<std::int64_t> NFONTLINEA(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Linea, n);
}
std::optional<std::int64_t> NFONTSTOTAL(std::optional<std::int64_t> n) {
    return optionalNumber(Look::STotal, n);
}
std::optional<std::int64_t> NFONTTOTAL(std::optional<std::int64_t> n) {
    return optionalNumber(Look::Total, n);
}
// The report colours fall back to 0. loadSettings fills them from the fonts table.
std::int64_t NCLRTITULO(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrTitulo, n);
}
std::int64_t NCLRLINEA(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrLinea, n);
}
std::int64_t NCLRSTOTAL(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrSTotal, n);
}
std::int64_t NCLRTOTAL(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrTotal, n);
}
// Falls back to 5 while unset.
std::int64_t NLINESTYLE(std::optional<std::int64_t> n) {
    return numberOf(Look::LineStyle, n);
}
bool LCOLORBRW(std::optional<bool> l) {
    // Always answers the classic flag, whatever value is given.
    return logicalOf(Look::ColorBrw, l);
}
std::int64_t NXCLRLINE(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrLine, n);
}
std::int64_t NCLRFHDR(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrForeHD, n);
}
std::int64_t NCLRBHDR(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrBackHD, n);
}
std::int64_t NCLRTEXT(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrText, n);
}
std::int64_t NCLRPANE(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrPane, n);
}
std::int64_t NCLRTROW1(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrTRow1, n);
}
std::int64_t NCLRPROW1(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrPRow1, n);
}
std::int64_t NCLRTROW2(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrTRow2, n);
}
std::int64_t NCLRPROW2(std::optional<std::int64_t> n) {
    return numberOf(Look::ClrPRow2, n);
}
bool LALTERCLR(std::optional<bool> l) {
    return logicalOf(Look::AlterClr, l);
}
std::int64_t NHLINE(std::optional<std::int64_t> n) {
    return numberOf(Look::HLine, n);
}
std::int64_t NCLRBACKFOCUS(std::optional<std::int64_t> n) {
    return numberOf(Look::BackFocus, n);
}
std::int64_t NCLRFOREFOCUS(std::optional<std::int64_t> n) {
    return numberOf(Look::ForeFocus, n);
}
bool LCLASSIC(std::optional<bool> l) {
    return logicalOf(Look::Classic, l);
}

}  // namespace kx::looks

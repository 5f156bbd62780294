#pragma once
// The look settings of the process: one value per setting, unset (nothing) until a user's row is loaded, read
// and changed through accessors. An accessor called with a value stores it; it always answers the stored
// value, or its fallback while the value is unset. The settings follow the order of ColorW's fields, with the
// four report colours (taken from Fonts.dbf) after the four report-font numbers.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::looks {

enum class Look {
    DeskTop,
    Enable1,
    Enable2,
    Disable1,
    Disable2,
    Say,
    Titulo,
    Linea,
    STotal,
    Total,
    ClrTitulo,
    ClrLinea,
    ClrSTotal,
    ClrTotal,
    LineStyle,
    ColorBrw,
    ClrLine,
    ClrForeHD,
    ClrBackHD,
    ClrText,
    ClrPane,
    ClrTRow1,
    ClrPRow1,
    ClrTRow2,
    ClrPRow2,
    AlterClr,
    HLine,
    BackFocus,
    ForeFocus,
    Classic,
};

struct LookDef {
    Look which;
    std::string_view cAccessor;
    std::string_view cField;  // the ColorW field it is loaded from and saved to; "" for the report colours
    bool lLogical;
    rt::Value (*fallback)();  // what it answers while unset
};

// Every setting, in ColorW's field order.
std::span<const LookDef> LookDefs();
const LookDef& DefOf(Look which);

// The accessor: stores a value of the setting's type (a number, or a logical) and answers the setting.
rt::Value LookValue(Look which, const rt::Value& newValue = {});
// What is stored, nothing while unset; and storing anything, nothing included (a load of a missing field).
const rt::Value& StoredLook(Look which);
void StoreLook(Look which, rt::Value value);
// The user font description {face, width, height, bold, italic} as stored (the caller's array itself), or
// nothing while unset (user_font.h reads and stores it).
rt::Value& StoredUserFont();
// The list look of the house: solid grey lines, alternate rows, the house header and selection, row height 5,
// and the classic look off.
void RestoreHouseListLook();
// Every setting unset, the user font too, as a new process has them.
void resetLookSettings();

// The accessors by their names.
std::optional<std::int64_t> NCLRDESKTOP(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NCLRENA1(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NCLRENA2(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NCLRDISA1(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NCLRDISA2(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NCLRSAY(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NFONTTITULO(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NFONTLINEA(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NFONTSTOTAL(std::optional<std::int64_t> n = std::nullopt);
std::optional<std::int64_t> NFONTTOTAL(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRTITULO(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRLINEA(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRSTOTAL(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRTOTAL(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NLINESTYLE(std::optional<std::int64_t> n = std::nullopt);
// Stores the ColorW flag, which is saved; answers LCLASSIC() whatever is stored.
bool LCOLORBRW(std::optional<bool> l = std::nullopt);
std::int64_t NXCLRLINE(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRFHDR(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRBHDR(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRTEXT(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRPANE(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRTROW1(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRPROW1(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRTROW2(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRPROW2(std::optional<std::int64_t> n = std::nullopt);
bool LALTERCLR(std::optional<bool> l = std::nullopt);
std::int64_t NHLINE(std::optional<std::int64_t> n = std::nullopt);
// The selected row's background (field nClrPFocus) and text (field nClrTFocus).
std::int64_t NCLRBACKFOCUS(std::optional<std::int64_t> n = std::nullopt);
std::int64_t NCLRFOREFOCUS(std::optional<std::int64_t> n = std::nullopt);
bool LCLASSIC(std::optional<bool> l = std::nullopt);

}  // namespace kx::looks

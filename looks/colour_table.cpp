/*
 * Describes the ColorW table. kFields gives each field's name, type, length and decimals, and
 * ColorWStructure turns that list into the array of rows the table creator takes. DefaultColorRow
 * gives a new user's values, listing the same field names in the same order as kFields, so the two
 * lists must change together.
 */
#include "looks/colour_table.h"

#include "foundation/dialog_font.h"
#include "looks/look_settings.h"
#include "platform/kit/colour.h"
#include "platform/rt/array.h"

namespace kx::looks {
namespace {

using rt::Value;

// One field as the table creator needs it.
struct FieldDef {
    std::string_view cName;
    char cType;
    int nLength;
    int nDecimals;
};

// Colours are N fields 9 wide, nWidth keeps 6 decimals, and cCodigo holds the 2-character user
// code.
constexpr FieldDef kFields[] = {
    {"cCodigo", 'C', 2, 0},    {"DeskTop", 'N', 9, 0},    {"Enable1", 'N', 9, 0},
    {"Enable2", 'N', 9, 0},    {"Disable1", 'N', 9, 0},   {"Disable2", 'N', 9, 0},
    {"Say", 'N', 9, 0},        {"Titulo", 'N', 9, 0},     {"Linea", 'N', 9, 0},
    {"STotal", 'N', 9, 0},     {"Total", 'N', 9, 0},      {"cFaceName", 'C', 32, 0},
    {"nWidth", 'N', 12, 6},    {"nHeight", 'N', 4, 0},    {"lBold", 'L', 1, 0},
    {"lItalic", 'L', 1, 0},    {"LineStyle", 'N', 1, 0},  {"ColorBrw", 'L', 1, 0},
    {"nClrLine", 'N', 9, 0},   {"nClrForeHD", 'N', 9, 0}, {"nClrBackHD", 'N', 9, 0},
    {"nClrText", 'N', 9, 0},   {"nClrPane", 'N', 9, 0},   {"nClrTRow1", 'N', 9, 0},
    {"nClrPRow1", 'N', 9, 0},  {"nClrTRow2", 'N', 9, 0},  {"nClrPRow2", 'N', 9, 0},
    {"lAlterClr", 'L', 1, 0},  {"nHLine", 'N', 2, 0},     {"nClrPFocus", 'N', 9, 0},
    {"nClrTFocus", 'N', 9, 0}, {"lClassLook", 'L', 1, 0},
};

// Every numeric value made here is an integer Value.
Value number(std::int64_t n) {
    return Value::integer(n);
}

Value systemColour(int nIndex) {
    return number(kit::GetSysColor(nIndex));
}

}  // namespace

Value ColorWStructure() {
    Value structure = Value::newArray();
    // {"nWidth", 'N', 12, 6} becomes the row {"nWidth", "N", 12, 6}, with the type turned into a
    // one-character string.
    for (const FieldDef& field : kFields)
        structure.array().push(
            Value::arrayOf({Value::string(field.cName), Value::string(std::string(1, field.cType)),
                            number(field.nLength), number(field.nDecimals)}));
    return structure;
}

std::vector<std::pair<std::string_view, Value>> DefaultColorRow(std::string_view cCode) {
    // Some colours are fixed numbers, and others are read from the system when the call is made.
    // The face and sizes come from the dialog font at that moment, and lClassLook comes from
    // LCLASSIC, so rows made at different times can differ.
    return {
        {"cCodigo", Value::string(cCode)},
        {"DeskTop", number(12632256)},
        {"Enable1", systemColour(kit::COLOR_WINDOWTEXT)},
        {"Enable2", number(16777215)},
        {"Disable1", systemColour(kit::COLOR_GRAYTEXT)},
        {"Disable2", systemColour(kit::COLOR_BTNFACE)},
        {"Say", systemColour(kit::COLOR_WINDOWTEXT)},
        {"Titulo", number(1)},
        {"Linea", number(1)},
        {"STotal", number(1)},
        {"Total", number(1)},
        {"cFaceName", Value::string(foundation::CFONTNAME())},
        {"nWidth", number(foundation::NFONTVSIZE())},
        {"nHeight", number(foundation::NFONTHSIZE())},
        {"lBold", Value::logical(false)},
        {"lItalic", Value::logical(false)},
        {"LineStyle", number(5)},
        {"ColorBrw", Value::logical(false)},
        {"nClrLine", number(6842472)},
        {"nClrForeHD", number(0)},
        {"nClrBackHD", number(13292503)},
        {"nClrText", number(0)},
        {"nClrPane", number(16777215)},
        {"nClrTRow1", number(0)},
        {"nClrPRow1", number(16777215)},
        {"nClrTRow2", number(0)},
        {"nClrPRow2", number(15396845)},
        {"lAlterClr", Value::logical(true)},
        {"nHLine", number(5)},
        {"nClrPFocus", number(8750724)},
        {"nClrTFocus", number(16777215)},
        {"lClassLook", Value::logical(LCLASSIC())},
    };
}

}  // namespace kx::looks

/*
 * Creates the columns of a cell browse and gives each cell's value and text. New copies its
 * arguments into a fresh column, Value reads the cell through bData, and Text formats a value by
 * the column's picture, or by the browse's default cell text when there is no picture.
 */
#include "platform/kit/controls/column.h"

#include "platform/kit/binding.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/picture.h"

namespace kx::kit {

std::shared_ptr<TColumn> TColumn::New(const std::string& cHeading, rt::Value bData,
                                      const std::string& cPicture, CellColour bClrFore, CellColour bClrBack,
                                      int nAlign, int nWidth, bool lBitmap, bool lEdit,
                                      const std::string& cMsg) {
    auto column = std::make_shared<TColumn>();
    column->cHeading = cHeading;
    column->bData = std::move(bData);
    column->cPicture = cPicture;
    column->bClrFore = std::move(bClrFore);
    column->bClrBack = std::move(bClrBack);
    column->nAlign = nAlign;
    column->nWidth = nWidth;
    column->lBitmap = lBitmap;
    column->lEdit = lEdit;
    column->cMsg = cMsg;
    return column;
}

rt::Value TColumn::Value() const {
    return ReadBound(bData);
}

std::string TColumn::Text(const rt::Value& value) const {
    // bPicture is called on every Text call, so the picture can change between calls; an empty
    // result falls back to the default text just as an empty cPicture does.
    std::string picture = bPicture ? bPicture() : cPicture;
    if (!picture.empty()) return rt::transform(value, picture);
    return BrowseCellText(value);
}

CellColour FixedColour(Colour nColour) {
    // The colour ignores both cell arguments.
    return [nColour](int, int) { return nColour; };
}

}  // namespace kx::kit

// What the grid's cells show: the value by the column's picture, a bitmap, or its text; the column's colours
// in ordinary rows, the focus colours (grey while unfocused) in the lit cells of the selected row.

#include "foundation/value_text.h"
#include "platform/rt/picture.h"
#include "ui/kx_browse.h"

namespace kx::ui {

std::vector<kit::BrowseCell> TKXBrowse::RowCells(int nRow, bool lSelected) {
    std::vector<rt::Value> values;
    std::vector<std::string> pictures;
    inArea([&] {
        for (const auto& col : aColumns) {
            values.push_back(guarded(
                "BDATA", [&] { return col->Value(); }, rt::Value()));
            pictures.push_back(col->bPicture ? guarded("BPICTURE", col->bPicture, col->cPicture)
                                             : col->cPicture);
        }
    });
    bool lit = lSelected && selectionLit();
    std::vector<kit::BrowseCell> cells;
    for (std::size_t i = 0; i < aColumns.size(); ++i) {
        const kit::TColumn& col = *aColumns[i];
        int n = static_cast<int>(i + 1);
        const rt::Value& value = values[i];
        kit::BrowseCell cell;
        if (!pictures[i].empty()) {
            cell.cText = guarded(
                "CPICTURE", [&] { return rt::transform(value, pictures[i]); }, std::string());
        } else if (col.lBitmap) {
            auto index = value.isNumber() ? value.asInteger() : 0;
            if (index >= 1 && index <= static_cast<std::int64_t>(aBitmaps.size()))
                cell.oBitmap = aBitmaps[static_cast<std::size_t>(index - 1)];
        } else {
            cell.cText = foundation::CVALTOCHAR(value);
        }
        cell.nAlign = col.nAlign;
        auto colour = [&](const kit::CellColour& action, kit::Colour fallback, const char* operation) {
            return action ? guarded(
                                operation, [&] { return action(nRow, n); }, fallback)
                          : fallback;
        };
        // The cursor picture takes the first column, which keeps its own colours.
        bool ownColours = col.lNoLite || (n == 1 && hBmpCursor);
        if (lit && !ownColours) {
            cell.nFore = colour(col.bClrFore, nClrForeFocus, "BCLRFORE");
            cell.nBack = selectionBack();
        } else {
            cell.nFore = colour(col.bClrFore, nClrText, "BCLRFORE");
            cell.nBack = colour(col.bClrBack, nClrPane, "BCLRBACK");
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

}  // namespace kx::ui

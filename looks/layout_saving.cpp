/*
 * Writes a closing window's layout into the user's two tables. SaveLayout first makes sure the
 * tables exist, creating them or rebuilding their tags, and then opens both through LayoutView.
 * writeLayout then writes the window row, followed by one row per list keyed by the caption plus
 * the list number. Each row is found by a seek on order 1 or appended, locked, written field by
 * field and unlocked. A number too wide for its field is written as 0.
 */
#include "looks/layout_saving.h"

#include <algorithm>
#include <cstdlib>

#include "looks/alias_fields.h"
#include "looks/layout_tables.h"
#include "looks/layout_view.h"
#include "platform/db/engine.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "tables/locks.h"

namespace kx::looks {
namespace {

using rt::Value;

constexpr std::int64_t kLargestWidth = 32767;

// A number its field of `digits` characters can hold, else 0.
Value fitting(std::int64_t n, int digits) {
    std::int64_t largest = 1;
    for (int i = 0; i < digits; ++i)
        largest *= 10;
    // Example for 4 digits: largest is 10000, so 9999 and -999 are kept, while 10000 and -1000
    // become 0, since the minus sign takes one character.
    return Value::integer(n >= largest || n <= -largest / 10 ? 0 : n);
}

// Stands on the row of the key, or on a new row; either locked. False when neither could be had.
bool rowOf(std::string_view cAlias, const std::string& cKey) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area || !SelectAlias(cAlias)) return false;
    db::setOrder(*area, Value::integer(1));
    db::goTop(*area);
    // Either branch leaves the row locked when it returns true, and the caller unlocks it after
    // writing.
    if (db::seek(*area, Value::string(cKey), false)) return tables::LNETRECLOCK();
    return tables::LNETRECADD();
}

// Reached only after rowOf succeeded, so the area exists.
void unlock(std::string_view cAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    area->unlockRecord(area->recno());
}

void writeWindow(std::string_view cAlias, const std::string& cCaption, const WindowLayout& window,
                 std::size_t nLists) {
    if (!rowOf(cAlias, rt::padR(cCaption, kTitleWidth))) return;
    PutField(cAlias, "cTitulo", Value::string(cCaption));
    PutField(cAlias, "nTop", fitting(window.rect.top, 4));
    PutField(cAlias, "nLeft", fitting(window.rect.left, 4));
    // Minus 1 undoes the +1 that storedRect adds when reading, so the table holds the inner edges.
    PutField(cAlias, "nBottom", fitting(window.rect.bottom - 1, 4));
    PutField(cAlias, "nRight", fitting(window.rect.right - 1, 4));
    PutField(cAlias, "lIconic", Value::logical(window.lIconic));
    PutField(cAlias, "lZoomed", Value::logical(window.lZoomed));
    PutField(cAlias, "nListBox", fitting(std::int64_t(nLists), 2));
    unlock(cAlias);
}

void writeList(std::string_view cAlias, const std::string& cKey, const ListLayout& list) {
    if (!rowOf(cAlias, cKey)) return;
    PutField(cAlias, "cTitWndLB", Value::string(cKey));
    const std::size_t columns = std::min<std::size_t>(list.aColSizes.size(), kStoredColumns);
    for (std::size_t i = 0; i < columns; ++i) {
        const int width = list.aColSizes[i];
        PutField(cAlias, "nCol" + std::to_string(i + 1), fitting(width > kLargestWidth ? 0 : width, 4));
    }
    const kit::FontDesc& font = list.font;
    PutField(cAlias, "cFaceName", Value::string(font.cFaceName));
    // Sizes are stored negated: a width of 8 or -8 is written as -8.
    PutField(cAlias, "nWidth", fitting(-std::abs(font.nWidth), 5));
    PutField(cAlias, "nHeight", fitting(-std::abs(font.nHeight), 4));
    PutField(cAlias, "nEscapemen", fitting(font.nEscapement, 4));
    PutField(cAlias, "nOrientati", fitting(font.nOrientation, 4));
    PutField(cAlias, "nWeight", fitting(font.nWeight, 4));
    // Bold only when FontDesc::lBold holds and the weight is above 400.
    PutField(cAlias, "lBold", Value::logical(font.lBold() && font.nWeight > 400));
    PutField(cAlias, "lItalic", Value::logical(font.lItalic));
    PutField(cAlias, "lUnderline", Value::logical(font.lUnderline));
    PutField(cAlias, "lStrikeOut", Value::logical(font.lStrikeOut));
    PutField(cAlias, "nCharSet", fitting(font.nCharSet, 4));
    PutField(cAlias, "nOutPrecis", fitting(font.nOutPrecision, 4));
    PutField(cAlias, "nClipPreci", fitting(font.nClipPrecision, 4));
    PutField(cAlias, "nQuality", fitting(font.nQuality, 4));
    PutField(cAlias, "nPitchFami", fitting(font.nPitchFamily, 12));
    PutField(cAlias, "nColor", fitting(list.nColor, 12));
    unlock(cAlias);
}

// GUARDARDATOS: the window's row, then each list's, in the given order.
void writeLayout(const LayoutView& view, const WindowLayout& window, const std::vector<ListLayout>& lists) {
    const std::string cCaption(rt::left(window.cTitle, kTitleWidth));
    // A window whose top is above the screen saves neither its row nor its lists' rows.
    if (window.rect.top < 0) return;
    writeWindow(view.cWindowsAlias(), cCaption, window, lists.size());
    const std::string cTrimmed(rt::rtrim(cCaption));
    // Lists are numbered from 1 in their given order, matching the count ReadListLayout starts at
    // 1.
    for (std::size_t n = 1; n <= lists.size(); ++n)
        writeList(view.cListsAlias(),
                  rt::padR(cTrimmed + rt::str(Value::integer(std::int64_t(n)), 2), kListKeyWidth),
                  lists[n - 1]);
}

}  // namespace

void SaveLayout(const WindowLayout& window, const std::vector<ListLayout>& lists) {
    const std::optional<LayoutFiles> files = UserLayoutFiles();
    if (!files) return;
    if (!files->tablesExist()) {
        // CREARBASEDEDATOS also builds the tags; when it fails nothing is saved.
        if (!CREARBASEDEDATOS(*files)) return;
    } else if (!files->complete()) {
        // Tables present but an index missing: only the tags are rebuilt, and the rows are kept.
        NTXCONFBRW(*files);
    }
    LayoutView view(*files, LayoutView::Tables::Both);
    if (view.opened()) writeLayout(view, window, lists);
}

}  // namespace kx::looks

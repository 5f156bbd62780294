/*
 * Keeps one Reading state for the process, shared by every function here. ReadWindowLayout seeks
 * the window's row in the user's windows table, records found, minimised and maximised and the
 * padded title, and restarts the list count at 1. Each later ReadListLayout takes the next list
 * number, builds the key from that title and number, and reads the widths and font from the lists
 * table. List reads therefore belong to the window read just before them. The journal's and
 * chart's geometries stay in the state for NCOORASIEN and NCOORPGC until ForgetHostWindows or
 * resetLayoutReading clears them.
 */
#include "looks/layout_reading.h"

#include <algorithm>

#include "looks/alias_fields.h"
#include "looks/layout_tables.h"
#include "looks/layout_view.h"
#include "platform/db/engine.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"

namespace kx::looks {
namespace {

using rt::Value;

struct Reading {
    // Unset and false act alike: ReadListLayout and LastWindowFound read both as not found.
    std::optional<bool> lFound;  // unset before the first window read
    bool lIconic = false;
    bool lZoomed = false;
    std::string cTitle;  // as stored: cut to 64 and padded
    // The list number the next ReadListLayout uses. It is taken even when that read fails, so
    // numbering follows the order in which lists are made.
    int nNextList = 1;
    bool lJournal = false;
    bool lChart = false;
    // {top, left, width, height}, held across later window reads until cleared.
    std::optional<std::array<int, 4>> aJournal;
    std::optional<std::array<int, 4>> aChart;
};

Reading& reading() {
    static Reading state;
    return state;
}

// Leaves the host geometries, the stored title and the list counter as they were.
void notFound() {
    Reading& r = reading();
    r.lFound = false;
    r.lIconic = r.lZoomed = false;
}

// A field value that is not a number reads as 0.
int integerField(std::string_view cAlias, std::string_view cField) {
    const Value value = FieldOf(cAlias, cField);
    return value.isNumber() ? int(value.asInteger()) : 0;
}

bool logicalField(std::string_view cAlias, std::string_view cField) {
    const Value value = FieldOf(cAlias, cField);
    return value.isLogical() && value.asLogical();
}

bool seekKey(std::string_view cAlias, const std::string& cKey) {
    db::WorkArea* area = db::workspace().area(cAlias);
    return area && db::setOrder(*area, Value::integer(1)) && db::seek(*area, Value::string(cKey), false);
}

// The screen as {top 0, left 0, bottom height, right width}. A stored rectangle that shares no
// area with it is ignored.
bool onScreen(const kit::Rect& rect) {
    const kit::Rect screen{0, 0, kit::GetSystemMetrics(kit::SM_CYSCREEN),
                           kit::GetSystemMetrics(kit::SM_CXSCREEN)};
    return !rect.intersect(screen).empty();
}

// The rectangle stored (its bottom and right edges inside it) as the kit's (edges outside).
kit::Rect storedRect(std::string_view cAlias) {
    // Example: nTop 10 and nBottom 109 become top 10 and bottom 110, a height of 100.
    return {integerField(cAlias, "nTop"), integerField(cAlias, "nLeft"), integerField(cAlias, "nBottom") + 1,
            integerField(cAlias, "nRight") + 1};
}

void applyStored(const kit::Rect& stored, std::string_view cTitle, kit::Rect& aCoors, kit::TWindow* oClient) {
    Reading& r = reading();
    kit::Point at{stored.left, stored.top};
    if (oClient) at = kit::ScreenToClient(*oClient, at);
    const std::array<int, 4> geometry = {at.y, at.x, stored.width(), stored.height()};
    // kJournalWindow is UTF-8 and is converted to CP1252 before comparing. The chart title uses
    // only plain letters, which read the same in both encodings.
    if (cTitle == rt::toCp1252(kJournalWindow)) {
        r.aJournal = geometry;
    } else if (cTitle == kChartWindow) {
        r.aChart = geometry;
    } else {
        aCoors = kit::Rect::fromSize(at.y, at.x, stored.width(), stored.height());
    }
}

kit::FontDesc fontOf(std::string_view cAlias, bool lBold) {
    kit::FontDesc font;
    const Value face = FieldOf(cAlias, "cFaceName");
    font.cFaceName = face.isString() ? std::string(rt::alltrim(face.text())) : std::string();
    font.nWidth = integerField(cAlias, "nWidth");
    font.nHeight = integerField(cAlias, "nHeight");
    font.nEscapement = integerField(cAlias, "nEscapemen");
    font.nOrientation = integerField(cAlias, "nOrientati");
    font.nWeight = integerField(cAlias, "nWeight");
    // Bold stored in the row forces weight 700 when the stored weight does not already count as
    // bold by FontDesc::lBold.
    if (lBold && !font.lBold()) font.nWeight = 700;
    font.lItalic = logicalField(cAlias, "lItalic");
    font.lUnderline = logicalField(cAlias, "lUnderline");
    font.lStrikeOut = logicalField(cAlias, "lStrikeOut");
    font.nCharSet = integerField(cAlias, "nCharSet");
    font.nOutPrecision = integerField(cAlias, "nOutPrecis");
    font.nClipPrecision = integerField(cAlias, "nClipPreci");
    font.nQuality = integerField(cAlias, "nQuality");
    font.nPitchFamily = integerField(cAlias, "nPitchFami");
    return font;
}

}  // namespace

// The fourth element is the row's lBold, not a value derived from nWeight.
Value StoredFontArray(const StoredListFont& stored) {
    const kit::FontDesc& f = stored.font;
    auto n = [](std::int64_t value) { return Value::integer(value); };
    return Value::arrayOf({Value::string(f.cFaceName), n(f.nWidth), n(f.nHeight),
                           Value::logical(stored.lBold), n(f.nEscapement), n(f.nOrientation), n(f.nWeight),
                           Value::logical(f.lItalic), Value::logical(f.lUnderline),
                           Value::logical(f.lStrikeOut), n(f.nCharSet), n(f.nOutPrecision),
                           n(f.nClipPrecision), n(f.nQuality), n(f.nPitchFamily), n(stored.nColor)});
}

void ReadWindowLayout(std::string_view cTitle, kit::Rect& aCoors, kit::TWindow* oClient) {
    Reading& r = reading();
    // Cleared first so that an early return does not leave the previous window marked as a host
    // window.
    r.lJournal = r.lChart = false;
    const std::optional<LayoutFiles> files = UserLayoutFiles();
    // A missing table or index is not built here; the window simply counts as not found.
    if (!files || !files->complete()) return notFound();
    LayoutView view(*files, LayoutView::Tables::Windows);
    if (!view.opened()) return notFound();
    const std::string cAlias = view.cWindowsAlias();
    const std::string cKey = rt::padR(cTitle, kTitleWidth);
    if (!seekKey(cAlias, cKey)) {
        notFound();
        // Only a missing entry forgets the host geometries; the other early returns keep them.
        ForgetHostWindows();
        return;
    }
    db::WorkArea& area = *db::workspace().area(cAlias);
    SelectAlias(cAlias);
    // The lock is held only while the two flags are read. The flags are read even when the lock
    // fails, and the record is unlocked only when the lock was obtained.
    const bool locked = tables::LNETRECLOCK();
    r.lIconic = logicalField(cAlias, "lIconic");
    r.lZoomed = logicalField(cAlias, "lZoomed");
    if (locked) area.unlockRecord(area.recno());
    r.lFound = true;
    r.cTitle = cKey;
    r.nNextList = 1;
    const std::string trimmed(rt::alltrim(cKey));
    r.lJournal = trimmed == rt::toCp1252(kJournalWindow);
    r.lChart = trimmed == kChartWindow;
    const kit::Rect stored = storedRect(cAlias);
    // A minimised, maximised or off-screen stored window leaves aCoors and the host geometries
    // untouched.
    if (!r.lIconic && !r.lZoomed && onScreen(stored)) applyStored(stored, cTitle, aCoors, oClient);
}

std::optional<StoredListFont> ReadListLayout(std::vector<int>& aColSizes) {
    Reading& r = reading();
    if (!r.lFound.value_or(false)) return std::nullopt;
    const std::optional<LayoutFiles> files = UserLayoutFiles();
    const int nList = r.nNextList++;
    if (!files) return std::nullopt;
    LayoutView view(*files, LayoutView::Tables::Lists);
    const std::string cAlias = view.cListsAlias();
    // Example: list 3 of "Clientes" gives "Clientes" followed by 3 in two characters, padded to
    // 66, the same key writeLayout builds.
    const std::string cKey =
        rt::padR(std::string(rt::rtrim(r.cTitle)) + rt::str(Value::integer(nList), 2), kListKeyWidth);
    if (!view.opened() || !seekKey(cAlias, cKey)) return std::nullopt;
    // Only as many widths as both the caller's vector and the 50 stored columns allow; later
    // entries of the vector keep their values.
    const std::size_t stored = std::min<std::size_t>(aColSizes.size(), kStoredColumns);
    for (std::size_t i = 0; i < stored; ++i) {
        const int width = integerField(cAlias, "nCol" + std::to_string(i + 1));
        if (width >= 0) aColSizes[i] = width;
    }
    const bool lBold = logicalField(cAlias, "lBold");
    return StoredListFont{fontOf(cAlias, lBold), lBold, integerField(cAlias, "nColor")};
}

bool LastWindowFound() {
    return reading().lFound.value_or(false);
}

bool LastWindowIconic() {
    return reading().lIconic;
}

bool LastWindowZoomed() {
    return reading().lZoomed;
}

bool LastWindowIsHostWindow() {
    return reading().lJournal || reading().lChart;
}

// 2 depends on the last window read, even when the remembered journal geometry came from an
// earlier read.
int NCOORASIEN(std::array<int, 4>& aCoors) {
    const Reading& r = reading();
    if (!r.aJournal) return 0;
    if (r.lIconic || r.lZoomed) return 2;
    aCoors = *r.aJournal;
    return 1;
}

int NCOORPGC(std::array<int, 4>& aCoors) {
    if (!reading().aChart) return 0;
    aCoors = *reading().aChart;
    return 1;
}

void ForgetHostWindows() {
    reading().aJournal.reset();
    reading().aChart.reset();
}

// Also drops both host geometries and sets lFound back to unset.
void resetLayoutReading() {
    reading() = Reading();
}

}  // namespace kx::looks

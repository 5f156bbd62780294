#pragma once
// Reading the stored layout while a window is made: its window row first (a window entry), then one row per
// list in the order the lists are made. The reading state lasts from the window read to the list reads that
// follow it, and keeps the geometry of two windows of the host (the journal and the chart of accounts) for
// the host to apply.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/font_desc.h"
#include "platform/kit/geometry.h"
#include "platform/rt/value.h"

namespace kx::kit {
class TWindow;
}

namespace kx::looks {

// The host's two windows, by their exact titles.
inline constexpr std::string_view kJournalWindow = "Gestión de asientos";  // UTF-8 here
inline constexpr std::string_view kChartWindow = "PLAN GENERAL CONTABLE";

// A list's stored font and text colour.
struct StoredListFont {
    kit::FontDesc font;
    bool lBold = false;
    std::int64_t nColor = 0;
};

// {face, width, height, bold, escapement, orientation, weight, italic, underline, strike-out, character set,
// output precision, clipping precision, quality, pitch and family, colour}.
rt::Value StoredFontArray(const StoredListFont& font);

// The window entry of cTitle. When it is found, stored neither minimised nor maximised and on the screen,
// aCoors becomes the stored rectangle (the point converted into oClient's client area when given), except
// for the host's two windows, whose geometry is remembered instead. Missing tables, a missing entry or a
// table that does not open leave aCoors as it was.
void ReadWindowLayout(std::string_view cTitle, kit::Rect& aCoors, kit::TWindow* oClient = nullptr);
// The next list entry of the window read last: its widths into aColSizes (as many as it holds, up to the
// fiftieth; widths below 0 are skipped) and its font, when one was stored. Nothing after a window that has
// no entry.
std::optional<StoredListFont> ReadListLayout(std::vector<int>& aColSizes);

// The last window read: found, and stored minimised or maximised.
bool LastWindowFound();
bool LastWindowIconic();
bool LastWindowZoomed();
// Whether the window read last is one of the host's two windows.
bool LastWindowIsHostWindow();

// {top, left, width, height} of the host's journal window: 0 when none is remembered, 2 when the window read
// last was stored minimised or maximised, else 1 with aCoors filled.
int NCOORASIEN(std::array<int, 4>& aCoors);
// The same for the chart of accounts: 0 or 1.
int NCOORPGC(std::array<int, 4>& aCoors);
// Both host windows' geometries forgotten.
void ForgetHostWindows();
// The reading state of a new process.
void resetLayoutReading();

}  // namespace kx::looks

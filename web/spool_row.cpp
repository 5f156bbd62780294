/*
 * Decodes the current spool record of a work area into a SpoolRow without going through run-time
 * values. Each field is sliced from the record's raw bytes at its offset and length, trimmed of
 * blanks, and numbers are parsed with from_chars. readSpoolRow fills every member and spoolPlace
 * reads only document and page. The text views stay tied to the record's bytes.
 */
#include "web/spool_row.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/db/work_area.h"
#include "web/kxweb.h"

namespace kx::web {
namespace {

// Only spaces are trimmed, so "  12.5 " gives "12.5", and a text of spaces alone gives an empty
// view.
std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view fieldText(const db::WorkArea& area, SpoolField field) {
    // Every spool has the same layout: the fields' places are read once.
    static const std::vector<std::pair<std::size_t, std::size_t>> places = [&] {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (std::size_t i = 0; i < area.fieldCount(); ++i)
            out.emplace_back(area.field(i).offset, area.field(i).length);
        return out;
    }();
    const auto* bytes = reinterpret_cast<const char*>(area.record().data());
    // Field numbers start at 1, hence the minus one.
    auto [offset, length] = places[field - 1];
    return trimmed(std::string_view(bytes + offset, length));
}

template <class Number>
Number number(const db::WorkArea& area, SpoolField field) {
    std::string_view text = fieldText(area, field);
    Number value{};
    // A text that does not parse, including an empty one, leaves the value at zero. A number
    // followed by other text keeps its leading part, so "12.5x" gives 12.5.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

SpoolRow readSpoolRow(const db::WorkArea& area) {
    SpoolRow row;
    row.nDocument = number<std::int64_t>(area, kDocument);
    row.nPage = number<std::int64_t>(area, kPage);
    row.nKind = number<int>(area, kTData);
    row.cData = fieldText(area, kData);
    row.cTop = fieldText(area, kTop);
    row.cLeft = fieldText(area, kLeft);
    row.cBottom = fieldText(area, kBottom);
    row.cRight = fieldText(area, kRight);
    row.cHeight = fieldText(area, kHeight);
    row.cWidth = fieldText(area, kWidth);
    row.nTop = number<double>(area, kTop);
    row.nLeft = number<double>(area, kLeft);
    row.nBottom = number<double>(area, kBottom);
    row.nRight = number<double>(area, kRight);
    row.nFont = number<int>(area, kNFont);
    row.nColor = number<std::int64_t>(area, kColor);
    row.nGrosor = number<int>(area, kGrosor);
    std::string_view fill = fieldText(area, kFill);
    row.lFill = !fill.empty() && (fill[0] == 'T' || fill[0] == 't' || fill[0] == 'Y' || fill[0] == 'y');
    return row;
}

std::pair<std::int64_t, std::int64_t> spoolPlace(const db::WorkArea& area) {
    return {number<std::int64_t>(area, kDocument), number<std::int64_t>(area, kPage)};
}

std::string millimetres(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace kx::web

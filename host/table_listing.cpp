/*
 * Turns a work area's table into a report. The fields become FieldColumn entries, either every
 * non-system field or a named list. fittingFont picks a point size from 9 down to 5 so that the
 * columns fit the sheet. fillListing then sets the title, a page-number footer, one column per
 * field and totals for numeric fields. The column blocks capture the work area's address and read
 * its current row each time the report evaluates them, so the area must stay open while the report
 * runs.
 */
#include "host/table_listing.h"

#include <algorithm>

#include "platform/db/engine.h"
#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::host {
namespace {

using namespace rt::literals;

constexpr int kWidestText = 40;  // characters of a text or memo field shown
constexpr int kLargestPoints = 9;
constexpr int kSmallestPoints = 5;

struct FieldColumn {
    std::string title;
    char type;
    int width;
    std::size_t position;  // in the table, from 1
};

FieldColumn columnOf(const db::FieldDescriptor& field, std::size_t position, const std::string& title) {
    // Dates take 10 characters and logicals 1; every other type uses the descriptor's length. Text
    // and memo fields are capped at 40, and a zero length becomes 40.
    int length = field.type == 'D' ? 10 : field.type == 'L' ? 1 : field.length;
    if (field.isMemo() || field.type == 'C') length = std::min(length ? length : kWidestText, kWidestText);
    // Numbers get room for their totals.
    if (field.type == 'N' || field.type == 'F') length += 3;
    // A column is never narrower than its title: a logical titled ACTIVE is 6 wide, not 1. An N
    // field of length 8 becomes 11.
    return {title, field.type, std::max(length, static_cast<int>(title.size())), position};
}

std::vector<FieldColumn> fieldsOf(db::WorkArea& area) {
    std::vector<FieldColumn> fields;
    const db::TableFile& table = area.table().file();
    for (std::size_t i = 0; i < table.fieldCount(); ++i) {
        const db::FieldDescriptor& field = table.field(i);
        // Positions count from 1, as fieldGet and fieldPos expect; system fields are skipped but
        // still counted.
        if (!field.isSystem()) fields.push_back(columnOf(field, i + 1, field.name));
    }
    return fields;
}

// The named fields the table has, in the order asked.
std::vector<FieldColumn> fieldsOf(db::WorkArea& area, const std::vector<ListedField>& aFields) {
    std::vector<FieldColumn> fields;
    const db::TableFile& table = area.table().file();
    for (const ListedField& listed : aFields)
        if (const std::size_t position = db::fieldPos(area, listed.cField))
            fields.push_back(columnOf(table.field(position - 1), position, listed.cTitle));
    return fields;
}

// The largest size up to 9 points at which the columns fit the widest printable width of the sheet.
std::shared_ptr<kit::TFont> fittingFont(const print::TPrinter& device,
                                        const std::vector<FieldColumn>& fields) {
    // The count starts at -1 so that one space is counted between columns but none after the last:
    // widths 10 and 5 give -1 + 11 + 6 = 16 characters.
    int characters = -1;
    for (const FieldColumn& field : fields)
        characters += field.width + 1;
    // The longer side of the sheet, less 0.4 inch of margin converted to device pixels.
    int room = std::max(device.nHorzRes(), device.nVertRes()) - static_cast<int>(0.4 * device.nLogPixX());
    int points = kLargestPoints;
    // Sizes 9, 8, 7 and 6 are tested; the loop stops at 5 without testing it, so 5 is taken when
    // nothing larger fits. The width of "B" stands in for every character.
    for (; points > kSmallestPoints; --points) {
        // A negative height asks for the character height in pixels: points * pixels per inch /
        // 72, so 9 points at 600 dpi gives 75.
        auto font = kit::TFont::New("Arial", 0, -(points * device.nLogPixY() / 72));
        if (characters * device.GetTextWidth("B", *font) <= room) break;
    }
    // The font is made again at the size the loop settled on.
    return kit::TFont::New("Arial", 0, -(points * device.nLogPixY() / 72));
}

std::string shown(const rt::Value& value) {
    if (!value.isString()) return print::TextOf(value);
    std::string text(rt::rtrim(value.text()));
    // Only the first line of a string is shown, after trailing spaces are trimmed, cut to 40
    // characters.
    std::size_t line = text.find_first_of("\r\n");
    if (line != std::string::npos) text = text.substr(0, line);
    return text.substr(0, kWidestText);
}

void fillListing(print::TReport& report, db::WorkArea& table, const std::string& cTitle,
                 const std::vector<FieldColumn>& fields) {
    // The blocks capture this pointer, so the work area must outlive the report.
    db::WorkArea* area = &table;
    report.aFont = {fittingFont(*report.oDevice, fields)};
    report.cName = cTitle;
    report.oTitle = std::make_unique<print::TRLine>(std::vector{print::TextBlock(cTitle)}, report);
    // The footer reads nPage when it is evaluated, so it shows the page being printed.
    print::TReport* self = &report;
    report.oFooter = std::make_unique<print::TRLine>(
        std::vector{
            print::Block([self] { return rt::Value::string("Página "_cp + std::to_string(self->nPage)); })},
        report, print::RPT_RIGHT);
    // Only the grand total, labelled "Total", is printed; there are no page totals.
    report.lPageTotal = false;
    report.cGrandTotal = "Total";
    for (const FieldColumn& field : fields) {
        const std::size_t position = field.position;
        bool number = field.type == 'N' || field.type == 'F';
        print::TRColumn& column =
            report.AddColumn({print::TextBlock(field.title)}, {print::Block([area, position] {
                                 return rt::Value::string(shown(db::fieldGet(*area, position)));
                             })},
                             field.width, "", number ? print::RPT_RIGHT : print::RPT_LEFT, number);
        // The total block gives the raw field value rather than the shown text, so the sum stays
        // numeric.
        if (number)
            column.bTotalExpr = print::Block([area, position] { return db::fieldGet(*area, position); });
    }
}

}  // namespace

void FillTableListing(print::TReport& report, db::WorkArea& table, const std::string& cTitle) {
    fillListing(report, table, cTitle, fieldsOf(table));
}

void FillTableListing(print::TReport& report, db::WorkArea& table, const std::string& cTitle,
                      const std::vector<ListedField>& aFields) {
    fillListing(report, table, cTitle, fieldsOf(table, aFields));
}

// The report is made on the device and filled with every field; the caller runs it.
std::shared_ptr<print::TReport> TableListing(std::shared_ptr<print::TPrinter> device, db::WorkArea& table,
                                             const std::string& cTitle) {
    auto report = std::make_shared<print::TReport>(device);
    FillTableListing(*report, table, cTitle);
    return report;
}

}  // namespace kx::host

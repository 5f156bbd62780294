/*
 * Renders a table's header, field list and rows as text lines. printRows walks records 1 to
 * recordCount through canonicalRow. Each line is the record number, a * for a deleted record, and
 * name=value for every non-system field. Values come from canonicalValue, one format per value
 * kind.
 */
#include "platform/db/canonical_text.h"

#include <cstdio>

#include "platform/rt/dates.h"

namespace kx::db {
namespace {

std::string quoted(std::string_view text) {
    // Trailing blanks are dropped, so a padded field and its trimmed text print alike. Quotes and
    // backslashes get a backslash, and a control byte becomes \xNN, so a tab becomes \x09.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Five bytes hold the four characters of \xNN and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string dateText(std::int32_t julian) {
    rt::CivilDate civil = rt::civil(julian);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", civil.year, civil.month, civil.day);
    return text;
}

int decimalsShown(const FieldDescriptor& field) {
    switch (field.type) {
        // Currency always shows four decimals and integers none, whatever the descriptor's
        // decimals say.
        case 'Y':
            return 4;
        case 'I':
            return 0;
        default:
            return field.decimals;
    }
}

std::string hex(std::uint8_t byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

}  // namespace

std::string canonicalValue(const FieldDescriptor& field, const FieldValue& value) {
    struct Visitor {
        const FieldDescriptor& field;
        std::string operator()(std::monostate) const { return "NULL"; }
        std::string operator()(const std::string& text) const { return quoted(text); }
        std::string operator()(double number) const {
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", decimalsShown(field), number);
            // A small negative printed with no decimals gives -0, which is turned into 0. With
            // decimals, -0.00 is kept as is.
            return std::string(text) == "-0" ? "0" : text;
        }
        std::string operator()(bool flag) const { return flag ? "T" : "F"; }
        // An empty date, or a datetime with day 0, prints as an empty text rather than NULL.
        std::string operator()(Date date) const { return date.empty() ? "" : dateText(date.julianDay); }
        std::string operator()(DateTime stamp) const {
            if (stamp.julianDay == 0) return "";
            char time[16];
            // Milliseconds are truncated to whole seconds: 45296789 gives 12:34:56.
            int seconds = stamp.milliseconds / 1000;
            std::snprintf(time, sizeof time, " %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                          seconds % 60);
            return dateText(stamp.julianDay) + time;
        }
        std::string operator()(MemoRef memo) const { return "block " + std::to_string(memo.block); }
    };
    return std::visit(Visitor{field}, value);
}

std::string canonicalRow(TableFile& table, std::uint32_t recno) {
    Record record;
    table.readRecord(recno, record);
    // record[0] is the deletion flag. A deleted record 7 might print as 7* CODE="AB" QTY=3.00.
    std::string line = std::to_string(recno) + (record[0] == kDeletedFlag ? "*" : " ");
    for (std::size_t i = 0; i < table.fieldCount(); ++i) {
        const FieldDescriptor& field = table.field(i);
        if (field.isSystem()) continue;
        line += " " + field.name + "=" + canonicalValue(field, table.value(record, i));
    }
    return line;
}

void printStructure(TableFile& table, std::ostream& out) {
    const TableLayout& layout = table.layout();
    char date[16];
    // The update date is printed from the header's stored year, month and day without checking
    // them.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", layout.updateYear, layout.updateMonth,
                  layout.updateDay);
    out << "version 0x" << hex(layout.version) << ", flags 0x" << hex(layout.tableFlags) << ", code page 0x"
        << hex(layout.codePage) << ", updated " << date << "\n";
    out << "records " << layout.recordCount << ", header " << layout.headerLength << " bytes, record "
        << layout.recordLength << " bytes\n";
    out << "fields " << table.fieldCount() << "\n";
    for (std::size_t i = 0; i < table.fieldCount(); ++i) {
        const FieldDescriptor& field = table.field(i);
        out << "  " << field.name << " " << field.type << " " << int(field.length) << " "
            << int(field.decimals);
        if (field.flags) out << " flags 0x" << hex(field.flags);
        out << "\n";
    }
}

void printRows(TableFile& table, std::ostream& out) {
    for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno)
        out << canonicalRow(table, recno) << "\n";
}

}  // namespace kx::db

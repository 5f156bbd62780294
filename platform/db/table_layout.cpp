/*
 * Reads a DBF table's header and field descriptors into a TableLayout, checking every count and
 * width against the file, and builds and encodes the layout of a new table. parseLayout reads the
 * 32-byte prefix, walks the 32-byte descriptors to their terminator, and requires the field widths
 * to sum exactly to the record length. layoutFor turns FieldSpec rows into descriptors under the
 * writable type rules. encodeLayout and encodeHeaderPrefix turn a layout back into bytes; the
 * prefix alone is enough to rewrite the counts. Field offsets start at 1 on every path because
 * record byte 0 is the deletion flag.
 */
#include "platform/db/table_layout.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"

namespace kx::db {
namespace {

// Widths a field of each type may have. A text field takes the width byte's whole range: the user tables of
// the product have 255-wide fields, which other xBase readers read.
struct TypeRule {
    char type;
    int minWidth;
    int maxWidth;
    bool hasDecimals;
};

// Only these six types can be created. A rule whose minimum equals its maximum fixes the width, so
// D is always 8, L 1 and M 10. The reader accepts a wider set through readableWidth.
constexpr TypeRule kWritableTypes[] = {
    {'C', 1, 255, false}, {'N', 1, 20, true}, {'F', 1, 20, true},
    {'D', 8, 8, false},   {'L', 1, 1, false}, {'M', 10, 10, false},
};

// Types this engine reads from other writers' tables, with the widths their storage needs.
bool readableWidth(char type, int width) {
    // An unlisted type letter, or a width its storage cannot take, makes parseDescriptor report
    // the table as corrupt.
    switch (type) {
        case 'C':
        case 'V':
        case 'Q':
        case '0':
            return width >= 1;
        case 'N':
        case 'F':
            return width >= 1 && width <= 32;
        case 'D':
            return width == 8;
        case 'L':
            return width == 1;
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return width == 4 || width == 10;
        case 'B':
            return width == 8 || width == 10;
        case 'I':
            return width == 4;
        case 'Y':
        case 'T':
            return width == 8;
        default:
            return false;
    }
}

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 10) return false;
    // A name is 1 to 10 characters, starts with a letter or underscore, and holds only letters,
    // digits and underscores: "_ID2" passes and "2ID" does not.
    if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A byte above 99 can only be year - 1900. Below 80 it is read as a two-digit year in the 2000s,
// and from 80 to 99 as one in the 1900s.
int fullYear(std::uint8_t byte) {
    // dBASE writers store year - 1900, FoxPro writers the last two digits.
    return byte > 99 ? 1900 + byte : (byte < 80 ? 2000 + byte : 1900 + byte);
}

FieldDescriptor parseDescriptor(std::span<const std::uint8_t> bytes, std::uint16_t offset) {
    FieldDescriptor field;
    // The name ends at the first NUL within the first 11 bytes. A name that fills all 11 bytes has
    // no NUL and ends at byte 11.
    auto nameEnd = std::find(bytes.begin(), bytes.begin() + 11, 0);
    field.name = upper(std::string(bytes.begin(), nameEnd));
    field.type = static_cast<char>(std::toupper(bytes[11]));
    field.length = bytes[16];
    field.decimals = bytes[17];
    field.flags = bytes[18];
    field.offset = offset;
    if (field.name.empty()) throw corruption("a field descriptor has no name");
    if (!readableWidth(field.type, field.length)) {
        throw corruption("field " + field.name + " has type '" + std::string(1, field.type) + "' and width " +
                         std::to_string(field.length) + ", which this engine cannot read");
    }
    return field;
}

}  // namespace

bool TableLayout::hasMemoFields() const {
    return std::any_of(fields.begin(), fields.end(), [](const FieldDescriptor& f) {
        return f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'W' ||
               (f.type == 'B' && f.length == 10);
    });
}

std::uint16_t headerLengthOf(std::span<const std::uint8_t> prefix) {
    // The header length sits little-endian in prefix bytes 8 and 9. A reader calls this before
    // parseLayout to know how many header bytes to load.
    return static_cast<std::uint16_t>(readLe(prefix.subspan(8, 2)));
}

TableLayout parseLayout(std::span<const std::uint8_t> header, std::uint64_t fileSize) {
    if (header.size() < kHeaderPrefix || fileSize < kHeaderPrefix) {
        throw corruption("the file is shorter than a table header");
    }
    TableLayout layout;
    layout.version = header[0];
    layout.updateYear = fullYear(header[1]);
    layout.updateMonth = header[2];
    layout.updateDay = header[3];
    layout.recordCount = readLe(header.subspan(4, 4));
    layout.headerLength = headerLengthOf(header);
    layout.recordLength = static_cast<std::uint16_t>(readLe(header.subspan(10, 2)));
    layout.tableFlags = header[28];
    layout.codePage = header[29];

    // The smallest usable header is 32 + 32 + 1 = 65 bytes: the prefix, one descriptor and the
    // terminator byte.
    if (layout.headerLength < kHeaderPrefix + kDescriptorSize + 1) {
        throw corruption("the header length " + std::to_string(layout.headerLength) +
                         " leaves no room for a field");
    }
    // The descriptor walk below indexes header directly. headerLength must therefore stay within
    // the bytes given as well as within the file.
    if (layout.headerLength > fileSize || layout.headerLength > header.size()) {
        throw corruption("the header length " + std::to_string(layout.headerLength) +
                         " is past the end of the file (" + std::to_string(fileSize) + " bytes)");
    }
    if (layout.recordLength < 2)
        throw corruption("the record length is " + std::to_string(layout.recordLength));

    // Descriptors run to a 0x0D byte (some writers put 0x0A there) within the header length.
    std::size_t position = kHeaderPrefix;
    std::uint32_t offset = 1;
    bool terminated = false;
    while (position < layout.headerLength) {
        if (header[position] == kDescriptorEnd || header[position] == 0x0A) {
            terminated = true;
            break;
        }
        // A partial descriptor before the header's end stops the walk without setting terminated,
        // so it is reported as a missing terminator.
        if (position + kDescriptorSize > layout.headerLength) break;
        FieldDescriptor field = parseDescriptor(header.subspan(position, kDescriptorSize), offset);
        offset += field.length;
        // Checked per field so an overrun is caught at once. Example: with record length 16,
        // widths 10 and 10 fail on the second field, where the sum reaches 21.
        if (offset > layout.recordLength) {
            throw corruption("the fields are wider than the record length " +
                             std::to_string(layout.recordLength));
        }
        layout.fields.push_back(std::move(field));
        position += kDescriptorSize;
    }
    if (!terminated) throw corruption("the field descriptors have no 0x0D terminator within the header");
    if (layout.fields.empty()) throw corruption("the table has no fields");
    // offset ends one past the last field. Widths 10 and 5 give 16 and need a record length of
    // exactly 16, so record bytes that no field covers are rejected too.
    if (offset != layout.recordLength) {
        throw corruption("the fields add up to " + std::to_string(offset) +
                         " bytes but the record length is " + std::to_string(layout.recordLength));
    }
    // Computed in 64 bits, because a 32-bit record count times a record length up to 65535 can
    // pass 2^32.
    std::uint64_t needed = layout.headerLength + std::uint64_t(layout.recordCount) * layout.recordLength;
    if (needed > fileSize) {
        throw corruption("the header counts " + std::to_string(layout.recordCount) +
                         " records, but the file holds " +
                         std::to_string((fileSize - layout.headerLength) / layout.recordLength));
    }
    return layout;
}

TableLayout layoutFor(const std::vector<FieldSpec>& structure) {
    // The layout describes an empty table: recordCount and the update date keep their defaults.
    if (structure.empty()) throw EngineError(GenCode::Create, "a table needs at least one field");
    if (structure.size() > 255) throw EngineError(GenCode::Create, "a table has at most 255 fields");
    TableLayout layout;
    std::set<std::string> names;
    std::uint32_t offset = 1;
    for (const FieldSpec& definition : structure) {
        FieldDescriptor field;
        // Names and types are upper-cased before any check, so "name" and "NAME" count as the same
        // field and 'n' is accepted as 'N'.
        field.name = upper(definition.name);
        field.type = static_cast<char>(std::toupper(static_cast<unsigned char>(definition.type)));
        if (!validName(field.name))
            throw EngineError(GenCode::Create, "invalid field name \"" + definition.name + "\"");
        if (!names.insert(field.name).second) {
            throw EngineError(GenCode::Create, "field " + field.name + " appears twice");
        }
        const TypeRule* rule = std::find_if(std::begin(kWritableTypes), std::end(kWritableTypes),
                                            [&](const TypeRule& r) { return r.type == field.type; });
        if (rule == std::end(kWritableTypes)) {
            throw EngineError(GenCode::Create, "field " + field.name + " has the unknown type '" +
                                                   std::string(1, definition.type) + "'");
        }
        // Fixed-width types take their width whatever the structure says.
        int width = rule->minWidth == rule->maxWidth ? rule->minWidth : definition.length;
        // Types without decimals ignore the requested decimals rather than rejecting them.
        int decimals = rule->hasDecimals ? definition.decimals : 0;
        if (width < rule->minWidth || width > rule->maxWidth) {
            throw EngineError(GenCode::Create, "field " + field.name + " cannot be " +
                                                   std::to_string(definition.length) + " wide");
        }
        // Decimals need room for the point and at least one digit before it. A width-5 N field
        // takes up to 3 decimals, and 4 is rejected.
        if (decimals < 0 || (decimals > 0 && decimals > width - 2)) {
            throw EngineError(GenCode::Create, "field " + field.name + " cannot have " +
                                                   std::to_string(decimals) + " decimals in width " +
                                                   std::to_string(width));
        }
        field.length = static_cast<std::uint8_t>(width);
        field.decimals = static_cast<std::uint8_t>(decimals);
        field.offset = static_cast<std::uint16_t>(offset);
        offset += field.length;
        layout.fields.push_back(std::move(field));
    }
    if (offset > 65535) throw EngineError(GenCode::Create, "the record is longer than 65535 bytes");
    // Among the writable types only 'M' counts as memo, so any M field selects the memo version
    // byte.
    layout.version = layout.hasMemoFields() ? kVersionWithMemo : kVersionPlain;
    layout.recordLength = static_cast<std::uint16_t>(offset);
    // Prefix, one descriptor per field, and the terminator. At the 255-field limit this is 32 +
    // 8160 + 1 = 8193 bytes, within 16 bits.
    layout.headerLength =
        static_cast<std::uint16_t>(kHeaderPrefix + kDescriptorSize * layout.fields.size() + 1);
    return layout;
}

std::vector<std::uint8_t> encodeHeaderPrefix(const TableLayout& layout) {
    std::vector<std::uint8_t> bytes(kHeaderPrefix, 0);
    bytes[0] = layout.version;
    // FoxPro-type files keep the last two digits of the year, dBASE-type files year - 1900.
    bool foxType = layout.isVisualFox() || layout.version == kVersionWithMemo;
    bytes[1] = static_cast<std::uint8_t>(foxType ? layout.updateYear % 100 : layout.updateYear - 1900);
    bytes[2] = static_cast<std::uint8_t>(layout.updateMonth);
    bytes[3] = static_cast<std::uint8_t>(layout.updateDay);
    writeLe(std::span(bytes).subspan(4, 4), layout.recordCount);
    writeLe(std::span(bytes).subspan(8, 2), layout.headerLength);
    writeLe(std::span(bytes).subspan(10, 2), layout.recordLength);
    bytes[28] = layout.tableFlags;
    bytes[29] = layout.codePage;
    return bytes;
}

std::vector<std::uint8_t> encodeLayout(const TableLayout& layout) {
    std::vector<std::uint8_t> bytes = encodeHeaderPrefix(layout);
    // Zero fill supplies each name's NUL padding and zeroes the unused descriptor bytes. It also
    // zeroes any header bytes past the descriptors and terminator.
    bytes.resize(layout.headerLength, 0);
    std::size_t position = kHeaderPrefix;
    for (const FieldDescriptor& field : layout.fields) {
        std::span<std::uint8_t> descriptor(bytes.data() + position, kDescriptorSize);
        // A name from layoutFor has at most 10 characters, leaving byte 10 as a NUL.
        std::copy(field.name.begin(), field.name.end(), descriptor.begin());
        descriptor[11] = static_cast<std::uint8_t>(field.type);
        writeLe(descriptor.subspan(12, 4), field.offset);
        descriptor[16] = field.length;
        descriptor[17] = field.decimals;
        descriptor[18] = field.flags;
        position += kDescriptorSize;
    }
    // For a layout from layoutFor this is the last header byte, headerLength - 1.
    bytes[position] = kDescriptorEnd;
    return bytes;
}

}  // namespace kx::db

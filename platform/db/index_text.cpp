/*
 * Prints a work area's index tags as text. It walks the orders by number and skips any that is not
 * a tag. It prints a file's name whenever the tag's bag changes, then each tag's line and its
 * entries, with every key turned back into readable text.
 */
#include "platform/db/index_text.h"

#include <charconv>

#include "platform/db/canonical_text.h"
#include "platform/db/tag_order.h"

namespace kx::db {
namespace {

// These field shapes only format values through canonicalValue: a 254-wide character field for
// texts, and an 8-wide date field for date keys.
const FieldDescriptor kText{"KEY", 'C', 254, 0, 0, 0};
const FieldDescriptor kDate{"KEY", 'D', 8, 0, 0, 0};

const char* typeName(const TagKeys& keys) {
    switch (keys.type()) {
        case cdx::KeyType::Character:
            return "character";
        case cdx::KeyType::Numeric:
            return keys.dates() ? "date" : "numeric";
        case cdx::KeyType::Logical:
            return "logical";
    }
    return "";
}

std::string keyText(const TagKeys& keys, const std::string& key) {
    switch (keys.type()) {
        case cdx::KeyType::Character:
            return canonicalValue(kText, key);
        case cdx::KeyType::Logical:
            return key;
        case cdx::KeyType::Numeric:
            break;
    }
    // A numeric key is decoded to a double. A date tag's number is a day number, so it is cut to
    // an integer and shown as a date; any other number is printed in to_chars' shortest form.
    double number = cdx::decodeNumericKey(key);
    if (keys.dates()) return canonicalValue(kDate, Date{std::int32_t(number)});
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

}  // namespace

void printIndexes(WorkArea& area, std::ostream& out) {
    if (!area.indexDamage().empty()) out << "production index damaged: " << area.indexDamage() << "\n";
    const IndexFile* bag = nullptr;
    for (std::size_t number = 1; number <= area.orderCount(); ++number) {
        auto* tag = dynamic_cast<TagOrder*>(&area.order(number));
        if (!tag) continue;
        // Comparing bag addresses prints one index heading for each run of consecutive tags that
        // share a file.
        if (&tag->bag() != bag) {
            bag = &tag->bag();
            out << "index " << bag->path().filename().string() << "\n";
        }
        out << "tag " << tag->name() << " key " << canonicalValue(kText, tag->keyExpression()) << " for "
            << canonicalValue(kText, tag->forExpression()) << " " << typeName(tag->keys()) << " "
            << tag->keys().length() << (tag->unique() ? " unique" : "")
            << (tag->descending() ? " descending" : "") << "\n";
        for (const cdx::Entry& entry : tag->entries())
            out << "  " << keyText(tag->keys(), entry.key) << " " << entry.record << "\n";
    }
}

}  // namespace kx::db

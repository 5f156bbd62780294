/*
 * Encodes, decodes and reads in place the interior pages of a tree. The first 12 bytes hold the
 * links and a key count at offset 2, followed by fixed entries of key bytes, a big-endian record
 * number and a big-endian child offset. decodeInterior copies entries out, InteriorView reads them
 * where they lie, and both reject a count that does not fit the page.
 */
#include "platform/db/cdx/interior_node.h"

#include <algorithm>
#include <cstring>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {

std::size_t interiorCapacity(std::uint16_t keyLength) {
    // Each entry takes the key plus 8 bytes, so with 512-byte pages a 10-byte key gives (512 - 12)
    // / 18 = 27 entries.
    return (kPageSize - 12) / (std::size_t(keyLength) + 8);
}

Page encodeInterior(std::span<const ChildRef> children, KeyLayout layout, NodeLinks links) {
    Page page{};
    // The leaf bit is cleared whatever attributes the caller passed.
    links.attributes &= ~kLeafBit;
    writeLinks(page, links);
    writeLe(page.data() + 2, std::uint32_t(children.size()), 2);
    std::uint8_t* p = page.data() + 12;
    for (const ChildRef& c : children) {
        // Each key must hold at least keyLength bytes; bytes after the last entry stay zero.
        std::memcpy(p, c.key.data(), layout.keyLength);
        writeBe32(p + layout.keyLength, c.record);
        writeBe32(p + layout.keyLength + 4, c.page);
        p += layout.keyLength + 8;
    }
    return page;
}

namespace {

std::size_t checkedCount(const Page& page, KeyLayout layout) {
    const std::size_t count = keyCount(page);
    // A count of 0, or more entries than fit, is refused, so every entry read stays inside the
    // page.
    if (count == 0 || count > interiorCapacity(layout.keyLength)) {
        throw CdxError(CdxError::Code::Corrupt, "damaged index page: interior key count out of range");
    }
    return count;
}

}  // namespace

std::vector<ChildRef> decodeInterior(const Page& page, KeyLayout layout) {
    std::vector<ChildRef> children(checkedCount(page, layout));
    const std::uint8_t* p = page.data() + 12;
    for (ChildRef& c : children) {
        c.key.assign(reinterpret_cast<const char*>(p), layout.keyLength);
        if (layout.fill == ' ') {
            for (std::size_t i = c.key.size(); i > 0 && c.key[i - 1] == '\0'; --i)
                c.key[i - 1] = ' ';
        }
        c.record = readBe32(p + layout.keyLength);
        c.page = readBe32(p + layout.keyLength + 4);
        p += layout.keyLength + 8;
    }
    return children;
}

InteriorView::InteriorView(const Page& page, KeyLayout layout)
    : page_(page), layout_(layout), count_(checkedCount(page, layout)) {}

std::string_view InteriorView::key(std::size_t i, std::string& scratch) const {
    const std::string_view stored(reinterpret_cast<const char*>(at(i)), layout_.keyLength);
    // Without a trailing NUL the key is a view into the page and costs no copy; otherwise it lives
    // in scratch and lasts only while scratch is unchanged.
    if (layout_.fill != ' ' || stored.empty() || stored.back() != '\0') return stored;
    scratch.assign(stored);
    for (std::size_t n = scratch.size(); n > 0 && scratch[n - 1] == '\0'; --n)
        scratch[n - 1] = ' ';
    return scratch;
}

bool InteriorView::holds(std::size_t i, const ChildRef& ref) const {
    // Compares raw bytes, so a NUL-padded stored key does not match its blank-padded decoded form.
    return ref.key.size() == layout_.keyLength &&
           std::memcmp(at(i), ref.key.data(), layout_.keyLength) == 0 && record(i) == ref.record &&
           child(i) == ref.page;
}

bool InteriorView::reencodesUnchanged() const {
    if (layout_.fill == ' ') {
        for (std::size_t i = 0; i < count_; ++i) {
            // A character key ending in NUL decodes with blanks and would be re-encoded
            // differently, as would any nonzero byte after the entries.
            if (layout_.keyLength > 0 && at(i)[layout_.keyLength - 1] == 0) return false;
        }
    }
    return std::all_of(at(count_), page_.data() + kPageSize, [](std::uint8_t b) { return b == 0; });
}

}  // namespace kx::db::cdx

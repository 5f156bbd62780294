#include "platform/db/cdx/interior_node.h"

#include <cstring>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {

std::size_t interiorCapacity(std::uint16_t keyLength) {
    return (kPageSize - 12) / (std::size_t(keyLength) + 8);
}

Page encodeInterior(std::span<const ChildRef> children, KeyLayout layout, NodeLinks links) {
    Page page{};
    links.attributes &= ~kLeafBit;
    writeLinks(page, links);
    writeLe(page.data() + 2, std::uint32_t(children.size()), 2);
    std::uint8_t* p = page.data() + 12;
    for (const ChildRef& c : children) {
        std::memcpy(p, c.key.data(), layout.keyLength);
        writeBe32(p + layout.keyLength, c.record);
        writeBe32(p + layout.keyLength + 4, c.page);
        p += layout.keyLength + 8;
    }
    return page;
}

std::vector<ChildRef> decodeInterior(const Page& page, KeyLayout layout) {
    const std::size_t count = keyCount(page);
    if (count == 0 || count > interiorCapacity(layout.keyLength)) {
        throw CdxError(CdxError::Code::Corrupt, "damaged index page: interior key count out of range");
    }
    std::vector<ChildRef> children(count);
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

}  // namespace kx::db::cdx

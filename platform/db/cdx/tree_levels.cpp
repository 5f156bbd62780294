/*
 * Writes and patches B+-tree nodes page by page. writeUpperLevels groups one level's ordered child
 * references into parent nodes, level after level, until one node remains. markRoot and setSibling
 * each read a node, change its link header and write it back.
 */
#include "platform/db/cdx/tree_levels.h"

namespace kx::db::cdx {

std::uint32_t writeUpperLevels(PageStore& pages, KeyLayout layout, std::vector<ChildRef> children,
                               const std::function<std::uint32_t()>& allocate) {
    const std::size_t capacity = interiorCapacity(layout.keyLength);
    while (children.size() > 1) {
        const std::size_t nodes = (children.size() + capacity - 1) / capacity;
        std::vector<std::uint32_t> offsets(nodes);
        // All of a level's pages are taken before any node is written, so that each node's right
        // link can name its successor.
        for (auto& offset : offsets)
            offset = allocate();
        std::vector<ChildRef> parents;
        std::size_t begin = 0;
        for (std::size_t n = 0; n < nodes; ++n) {
            // Spread the children evenly so that no node is left nearly empty.
            const std::size_t end = begin + (children.size() - begin) / (nodes - n);
            NodeLinks links{0, n == 0 ? kNoPage : offsets[n - 1], n + 1 == nodes ? kNoPage : offsets[n + 1]};
            std::span<const ChildRef> group(children.data() + begin, end - begin);
            pages.write(offsets[n], encodeInterior(group, layout, links));
            // A parent's reference carries the last key and record of its group.
            parents.push_back({group.back().key, group.back().record, offsets[n]});
            begin = end;
        }
        children = std::move(parents);
    }
    return children.front().page;
}

void markRoot(PageStore& pages, std::uint32_t page) {
    if (readLinks(pages.read(page)).attributes & kRootBit) return;
    Page node = pages.read(page);
    NodeLinks links = readLinks(node);
    links.attributes |= kRootBit;
    writeLinks(node, links);
    pages.write(page, node);
}

void setSibling(PageStore& pages, std::uint32_t page, Side side, std::uint32_t sibling) {
    Page node = pages.read(page);
    NodeLinks links = readLinks(node);
    (side == Side::Left ? links.left : links.right) = sibling;
    writeLinks(node, links);
    pages.write(page, node);
}

}  // namespace kx::db::cdx

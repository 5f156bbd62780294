/*
 * Builds a tree in bulk from entries given in stored order. add fills one leaf at a time and asks
 * the packer whether each entry still fits. finish writes the pending leaf and then the interior
 * levels above the collected leaf references.
 */
#include "platform/db/cdx/tree_writer.h"

#include "platform/db/cdx/tag_tree.h"
#include "platform/db/cdx/tree_levels.h"

namespace kx::db::cdx {

TreeWriter::TreeWriter(PageStore& pages, KeyLayout layout)
    : pages_(pages), layout_(layout), packer_(layout), current_(layout.keyLength) {}

void TreeWriter::add(std::string_view key, std::uint32_t record) {
    if (currentPage_ == kNoPage) currentPage_ = pages_.append();
    // When the entry does not fit, the full leaf is written with a right link to a freshly
    // appended page, and the entry starts the next leaf on an emptied packer.
    if (!packer_.tryAdd(key, record)) {
        // Pages are appended in order, so the next leaf's offset is known before this one is written.
        const std::uint32_t next = pages_.append();
        writeCurrent(next);
        previousPage_ = currentPage_;
        currentPage_ = next;
        current_.clear();
        packer_.reset();
        packer_.tryAdd(key, record);
    }
    current_.insert(current_.size(), key, record);
}

void TreeWriter::writeCurrent(std::uint32_t right) {
    pages_.write(currentPage_,
                 encodeLeaf(current_, 0, current_.size(), layout_, {kLeafBit, previousPage_, right}));
    // The leaf's last entry becomes its reference in the parent level.
    const std::size_t last = current_.size() - 1;
    leaves_.push_back({std::string(current_.key(last)), current_.record(last), currentPage_});
}

std::uint32_t TreeWriter::finish() {
    // With no entries added, the tree is a single empty root leaf on a new page.
    if (currentPage_ == kNoPage) return TagTree::writeEmptyRoot(pages_, layout_, pages_.append());
    writeCurrent(kNoPage);
    const std::uint32_t root =
        writeUpperLevels(pages_, layout_, std::move(leaves_), [this] { return pages_.append(); });
    markRoot(pages_, root);
    return root;
}

}  // namespace kx::db::cdx

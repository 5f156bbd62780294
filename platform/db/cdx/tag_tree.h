#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/cdx/collation.h"
#include "platform/db/cdx/entry.h"
#include "platform/db/cdx/interior_node.h"
#include "platform/db/cdx/leaf_node.h"
#include "platform/db/cdx/page_store.h"

namespace kx::db::cdx {

// The B+-tree of one tag (or of the tag directory), reached through the root pointer of its header page.
class TagTree {
  public:
    TagTree(PageStore& pages, std::uint32_t headerOffset, KeyLayout layout, const Collation& collation);

    using Leaf = LeafNode;
    // True for the entries at or after the position sought; must be monotone over the stored order.
    using Probe = std::function<bool(std::string_view key, std::uint32_t record)>;

    int compareKeys(std::string_view a, std::string_view b) const { return collation_.compare(a, b); }
    int compareEntries(std::string_view key, std::uint32_t record, std::string_view otherKey,
                       std::uint32_t otherRecord) const;

    // Reads into `leaf` the leaf holding the first entry that satisfies `atOrAfter`; returns that entry's
    // index (entries.size() = none). Leaves are filled in place so that their memory is reused.
    std::size_t findFirst(const Probe& atOrAfter, Leaf& leaf);
    void edgeLeaf(bool last, Leaf& leaf);
    // Reads into `to` the next leaf of the chain; checks the back link and that the order goes on (so a
    // chain cannot loop).
    void sibling(const Leaf& from, bool forward, Leaf& to);
    void readLeaf(std::uint32_t page, Leaf& leaf);

    // Adds the entry; false when it is there already, or (unique) when its key is.
    bool insert(const Entry& entry, bool unique);
    bool remove(const Entry& entry);

    // Checks levels, order, sibling chains and interior keys; records in 1..maxRecord when given. Returns the
    // pages of the tree.
    std::vector<std::uint32_t> validate(std::optional<std::uint32_t> maxRecord);
    // Puts every node of the tree on the free list.
    void releaseAll();
    std::uint32_t root();

    // Writes an empty root leaf for a new tree and returns its offset.
    static std::uint32_t writeEmptyRoot(PageStore& pages, KeyLayout layout, std::uint32_t page);

  private:
    // An interior page passed on the way down: its bytes as they were, the child taken, and its entries
    // once a change below needs them.
    struct Step {
        std::uint32_t page;
        Page node;
        NodeLinks links;
        std::size_t index;
        std::vector<ChildRef> children;
    };
    const Page& readNode(std::uint32_t page);
    void descend(const Probe& atOrAfter, std::vector<Step>* path, Leaf& leaf);
    void climb(std::vector<Step>& path, std::vector<ChildRef> refs, bool merging);
    std::vector<ChildRef> storeLeaf(const Leaf& leaf);
    std::vector<ChildRef> storeInterior(const Step& step);
    std::vector<ChildRef> writeGroups(std::uint32_t page, NodeLinks links, std::size_t groups,
                                      const std::function<Page(std::size_t, NodeLinks)>& encode,
                                      const std::function<ChildRef(std::size_t)>& lastOf);
    std::optional<ChildRef> tryMerge(const Step& step, bool childrenAreLeaves);
    void unlinkAndRelease(std::uint32_t page, NodeLinks links);
    void finishRoot(std::vector<ChildRef> refs);
    std::vector<std::size_t> leafBreaks(const LeafEntries& entries) const;

    PageStore& pages_;
    std::uint32_t headerOffset_;
    KeyLayout layout_;
    const Collation& collation_;
};

}  // namespace kx::db::cdx

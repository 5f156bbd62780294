/*
 * Maintains one tag's B+tree of (key, record) entries over PageStore pages: the tag header at
 * headerOffset_ names the root, each interior entry carries its child's last entry, and the nodes
 * of each level are chained left and right. Lookups descend with a monotone probe, taking the
 * first child whose last entry satisfies it. insert() and remove() record the descent path and
 * change the leaf; climb() then rewrites each level upwards, splitting pages that overflow,
 * merging a shrunken node with a neighbour and skipping unchanged levels. finishRoot() builds or
 * collapses the top and records it in the header. validate() and releaseAll() walk the tree level
 * by level.
 */
#include "platform/db/cdx/tag_tree.h"

#include <algorithm>
#include <unordered_set>

#include "platform/db/cdx/error.h"
#include "platform/db/cdx/header_page.h"
#include "platform/db/cdx/tree_levels.h"

namespace kx::db::cdx {
namespace {

// Far deeper than any real tree (a 2-way tree of 2^32 keys); a longer descent is a loop.
constexpr int kMaxDepth = 64;

[[noreturn]] void corrupt(const std::string& what) {
    throw CdxError(CdxError::Code::Corrupt, "damaged index tree: " + what);
}

// Packs entries [begin, end) into a trial leaf and gives up as soon as one no longer fits the
// compressed page.
bool fitsOneLeaf(KeyLayout layout, const LeafEntries& entries, std::size_t begin, std::size_t end) {
    LeafPacker packer(layout);
    for (std::size_t i = begin; i < end; ++i) {
        if (!packer.tryAdd(entries.key(i), entries.record(i))) return false;
    }
    return true;
}

// The first of positions [0, count) whose entry satisfies a monotone probe; count when none does.
template <class Satisfied>
std::size_t partitionPoint(std::size_t count, Satisfied satisfied) {
    // With count 5 and the probe true from position 3 on, the range narrows from [0,5) to [3,5),
    // [3,4) and [3,3), yielding 3.
    std::size_t low = 0, high = count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (satisfied(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

std::size_t firstAtOrAfter(const LeafEntries& entries, const TagTree::Probe& atOrAfter) {
    return partitionPoint(entries.size(),
                          [&](std::size_t i) { return atOrAfter(entries.key(i), entries.record(i)); });
}

}  // namespace

TagTree::TagTree(PageStore& pages, std::uint32_t headerOffset, KeyLayout layout, const Collation& collation)
    : pages_(pages), headerOffset_(headerOffset), layout_(layout), collation_(collation) {}

std::uint32_t TagTree::root() {
    return readRoot(pages_.read(headerOffset_));
}

std::uint32_t TagTree::writeEmptyRoot(PageStore& pages, KeyLayout layout, std::uint32_t page) {
    pages.write(page, encodeLeaf(LeafEntries(), 0, 0, layout, {kRootBit | kLeafBit, kNoPage, kNoPage}));
    return page;
}

int TagTree::compareEntries(std::string_view key, std::uint32_t record, std::string_view otherKey,
                            std::uint32_t otherRecord) const {
    if (int c = compareKeys(key, otherKey); c != 0) return c;
    return record < otherRecord ? -1 : (record > otherRecord ? 1 : 0);
}

const Page& TagTree::readNode(std::uint32_t page) {
    // The unsigned subtraction wraps for pages below headerOffset_, so the tests reject offsets
    // below kHeaderSize and the kHeaderSize bytes starting at this tag's own header.
    if (page < kHeaderSize || page - headerOffset_ < kHeaderSize)
        corrupt("a node pointer leads to a header page");
    return pages_.read(page);
}

void TagTree::readLeaf(std::uint32_t page, Leaf& leaf) {
    const Page& node = readNode(page);
    const NodeLinks links = readLinks(node);
    // Used for sibling hops, where the target must already be a leaf.
    if (!(links.attributes & kLeafBit)) corrupt("a leaf pointer leads to an interior page");
    leaf.page = page;
    leaf.links = links;
    leaf.entries.decode(node, layout_);
}

void TagTree::descend(const Probe& atOrAfter, std::vector<Step>* path, Leaf& leaf) {
    std::uint32_t page = root();
    std::string scratch;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const Page& node = readNode(page);
        const NodeLinks links = readLinks(node);
        if (links.attributes & kLeafBit) {
            leaf.page = page;
            leaf.links = links;
            leaf.entries.decode(node, layout_);
            return;
        }
        // The first child whose greatest entry is at or after the position sought, else the last one.
        const InteriorView children(node, layout_);
        // Only the first size()-1 children are probed, so a position past every key still lands in
        // the last child: with three children and no key satisfying the probe, i is 2.
        const std::size_t i = partitionPoint(children.size() - 1, [&](std::size_t n) {
            return atOrAfter(children.key(n, scratch), children.record(n));
        });
        const std::uint32_t child = children.child(i);
        // The path keeps each interior node, its links and the chosen child index, so climb() can
        // rewrite from the bottom.
        if (path) path->push_back({page, node, links, i, {}});
        page = child;
    }
    corrupt("the tree loops");
}

std::size_t TagTree::findFirst(const Probe& atOrAfter, Leaf& leaf) {
    descend(atOrAfter, nullptr, leaf);
    const std::size_t i = firstAtOrAfter(leaf.entries, atOrAfter);
    // Interior keys of a foreign writer may lag: the answer is then the next leaf's first entry.
    if (i == leaf.entries.size() && leaf.links.right != kNoPage) {
        Leaf next;
        readLeaf(leaf.links.right, next);
        // Only the next leaf's first entry is checked; if it fails the probe, i stays at the end
        // of this leaf.
        if (!next.entries.empty() && atOrAfter(next.entries.key(0), next.entries.record(0))) {
            std::swap(leaf, next);
            return 0;
        }
    }
    return i;
}

void TagTree::edgeLeaf(bool last, Leaf& leaf) {
    // A probe that always holds takes child 0 at every level, reaching the leftmost leaf; one that
    // never holds takes the last child, reaching the rightmost.
    descend([last](std::string_view, std::uint32_t) { return !last; }, nullptr, leaf);
}

void TagTree::sibling(const Leaf& from, bool forward, Leaf& to) {
    readLeaf(forward ? from.links.right : from.links.left, to);
    // The target must link back to `from`, hold entries and continue the order across the page
    // boundary.
    if ((forward ? to.links.left : to.links.right) != from.page) corrupt("sibling links disagree");
    if (to.entries.empty()) corrupt("an empty leaf in the chain");
    if (!from.entries.empty()) {
        const LeafEntries& before = forward ? from.entries : to.entries;
        const LeafEntries& after = forward ? to.entries : from.entries;
        const std::size_t last = before.size() - 1;
        if (compareEntries(before.key(last), before.record(last), after.key(0), after.record(0)) >= 0)
            corrupt("leaf chain out of order");
    }
}

bool TagTree::insert(const Entry& entry, bool unique) {
    Leaf leaf;
    if (unique) {
        // In a unique tag an entry with the same key blocks the insert whatever its record number,
        // so this search compares keys only.
        const std::size_t i = findFirst(
            [&](std::string_view k, std::uint32_t) { return compareKeys(k, entry.key) >= 0; }, leaf);
        if (i < leaf.entries.size() && compareKeys(leaf.entries.key(i), entry.key) == 0) return false;
    }
    const Probe atOrAfter = [&](std::string_view k, std::uint32_t r) {
        return compareEntries(k, r, entry.key, entry.record) >= 0;
    };
    std::vector<Step> path;
    // This descent orders by key, then record, so equal keys stay sorted by record number.
    descend(atOrAfter, &path, leaf);
    const std::size_t at = firstAtOrAfter(leaf.entries, atOrAfter);
    // An identical (key, record) pair is never stored twice.
    if (at < leaf.entries.size() &&
        compareEntries(leaf.entries.key(at), leaf.entries.record(at), entry.key, entry.record) == 0) {
        return false;
    }
    leaf.entries.insert(at, entry.key, entry.record);
    // storeLeaf returns one entry per page after a split; climb writes them into the parent.
    climb(path, storeLeaf(leaf), false);
    return true;
}

bool TagTree::remove(const Entry& entry) {
    const Probe atOrAfter = [&](std::string_view k, std::uint32_t r) {
        return compareEntries(k, r, entry.key, entry.record) >= 0;
    };
    std::vector<Step> path;
    Leaf leaf;
    descend(atOrAfter, &path, leaf);
    const std::size_t at = firstAtOrAfter(leaf.entries, atOrAfter);
    // When the exact pair is absent, nothing changes and false comes back.
    if (at == leaf.entries.size() ||
        compareEntries(leaf.entries.key(at), leaf.entries.record(at), entry.key, entry.record) != 0) {
        return false;
    }
    leaf.entries.erase(at);
    // true lets climb try to join the shrunken leaf with a neighbour.
    climb(path, storeLeaf(leaf), true);
    return true;
}

// Rewrites the path upwards. A page whose entry for the child below stays the same byte for byte (and that
// would be written back as it is) is left alone; the level above then sees its last entry unchanged too.
void TagTree::climb(std::vector<Step>& path, std::vector<ChildRef> refs, bool merging) {
    std::string scratch;
    // Walks from the deepest step up to the root; at each level refs holds the entries that
    // replace path[level]'s entry for step.index.
    for (std::size_t level = path.size(); level-- > 0;) {
        Step& step = path[level];
        std::optional<ChildRef> merged;
        // A merge is tried only when the child stayed one page; after a split or a release there
        // is nothing to join.
        if (merging && refs.size() == 1) merged = tryMerge(step, level + 1 == path.size());
        const InteriorView stored(step.node, layout_);
        if (!merged && refs.size() == 1 && stored.holds(step.index, refs.front()) &&
            stored.reencodesUnchanged()) {
            const std::size_t last = stored.size() - 1;
            // This page is left untouched, and the level above receives this page's current last
            // entry.
            refs = {{std::string(stored.key(last, scratch)), stored.record(last), step.page}};
            continue;
        }
        step.children = decodeInterior(step.node, layout_);
        // The child's single entry is replaced by whatever refs holds: none after a release,
        // several after a split.
        auto at = step.children.erase(step.children.begin() + std::ptrdiff_t(step.index));
        step.children.insert(at, refs.begin(), refs.end());
        if (merged) {
            // tryMerge joined slots left and left + 1 into the left page, so that slot takes the
            // merged entry and the next one goes. With index 0 the merged entry overwrites refs;
            // with index 3 it lands at 2 and the refs just inserted at 3 are erased.
            const std::size_t left = step.index > 0 ? step.index - 1 : 0;
            step.children[left] = std::move(*merged);
            step.children.erase(step.children.begin() + std::ptrdiff_t(left + 1));
        }
        refs = storeInterior(step);
    }
    // refs holds the entries for whatever replaced the old root: none, one page, or several after
    // a root split.
    finishRoot(std::move(refs));
}

std::vector<std::size_t> TagTree::leafBreaks(const LeafEntries& entries) const {
    const std::size_t n = entries.size();
    // Returns the end position of each group; {n} alone means everything still fits one page.
    if (fitsOneLeaf(layout_, entries, 0, n)) return {n};
    // Two halves as even as the compressed sizes allow; failing that, as many full pages as needed.
    for (std::size_t d = 0; d < n / 2; ++d) {
        // Tries splits outward from the middle; for n 10 the order is 5, 6, 4, 7, 3, 8, 2, 9, 1.
        for (std::size_t split : {n / 2 - d, n / 2 + d + 1}) {
            if (split == 0 || split >= n) continue;
            if (fitsOneLeaf(layout_, entries, 0, split) && fitsOneLeaf(layout_, entries, split, n))
                return {split, n};
        }
    }
    std::vector<std::size_t> breaks;
    LeafPacker packer(layout_);
    for (std::size_t i = 0; i < n; ++i) {
        // The entry that does not fit starts the next page.
        if (!packer.tryAdd(entries.key(i), entries.record(i))) {
            breaks.push_back(i);
            packer.reset();
            packer.tryAdd(entries.key(i), entries.record(i));
        }
    }
    breaks.push_back(n);
    return breaks;
}

std::vector<ChildRef> TagTree::writeGroups(std::uint32_t page, NodeLinks links, std::size_t groups,
                                           const std::function<Page(std::size_t, NodeLinks)>& encode,
                                           const std::function<ChildRef(std::size_t)>& lastOf) {
    // The first group reuses the node's own page, so the parent's pointer and the left neighbour's
    // right link stay valid; each further group gets an allocated page.
    std::vector<std::uint32_t> offsets{page};
    while (offsets.size() < groups)
        offsets.push_back(pages_.allocate());
    // Once a node spans several pages none of them carries the root bit; finishRoot marks the
    // final top.
    const std::uint16_t attributes = groups > 1 ? links.attributes & ~kRootBit : links.attributes;
    std::vector<ChildRef> refs;
    for (std::size_t g = 0; g < groups; ++g) {
        // Groups chain to one another while the outer ends keep the old neighbours: groups 1024
        // and 4096 between neighbours 512 and 2048 link 512, 1024, 4096, 2048.
        NodeLinks own{attributes, g == 0 ? links.left : offsets[g - 1],
                      g + 1 == groups ? links.right : offsets[g + 1]};
        pages_.write(offsets[g], encode(g, own));
        ChildRef ref = lastOf(g);
        ref.page = offsets[g];
        refs.push_back(std::move(ref));
    }
    // The old right neighbour still points at the first page and must now point back at the last
    // group.
    if (groups > 1 && links.right != kNoPage) setSibling(pages_, links.right, Side::Left, offsets.back());
    return refs;
}

std::vector<ChildRef> TagTree::storeLeaf(const Leaf& leaf) {
    const LeafEntries& entries = leaf.entries;
    if (entries.empty()) {
        // An emptied root leaf is rewritten as an empty root rather than released; its entry has
        // an empty key.
        if (leaf.links.attributes & kRootBit) return {{"", 0, writeEmptyRoot(pages_, layout_, leaf.page)}};
        unlinkAndRelease(leaf.page, leaf.links);
        return {};
    }
    const std::vector<std::size_t> breaks = leafBreaks(entries);
    auto begin = [&](std::size_t g) { return g == 0 ? 0 : breaks[g - 1]; };
    return writeGroups(
        leaf.page, leaf.links, breaks.size(),
        [&](std::size_t g, NodeLinks links) {
            return encodeLeaf(entries, begin(g), breaks[g], layout_, links);
        },
        [&](std::size_t g) {
            const std::size_t last = breaks[g] - 1;
            return ChildRef{std::string(entries.key(last)), entries.record(last), 0};
        });
}

std::vector<ChildRef> TagTree::storeInterior(const Step& step) {
    if (step.children.empty()) {
        if (step.links.attributes & kRootBit) return {{"", 0, writeEmptyRoot(pages_, layout_, step.page)}};
        unlinkAndRelease(step.page, step.links);
        return {};
    }
    const std::size_t capacity = interiorCapacity(layout_.keyLength);
    // With capacity 4, 10 children make ceil(10 / 4) = 3 groups, shared evenly as [0,3), [3,6) and
    // [6,10).
    const std::size_t groups = (step.children.size() + capacity - 1) / capacity;
    auto range = [&](std::size_t g) {
        const std::size_t begin = step.children.size() * g / groups;
        const std::size_t end = step.children.size() * (g + 1) / groups;
        return std::span<const ChildRef>(step.children).subspan(begin, end - begin);
    };
    return writeGroups(
        step.page, step.links, groups,
        [&](std::size_t g, NodeLinks links) { return encodeInterior(range(g), layout_, links); },
        [&](std::size_t g) { return range(g).back(); });
}

// Joins the child at step.index with a neighbour under the same parent when both fit in one page; returns
// the joined page's entry for the parent (the left one's place; the right one's goes).
std::optional<ChildRef> TagTree::tryMerge(const Step& step, bool childrenAreLeaves) {
    const InteriorView stored(step.node, layout_);
    // A parent with one child offers no neighbour to join.
    if (stored.size() < 2) return std::nullopt;
    // Pairs the child with its left neighbour, or with its right one when it comes first.
    const std::size_t left = step.index > 0 ? step.index - 1 : 0;
    const std::uint32_t leftPage = stored.child(left), rightPage = stored.child(left + 1);
    const Page leftNode = readNode(leftPage), rightNode = readNode(rightPage);
    const NodeLinks leftLinks = readLinks(leftNode), rightLinks = readLinks(rightNode);
    // The parent's two adjacent children must also be chained to each other.
    if (leftLinks.right != rightPage || rightLinks.left != leftPage)
        corrupt("sibling links disagree with parent");
    // The joined page keeps the left page's attributes and left link and takes the right page's
    // right link.
    const NodeLinks joined{leftLinks.attributes, leftLinks.left, rightLinks.right};
    ChildRef last;
    if (childrenAreLeaves) {
        LeafEntries entries, more;
        entries.decode(leftNode, layout_);
        more.decode(rightNode, layout_);
        entries.append(more);
        if (!fitsOneLeaf(layout_, entries, 0, entries.size())) return std::nullopt;
        pages_.write(leftPage, encodeLeaf(entries, 0, entries.size(), layout_, joined));
        const std::size_t end = entries.size() - 1;
        last = {std::string(entries.key(end)), entries.record(end), leftPage};
    } else {
        // Key counts allow a cheap reject before both nodes are decoded.
        if (std::size_t(keyCount(leftNode)) + keyCount(rightNode) > interiorCapacity(layout_.keyLength))
            return std::nullopt;
        std::vector<ChildRef> children = decodeInterior(leftNode, layout_);
        std::vector<ChildRef> more = decodeInterior(rightNode, layout_);
        if (children.size() + more.size() > interiorCapacity(layout_.keyLength)) return std::nullopt;
        children.insert(children.end(), more.begin(), more.end());
        pages_.write(leftPage, encodeInterior(children, layout_, joined));
        last = {children.back().key, children.back().record, leftPage};
    }
    // The right page's outer neighbour must point back at the left page before the right page is
    // freed.
    if (rightLinks.right != kNoPage) setSibling(pages_, rightLinks.right, Side::Left, leftPage);
    pages_.release(rightPage);
    return last;
}

void TagTree::unlinkAndRelease(std::uint32_t page, NodeLinks links) {
    // The neighbours are linked to each other around the freed page; at an end of the level the
    // missing side stays kNoPage.
    if (links.left != kNoPage) setSibling(pages_, links.left, Side::Right, links.right);
    if (links.right != kNoPage) setSibling(pages_, links.right, Side::Left, links.left);
    pages_.release(page);
}

void TagTree::finishRoot(std::vector<ChildRef> refs) {
    // An empty result still needs a root, so a new empty root leaf is allocated.
    if (refs.empty()) refs.push_back({"", 0, writeEmptyRoot(pages_, layout_, pages_.allocate())});
    std::uint32_t top =
        writeUpperLevels(pages_, layout_, std::move(refs), [this] { return pages_.allocate(); });
    // An interior root left with one child hands the root over to it.
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("the tree loops");
        const Page& node = readNode(top);
        // Stops at a leaf or at an interior node whose key count is not one; with exactly one,
        // that child becomes the top and this node is freed.
        if ((readLinks(node).attributes & kLeafBit) || keyCount(node) != 1) break;
        const std::uint32_t child = InteriorView(node, layout_).child(0);
        pages_.release(top);
        top = child;
    }
    markRoot(pages_, top);
    // The header is rewritten only when the root actually moved.
    if (readRoot(pages_.read(headerOffset_)) != top) {
        Page header = pages_.read(headerOffset_);
        writeRoot(header, top);
        pages_.write(headerOffset_, header);
    }
}

std::vector<std::uint32_t> TagTree::validate(std::optional<std::uint32_t> maxRecord) {
    // Starts from a one-entry level for the root; every page must be reached once, match its
    // level's leaf or interior kind, carry the root bit only at depth 0 and link to exactly its
    // neighbours in the level.
    std::vector<ChildRef> level{{"", 0, root()}};
    std::unordered_set<std::uint32_t> seen;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        std::vector<ChildRef> below;
        // previous lives across all pages of a level, so order is checked across page boundaries
        // too.
        std::optional<Entry> previous;
        bool leafLevel = false;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const std::uint32_t page = level[k].page;
            const std::string where = " (page " + std::to_string(page) + ")";
            if (!seen.insert(page).second) corrupt("a page is reached twice" + where);
            const Page node = readNode(page);
            const NodeLinks links = readLinks(node);
            const bool isLeaf = links.attributes & kLeafBit;
            if (k == 0) leafLevel = isLeaf;
            if (isLeaf != leafLevel) corrupt("leaves at different depths" + where);
            if (bool(links.attributes & kRootBit) != (depth == 0)) corrupt("root mark misplaced" + where);
            if (links.left != (k == 0 ? kNoPage : level[k - 1].page) ||
                links.right != (k + 1 == level.size() ? kNoPage : level[k + 1].page)) {
                corrupt("sibling links disagree with the tree" + where);
            }
            std::vector<Entry> items;
            if (isLeaf) {
                LeafEntries leaf;
                leaf.decode(node, layout_);
                for (std::size_t i = 0; i < leaf.size(); ++i)
                    items.push_back(leaf.entry(i));
            } else {
                for (ChildRef& c : decodeInterior(node, layout_)) {
                    items.push_back({c.key, c.record});
                    below.push_back(std::move(c));
                }
            }
            if (items.empty() && depth > 0) corrupt("an empty page below the root" + where);
            for (const Entry& e : items) {
                if (previous && compareEntries(e.key, e.record, previous->key, previous->record) <= 0)
                    corrupt("keys out of order" + where);
                // With maxRecord given, leaf record numbers must lie in 1..maxRecord.
                if (isLeaf && maxRecord && (e.record == 0 || e.record > *maxRecord)) {
                    corrupt("record number " + std::to_string(e.record) + " out of range" + where);
                }
                previous = e;
            }
            // Each page's last entry must equal the entry its parent holds for it.
            if (depth > 0 && (items.back().key != level[k].key || items.back().record != level[k].record)) {
                corrupt("a parent key differs from its child's last key" + where);
            }
        }
        // Returns every page the tree occupies, interior and leaf.
        if (leafLevel) return {seen.begin(), seen.end()};
        level = std::move(below);
    }
    corrupt("the tree is too deep");
}

void TagTree::releaseAll() {
    std::vector<std::uint32_t> level{root()};
    std::unordered_set<std::uint32_t> seen;
    for (int depth = 0; !level.empty(); ++depth) {
        if (depth > kMaxDepth) corrupt("the tree is too deep");
        std::vector<std::uint32_t> below;
        for (std::uint32_t page : level) {
            if (!seen.insert(page).second) corrupt("a page is reached twice");
            const Page node = readNode(page);
            if (!(readLinks(node).attributes & kLeafBit)) {
                for (const ChildRef& c : decodeInterior(node, layout_))
                    below.push_back(c.page);
            }
        }
        level = std::move(below);
    }
    // Pages are released only after the whole walk, since release() overwrites a page with a
    // free-list link that a later decode would otherwise read.
    for (std::uint32_t page : seen)
        pages_.release(page);
}

}  // namespace kx::db::cdx

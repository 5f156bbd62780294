#include "platform/db/cdx/tag_tree.h"

#include <algorithm>
#include <unordered_set>

#include "platform/db/cdx/error.h"
#include "platform/db/cdx/header_page.h"
#include "platform/db/cdx/leaf_node.h"
#include "platform/db/cdx/tree_levels.h"

namespace kx::db::cdx {
namespace {

// Far deeper than any real tree (a 2-way tree of 2^32 keys); a longer descent is a loop.
constexpr int kMaxDepth = 64;

[[noreturn]] void corrupt(const std::string& what) {
    throw CdxError(CdxError::Code::Corrupt, "damaged index tree: " + what);
}

bool fitsOneLeaf(KeyLayout layout, std::span<const Entry> entries) {
    LeafPacker packer(layout);
    for (const Entry& e : entries) {
        if (!packer.tryAdd(e)) return false;
    }
    return true;
}

}  // namespace

TagTree::TagTree(PageStore& pages, std::uint32_t headerOffset, KeyLayout layout, const Collation& collation)
    : pages_(pages), headerOffset_(headerOffset), layout_(layout), collation_(collation) {}

std::uint32_t TagTree::root() {
    return readRoot(pages_.read(headerOffset_));
}

std::uint32_t TagTree::writeEmptyRoot(PageStore& pages, KeyLayout layout, std::uint32_t page) {
    pages.write(page, encodeLeaf({}, layout, {kRootBit | kLeafBit, kNoPage, kNoPage}));
    return page;
}

int TagTree::compareEntries(std::string_view key, std::uint32_t record, const Entry& e) const {
    if (int c = compareKeys(key, e.key); c != 0) return c;
    return record < e.record ? -1 : (record > e.record ? 1 : 0);
}

Page TagTree::readNode(std::uint32_t page) {
    if (page < kHeaderSize || page - headerOffset_ < kHeaderSize)
        corrupt("a node pointer leads to a header page");
    return pages_.read(page);
}

TagTree::Leaf TagTree::readLeaf(std::uint32_t page) {
    const Page node = readNode(page);
    const NodeLinks links = readLinks(node);
    if (!(links.attributes & kLeafBit)) corrupt("a leaf pointer leads to an interior page");
    return {page, links, decodeLeaf(node, layout_)};
}

TagTree::Leaf TagTree::descend(const Probe& atOrAfter, std::vector<Step>* path) {
    std::uint32_t page = root();
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        const Page node = readNode(page);
        const NodeLinks links = readLinks(node);
        if (links.attributes & kLeafBit) return {page, links, decodeLeaf(node, layout_)};
        std::vector<ChildRef> children = decodeInterior(node, layout_);
        std::size_t i = 0;
        while (i + 1 < children.size() && !atOrAfter(children[i].key, children[i].record))
            ++i;
        const std::uint32_t child = children[i].page;
        if (path) path->push_back({page, links, std::move(children), i});
        page = child;
    }
    corrupt("the tree loops");
}

std::pair<TagTree::Leaf, std::size_t> TagTree::findFirst(const Probe& atOrAfter) {
    Leaf leaf = descend(atOrAfter, nullptr);
    auto satisfied = [&](const Entry& e) { return atOrAfter(e.key, e.record); };
    std::size_t i = std::find_if(leaf.entries.begin(), leaf.entries.end(), satisfied) - leaf.entries.begin();
    // Interior keys of a foreign writer may lag: the answer is then the next leaf's first entry.
    if (i == leaf.entries.size() && leaf.links.right != kNoPage) {
        Leaf next = readLeaf(leaf.links.right);
        if (!next.entries.empty() && satisfied(next.entries.front())) return {std::move(next), 0};
    }
    return {std::move(leaf), i};
}

TagTree::Leaf TagTree::edgeLeaf(bool last) {
    return descend([last](std::string_view, std::uint32_t) { return !last; }, nullptr);
}

TagTree::Leaf TagTree::sibling(const Leaf& from, bool forward) {
    Leaf to = readLeaf(forward ? from.links.right : from.links.left);
    if ((forward ? to.links.left : to.links.right) != from.page) corrupt("sibling links disagree");
    if (to.entries.empty()) corrupt("an empty leaf in the chain");
    if (!from.entries.empty()) {
        const Entry& a = forward ? from.entries.back() : to.entries.back();
        const Entry& b = forward ? to.entries.front() : from.entries.front();
        if (compareEntries(a.key, a.record, b) >= 0) corrupt("leaf chain out of order");
    }
    return to;
}

bool TagTree::insert(const Entry& entry, bool unique) {
    if (unique) {
        auto [leaf, i] =
            findFirst([&](std::string_view k, std::uint32_t) { return compareKeys(k, entry.key) >= 0; });
        if (i < leaf.entries.size() && compareKeys(leaf.entries[i].key, entry.key) == 0) return false;
    }
    std::vector<Step> path;
    Leaf leaf =
        descend([&](std::string_view k, std::uint32_t r) { return compareEntries(k, r, entry) >= 0; }, &path);
    auto at = std::find_if(leaf.entries.begin(), leaf.entries.end(),
                           [&](const Entry& e) { return compareEntries(e.key, e.record, entry) >= 0; });
    if (at != leaf.entries.end() && compareEntries(at->key, at->record, entry) == 0) return false;
    leaf.entries.insert(at, entry);
    climb(path, storeLeaf(leaf), false);
    return true;
}

bool TagTree::remove(const Entry& entry) {
    std::vector<Step> path;
    Leaf leaf =
        descend([&](std::string_view k, std::uint32_t r) { return compareEntries(k, r, entry) >= 0; }, &path);
    auto at = std::find_if(leaf.entries.begin(), leaf.entries.end(),
                           [&](const Entry& e) { return compareEntries(e.key, e.record, entry) == 0; });
    if (at == leaf.entries.end()) return false;
    leaf.entries.erase(at);
    climb(path, storeLeaf(leaf), true);
    return true;
}

void TagTree::climb(std::vector<Step>& path, std::vector<ChildRef> refs, bool merging) {
    for (std::size_t level = path.size(); level-- > 0;) {
        Step& step = path[level];
        auto at = step.children.erase(step.children.begin() + std::ptrdiff_t(step.index));
        step.children.insert(at, refs.begin(), refs.end());
        if (merging && refs.size() == 1) tryMerge(step, level + 1 == path.size());
        refs = storeInterior(step);
    }
    finishRoot(std::move(refs));
}

std::vector<std::size_t> TagTree::leafBreaks(const std::vector<Entry>& entries) const {
    const std::span<const Entry> all(entries);
    if (fitsOneLeaf(layout_, all)) return {entries.size()};
    // Two halves as even as the compressed sizes allow; failing that, as many full pages as needed.
    const std::size_t n = entries.size();
    for (std::size_t d = 0; d < n / 2; ++d) {
        for (std::size_t split : {n / 2 - d, n / 2 + d + 1}) {
            if (split == 0 || split >= n) continue;
            if (fitsOneLeaf(layout_, all.first(split)) && fitsOneLeaf(layout_, all.subspan(split)))
                return {split, n};
        }
    }
    std::vector<std::size_t> breaks;
    LeafPacker packer(layout_);
    for (std::size_t i = 0; i < n; ++i) {
        if (!packer.tryAdd(entries[i])) {
            breaks.push_back(i);
            packer.reset();
            packer.tryAdd(entries[i]);
        }
    }
    breaks.push_back(n);
    return breaks;
}

std::vector<ChildRef> TagTree::writeGroups(std::uint32_t page, NodeLinks links, std::size_t groups,
                                           const std::function<Page(std::size_t, NodeLinks)>& encode,
                                           const std::function<ChildRef(std::size_t)>& lastOf) {
    std::vector<std::uint32_t> offsets{page};
    while (offsets.size() < groups)
        offsets.push_back(pages_.allocate());
    const std::uint16_t attributes = groups > 1 ? links.attributes & ~kRootBit : links.attributes;
    std::vector<ChildRef> refs;
    for (std::size_t g = 0; g < groups; ++g) {
        NodeLinks own{attributes, g == 0 ? links.left : offsets[g - 1],
                      g + 1 == groups ? links.right : offsets[g + 1]};
        pages_.write(offsets[g], encode(g, own));
        ChildRef ref = lastOf(g);
        ref.page = offsets[g];
        refs.push_back(std::move(ref));
    }
    if (groups > 1 && links.right != kNoPage) setSibling(pages_, links.right, Side::Left, offsets.back());
    return refs;
}

std::vector<ChildRef> TagTree::storeLeaf(const Leaf& leaf) {
    if (leaf.entries.empty()) {
        if (leaf.links.attributes & kRootBit) return {{"", 0, writeEmptyRoot(pages_, layout_, leaf.page)}};
        unlinkAndRelease(leaf.page, leaf.links);
        return {};
    }
    const std::vector<std::size_t> breaks = leafBreaks(leaf.entries);
    auto range = [&](std::size_t g) {
        const std::size_t begin = g == 0 ? 0 : breaks[g - 1];
        return std::span<const Entry>(leaf.entries).subspan(begin, breaks[g] - begin);
    };
    return writeGroups(
        leaf.page, leaf.links, breaks.size(),
        [&](std::size_t g, NodeLinks links) { return encodeLeaf(range(g), layout_, links); },
        [&](std::size_t g) {
            return ChildRef{range(g).back().key, range(g).back().record, 0};
        });
}

std::vector<ChildRef> TagTree::storeInterior(const Step& step) {
    if (step.children.empty()) {
        if (step.links.attributes & kRootBit) return {{"", 0, writeEmptyRoot(pages_, layout_, step.page)}};
        unlinkAndRelease(step.page, step.links);
        return {};
    }
    const std::size_t capacity = interiorCapacity(layout_.keyLength);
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

// Joins the child at step.index with a neighbour under the same parent when both fit in one page.
void TagTree::tryMerge(Step& step, bool childrenAreLeaves) {
    if (step.children.size() < 2) return;
    const std::size_t left = step.index > 0 ? step.index - 1 : 0;
    const std::uint32_t leftPage = step.children[left].page, rightPage = step.children[left + 1].page;
    const Page leftNode = readNode(leftPage), rightNode = readNode(rightPage);
    const NodeLinks leftLinks = readLinks(leftNode), rightLinks = readLinks(rightNode);
    if (leftLinks.right != rightPage || rightLinks.left != leftPage)
        corrupt("sibling links disagree with parent");
    const NodeLinks joined{leftLinks.attributes, leftLinks.left, rightLinks.right};
    ChildRef last;
    if (childrenAreLeaves) {
        std::vector<Entry> entries = decodeLeaf(leftNode, layout_);
        std::vector<Entry> more = decodeLeaf(rightNode, layout_);
        entries.insert(entries.end(), more.begin(), more.end());
        if (!fitsOneLeaf(layout_, entries)) return;
        pages_.write(leftPage, encodeLeaf(entries, layout_, joined));
        last = {entries.back().key, entries.back().record, leftPage};
    } else {
        std::vector<ChildRef> children = decodeInterior(leftNode, layout_);
        std::vector<ChildRef> more = decodeInterior(rightNode, layout_);
        if (children.size() + more.size() > interiorCapacity(layout_.keyLength)) return;
        children.insert(children.end(), more.begin(), more.end());
        pages_.write(leftPage, encodeInterior(children, layout_, joined));
        last = {children.back().key, children.back().record, leftPage};
    }
    if (rightLinks.right != kNoPage) setSibling(pages_, rightLinks.right, Side::Left, leftPage);
    pages_.release(rightPage);
    step.children[left] = std::move(last);
    step.children.erase(step.children.begin() + std::ptrdiff_t(left + 1));
}

void TagTree::unlinkAndRelease(std::uint32_t page, NodeLinks links) {
    if (links.left != kNoPage) setSibling(pages_, links.left, Side::Right, links.right);
    if (links.right != kNoPage) setSibling(pages_, links.right, Side::Left, links.left);
    pages_.release(page);
}

void TagTree::finishRoot(std::vector<ChildRef> refs) {
    if (refs.empty()) refs.push_back({"", 0, writeEmptyRoot(pages_, layout_, pages_.allocate())});
    std::uint32_t top =
        writeUpperLevels(pages_, layout_, std::move(refs), [this] { return pages_.allocate(); });
    // An interior root left with one child hands the root over to it.
    for (int depth = 0;; ++depth) {
        if (depth > kMaxDepth) corrupt("the tree loops");
        const Page node = readNode(top);
        if ((readLinks(node).attributes & kLeafBit) || keyCount(node) != 1) break;
        const std::uint32_t child = decodeInterior(node, layout_).front().page;
        pages_.release(top);
        top = child;
    }
    markRoot(pages_, top);
    Page header = pages_.read(headerOffset_);
    if (readRoot(header) != top) {
        writeRoot(header, top);
        pages_.write(headerOffset_, header);
    }
}

std::vector<std::uint32_t> TagTree::validate(std::optional<std::uint32_t> maxRecord) {
    std::vector<ChildRef> level{{"", 0, root()}};
    std::unordered_set<std::uint32_t> seen;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        std::vector<ChildRef> below;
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
                items = decodeLeaf(node, layout_);
            } else {
                for (ChildRef& c : decodeInterior(node, layout_)) {
                    items.push_back({c.key, c.record});
                    below.push_back(std::move(c));
                }
            }
            if (items.empty() && depth > 0) corrupt("an empty page below the root" + where);
            for (const Entry& e : items) {
                if (previous && compareEntries(e.key, e.record, *previous) <= 0)
                    corrupt("keys out of order" + where);
                if (isLeaf && maxRecord && (e.record == 0 || e.record > *maxRecord)) {
                    corrupt("record number " + std::to_string(e.record) + " out of range" + where);
                }
                previous = e;
            }
            if (depth > 0 && (items.back().key != level[k].key || items.back().record != level[k].record)) {
                corrupt("a parent key differs from its child's last key" + where);
            }
        }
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
    for (std::uint32_t page : seen)
        pages_.release(page);
}

}  // namespace kx::db::cdx

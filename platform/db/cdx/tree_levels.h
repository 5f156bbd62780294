#pragma once
#include <functional>
#include <vector>

#include "platform/db/cdx/interior_node.h"
#include "platform/db/cdx/page_store.h"

namespace kx::db::cdx {

// Page-level steps shared by the bulk writer and the tree updater.

// Writes interior levels above `children` (one level's nodes, in order) until a single node remains; returns
// its offset. Pages come from `allocate`. With one child it writes nothing and returns that child.
std::uint32_t writeUpperLevels(PageStore& pages, KeyLayout layout, std::vector<ChildRef> children,
                               const std::function<std::uint32_t()>& allocate);

// Sets the root bit of the node at `page` (writes only when it was missing).
void markRoot(PageStore& pages, std::uint32_t page);

enum class Side { Left, Right };
// Rewrites one sibling pointer of the node at `page`.
void setSibling(PageStore& pages, std::uint32_t page, Side side, std::uint32_t sibling);

}  // namespace kx::db::cdx

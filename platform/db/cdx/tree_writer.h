#pragma once
#include <vector>

#include "platform/db/cdx/interior_node.h"
#include "platform/db/cdx/leaf_node.h"
#include "platform/db/cdx/page_store.h"

namespace kx::db::cdx {

// Writes a new tree from entries given in stored order: full leaves appended one after another, linked as
// they go, then the interior levels above them.
class TreeWriter {
  public:
    TreeWriter(PageStore& pages, KeyLayout layout);
    void add(std::string_view key, std::uint32_t record);
    // Writes what is pending and returns the root's offset.
    std::uint32_t finish();

  private:
    void writeCurrent(std::uint32_t right);

    PageStore& pages_;
    KeyLayout layout_;
    LeafPacker packer_;
    LeafEntries current_;
    std::uint32_t currentPage_ = kNoPage;
    std::uint32_t previousPage_ = kNoPage;
    std::vector<ChildRef> leaves_;
};

}  // namespace kx::db::cdx

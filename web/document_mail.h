#pragma once
// The reply action of a document's mail (document mode): erases that document's files and folder.

#include <cstdint>
#include <memory>

namespace kx::web {

class TKXWeb;

// Finds the document whose mail has the id nId; erases its navigation page, pages and pictures and removes
// its folder, unless the object is in debug mode. The result is not looked at; an unknown id changes nothing.
void DELETETHISDOCUMENT(std::int64_t nId, std::int64_t nResult, const std::shared_ptr<TKXWeb>& oWeb);

}  // namespace kx::web

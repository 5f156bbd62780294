/*
 * Keeps one process-wide table of page writers keyed by uppercased extension, so registering,
 * removing and finding all ignore case, and registering again replaces the writer.
 */
#include "platform/kit/print/page_writers.h"

#include <map>

#include "platform/rt/text.h"

namespace kx::print {
namespace {

std::map<std::string, PageWriter>& writers() {
    static std::map<std::string, PageWriter> table;
    return table;
}

}  // namespace

void RegisterPageWriter(std::string_view cExtension, PageWriter writer) {
    writers()[rt::upper(cExtension)] = std::move(writer);
}

void UnregisterPageWriter(std::string_view cExtension) {
    writers().erase(rt::upper(cExtension));
}

const PageWriter* FindPageWriter(std::string_view cExtension) {
    auto found = writers().find(rt::upper(cExtension));
    // The returned pointer stays valid until that extension is removed.
    return found == writers().end() ? nullptr : &found->second;
}

}  // namespace kx::print

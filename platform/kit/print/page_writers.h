#pragma once
// Writers of other formats (HTML pages, spreadsheets) that a file device hands its pages to, registered by
// the extension of the files they write ("htm", "xls"). The layer that owns a format registers its writer;
// until then the destinations that need it stay disabled.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/print/page_sink.h"

namespace kx::print {

// Makes the sink that receives the pages of a document going to cFile (Windows form, CP1252).
using PageWriter = std::function<std::unique_ptr<PageSink>(const std::string& cFile)>;

void RegisterPageWriter(std::string_view cExtension, PageWriter writer);
void UnregisterPageWriter(std::string_view cExtension);
// The writer for an extension (without the dot, any case), or nullptr.
const PageWriter* FindPageWriter(std::string_view cExtension);

}  // namespace kx::print

#pragma once
// Text from data placed in an HTML page: escaped for element content or for a quoted attribute value. The
// program's texts are CP1252; pages are written in UTF-8, the one encoding HTML admits, converted when the
// page reaches its file.

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::web {

// "&", "<" and ">" as character references.
std::string escapeText(std::string_view text);
// The same, and both quotation marks, for a value inside quotes.
std::string escapeAttribute(std::string_view text);
// A file name inside a URL: its UTF-8 bytes percent-encoded, but for letters, digits and "-._~".
std::string urlEncode(std::string_view cp1252);
// A file's "file:" URL: each name of its path percent-encoded as above.
std::string fileUrl(const std::filesystem::path& file);
// The page's bytes as they go to the file.
std::string pageBytes(std::string_view cp1252);

}  // namespace kx::web

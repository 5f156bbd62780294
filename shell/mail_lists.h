#pragma once
// The lists of a mail request as its record carries them: addresses joined by a separator and padded to
// their field, and attachments grouped by folder ("<DIR C:\INF\>A.HTM;B.HTM</DIR>").

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::shell {

// The items trimmed and joined by cSep, the whole trimmed, padded with blanks or cut to nLen; "" for an
// empty array. A single item holding commas is first split at them.
std::string ARRAY2STRING(const rt::Value& aItems, std::size_t nLen = 512, std::string_view cSep = ";");
// The same before padding or cutting: what a field must hold whole.
std::string JoinedList(const rt::Value& aItems, std::string_view cSep = ";");
// The tokens between separators up to the first empty or blank one.
rt::Value STRING2ARRAY(std::string_view cText, std::string_view cSep);
// Files grouped by folder, folders and names in capitals, in the order folders first occur.
std::string ARRAY2XML(const rt::Value& aFiles);

}  // namespace kx::shell

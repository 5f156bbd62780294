/*
 * Normalises a list through items(), joins it for the address fields and groups attachment paths
 * by folder; STRING2ARRAY also serves items() to split a single comma-separated entry.
 */
#include "shell/mail_lists.h"

#include <utility>
#include <vector>

#include "platform/rt/array.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::shell {
namespace {

// The texts of a list, a single item holding commas split at them first.
std::vector<std::string> items(const rt::Value& aItems) {
    std::vector<std::string> texts;
    // Non-arrays give no texts; the array is 1-based, so at(1) is the only item here.
    if (!aItems.isArray()) return texts;
    const rt::Array& list = aItems.array();
    if (list.size() == 1 && list.at(1).isString() && list.at(1).text().find(',') != std::string_view::npos) {
        // The split stops at the first blank token and does not trim, so {"a, b"} gives "a" and "
        // b".
        rt::Value split = STRING2ARRAY(list.at(1).text(), ",");
        for (const rt::Value& item : split.array().items())
            texts.push_back(item.string());
        return texts;
    }
    for (const rt::Value& item : list.items())
        if (item.isString()) texts.push_back(item.string());
    return texts;
}

}  // namespace

std::string JoinedList(const rt::Value& aItems, std::string_view cSep) {
    std::string joined;
    bool first = true;
    for (const std::string& item : items(aItems)) {
        if (!first) joined += cSep;
        joined += rt::alltrim(item);
        first = false;
    }
    return std::string(rt::alltrim(joined));
}

std::string ARRAY2STRING(const rt::Value& aItems, std::size_t nLen, std::string_view cSep) {
    // An empty list answers "" rather than nLen blanks.
    if (items(aItems).empty()) return "";
    std::string joined = JoinedList(aItems, cSep);
    // Pads with blanks or cuts: nLen 10 and "a@x;b@y" give "a@x;b@y   ".
    joined.resize(nLen, ' ');
    return joined;
}

rt::Value STRING2ARRAY(std::string_view cText, std::string_view cSep) {
    rt::Value tokens = rt::Value::newArray();
    std::size_t start = 0;
    // An empty separator gives an empty array; start may equal the size so a last token is still
    // read.
    while (!cSep.empty() && start <= cText.size()) {
        std::size_t end = cText.find(cSep, start);
        if (end == std::string_view::npos) end = cText.size();
        std::string_view token = cText.substr(start, end - start);
        // A blank token ends the list: "a,,b" gives {"a"} and "a,b," gives {"a", "b"}.
        if (rt::alltrim(token).empty()) break;
        tokens.array().push(rt::Value::string(token));
        start = end + cSep.size();
    }
    return tokens;
}

std::string ARRAY2XML(const rt::Value& aFiles) {
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (const std::string& file : items(aFiles)) {
        std::size_t slash = file.rfind('\\');
        // The folder keeps its trailing backslash: {"c:\inf\a.htm", "c:\inf\b.htm", "x.txt"} gives
        // "<DIR C:\INF\>A.HTM;B.HTM</DIR><DIR >X.TXT</DIR>".
        std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
        std::string folder = rt::upper(rt::alltrim(std::string_view(file).substr(0, cut)));
        std::string name = rt::upper(rt::alltrim(std::string_view(file).substr(cut)));
        // A path ending in a backslash has no name and is skipped.
        if (name.empty()) continue;
        auto found = folders.begin();
        while (found != folders.end() && found->first != folder)
            ++found;
        if (found == folders.end()) found = folders.insert(folders.end(), {folder, {}});
        found->second.push_back(name);
    }
    std::string xml;
    for (const auto& [folder, names] : folders) {
        xml += "<DIR " + folder + ">";
        for (std::size_t i = 0; i < names.size(); ++i)
            xml += (i ? ";" : "") + names[i];
        xml += "</DIR>";
    }
    return xml;
}

}  // namespace kx::shell

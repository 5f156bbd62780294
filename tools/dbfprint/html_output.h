#pragma once
// dbfprint --html FOLDER/SUB [--name PAGE]: the listing goes through the web library's HTML writer into the
// new folder FOLDER/SUB (FOLDER must exist), its navigation page named PAGE (by default SUB) + ".htm". The
// destination dialog is answered from the command line.

#include <filesystem>
#include <optional>
#include <string>

namespace kx::dbfprint {

// Where the pages go.
struct HtmlTarget {
    std::filesystem::path folder;  // FOLDER/SUB
    std::string page;              // the navigation page's file name
    bool existed = false;          // FOLDER/SUB was there before: the output will not go into it
};

// Readies the HTML writer for a table (Windows form): nothing, after saying why, when the destination cannot
// be named in the program's code page.
std::optional<HtmlTarget> prepareHtml(const std::string& cTable, const std::string& target,
                                      const std::optional<std::string>& page);
// Whether this run put the navigation page where it was asked for.
bool htmlWritten(const HtmlTarget& target);

}  // namespace kx::dbfprint

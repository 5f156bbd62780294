/*
 * Turns dbfprint's --html target into what the web library's HTML writer needs. The target's last
 * component is split off as the sub-folder, the parent folder is converted to a Windows path in
 * the program's code page, and the destination is preset so the dialog is answered. prepareHtml
 * also registers the tables and web functions, sends MSGSTOP to standard error and points the
 * settings path at the table's folder. htmlWritten then checks for the page afterwards.
 */
#include "tools/dbfprint/html_output.h"

#include <filesystem>
#include <iostream>

#include "foundation/settings.h"
#include "platform/os/path_kinds.h"
#include "platform/os/startup.h"
#include "platform/rt/arguments.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tables/registration.h"
#include "web/destination.h"
#include "web/registration.h"

namespace kx::dbfprint {
namespace {

namespace fs = std::filesystem;

// The folder, the sub-folder and the page a target names.
struct Destination {
    fs::path folder;
    std::string subFolder;
    std::string page;
};

Destination destinationOf(const std::string& target, const std::optional<std::string>& page) {
    fs::path path = fs::absolute(fs::path(target)).lexically_normal();
    // A trailing separator, as in "out/site/", leaves an empty file name after normalizing, so the
    // parent is taken: folder "out", sub-folder "site".
    if (!path.has_filename()) path = path.parent_path();
    // When no page is given, the page is named after the sub-folder.
    return {path.parent_path(), path.filename().string(), page.value_or(path.filename().string())};
}

}  // namespace

std::optional<HtmlTarget> prepareHtml(const std::string& cTable, const std::string& target,
                                      const std::optional<std::string>& page) {
    Destination destination = destinationOf(target, page);
    auto folder = os::toWindowsPath(os::LinuxPath(destination.folder.string()));
    if (!folder) {
        std::cerr << "dbfprint: " << target << ": the name cannot be written in the program's code page\n";
        return std::nullopt;
    }
    tables::registerFunctions();
    web::registerFunctions();
    // The messages of the HTML output, as dbfprint's others, on standard error.
    rt::define("MSGSTOP", [](rt::Arguments& a) { std::cerr << rt::toUtf8(a.text(0, "")) << "\n"; });
    tables::NHANDLERS(static_cast<int>(os::raiseHandleLimit(2000)));
    // The table's folder holds the settings file, as an installation's data folder does.
    std::string tableFolder = cTable.substr(0, cTable.find_last_of('\\') + 1);
    foundation::CPATHSTART(tableFolder);
    web::presetDestination(web::DestinationAnswer{folder->text() + "\\", rt::toCp1252(destination.subFolder),
                                                  rt::toCp1252(destination.page)});
    fs::path output = destination.folder / destination.subFolder;
    // Whether the folder existed is recorded before anything is written, so that htmlWritten can
    // tell new output from an old folder.
    return HtmlTarget{output, destination.page + ".htm", fs::exists(output)};
}

bool htmlWritten(const HtmlTarget& target) {
    // A folder that was already there counts as not written, even when the page is in it.
    return !target.existed && fs::exists(target.folder / target.page);
}

}  // namespace kx::dbfprint

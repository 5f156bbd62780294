#include "tables/user_files.h"

#include <string>

#include "platform/os/file_functions.h"
#include "platform/rt/strings.h"
#include "tables/foundation_calls.h"
#include "tables/table_open.h"

namespace kx::tables {
namespace {

// The start folder's file of that prefix and user; nothing for a code that would lead out of the folder.
std::optional<std::string> userFile(std::string_view prefix, std::string_view cUser) {
    std::string_view code = rt::alltrim(cUser);
    if (code.find_first_of("\\/:") != std::string_view::npos || code.find("..") != std::string_view::npos)
        return std::nullopt;
    return startFolder() + std::string(prefix) + std::string(code);
}

}  // namespace

void DELVENDBF(std::string_view cUser) {
    if (auto file = userFile("GesVen", cUser)) os::deleteFile(*file + ".dbf");
}

void DELIMPRDBF(std::string_view cUser) {
    if (auto file = userFile("GesPrn", cUser)) {
        os::deleteFile(*file + ".dbf");
        os::deleteFile(*file + std::string(kIndexExtension));
    }
}

}  // namespace kx::tables

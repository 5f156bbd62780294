/*
 * Asks the user for a folder and returns it with backslashes, without a trailing separator except
 * at a drive root.
 */
#include "web/folder_picker.h"

#include "platform/kit/common_dialogs.h"

namespace kx::web {

std::string KXCGETDIR(std::string_view cTitle) {
    std::optional<std::string> chosen = kit::ChooseFolder(std::string(cTitle));
    if (!chosen) return {};
    std::string folder = *chosen;
    for (char& c : folder)
        if (c == '/') c = '\\';
    // "C:" alone is the drive's root.
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    // Example: "D:\Data\" trims to "D:\Data", while a bare "D:" gains its "\".
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

}  // namespace kx::web

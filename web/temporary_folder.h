#pragma once
// Where the HTML output keeps its files: the user's folder beside the program when the program's folder can
// be written, else in the per-user state folder; made with mode 0700. And names made from the tick count.

#include <filesystem>
#include <optional>
#include <string>

namespace kx::web {

// The folder (Windows form, no trailing "\"), made when missing; nothing when it cannot be made.
std::optional<std::string> userTemporaryFolder(const std::string& cName);
// Tests: the folder that stands for the program's (nothing: the program's own).
void setProgramFolderForTemporaryFolders(std::optional<std::filesystem::path> folder);

// Removes the document folders ("~" and seven digits) inside cDir (ending in "\") last written over a day
// ago, with their files: documents handed to the desktop's composer keep their files until then.
void removeStaleDocumentFolders(const std::string& cDir);

// The tick count's first n digits, or the tick count padded on the left with "0" to n digits.
std::string tickDigits(int n);
// The digits plus step, in as many digits (wrapping): the next name to try after a clash.
std::string nextTickName(const std::string& digits, int step);

}  // namespace kx::web

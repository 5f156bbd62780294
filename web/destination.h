#pragma once
// The destination of an HTML report in single output: dialog 20180 chooses a folder, a new sub-folder and the
// navigation page's name; the files move there (nothing is replaced) and, on request, are mailed or opened.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kx::kit {
class TGet;
}

namespace kx::web {

class TKXWeb;

// An answer given ahead of the dialog (a program without a user, such as dbfprint --html): the dialog is not
// shown and these values go through the same checks as an accept.
struct DestinationAnswer {
    std::string cFolder;
    std::string cSubFolder;
    std::string cPageName;
    bool lMail = false;
    bool lOpen = false;
};
void presetDestination(std::optional<DestinationAnswer> answer);

std::int64_t DOEXPLORE(std::int64_t nId, std::int64_t nResult, bool lOpen,
                       const std::shared_ptr<TKXWeb>& oWeb, std::string_view cFile);
// Asks the folder picker; the answer (cFolder kept when cancelled, "C:\" for none) goes into the edit field.
std::string CSELDESTINO(std::string_view cFolder, kit::TGet* oGet);
// Creates cFolder + cName (its last level only) and checks that a file can be made in it.
bool LDIROK(std::string_view cFolder, std::string_view cName);
// "\", ":", "/", the characters "*?\"<>|,;" and control characters become "_"; a name of dots only "_".
std::string PARSEDIR(std::string_view cText);

}  // namespace kx::web

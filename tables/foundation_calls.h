#pragma once
// The foundation's functions this library uses: the message boxes, the dialog font and the code of the last
// failed open. They are reached through the function registry by name, so a host that installs its own
// boxes (or a test that records them) is heard.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kx::kit {
class TFont;
}

namespace kx::tables {

void showStop(std::string_view cText, std::string_view cTitle);
void showAlert(std::string_view cText, std::string_view cTitle);
void showInfo(std::string_view cText, std::string_view cTitle);

// The dialog font (CFONTNAME, NFONTVSIZE, NFONTHSIZE); nullptr, leaving the template's font, while the
// foundation has not registered them. bold and extraHeight serve texts that stand out.
std::shared_ptr<kit::TFont> dialogFont(bool bold = false, int extraHeight = 0);

// NERRORCODE(): the operating-system code of the last failed open or create; nothing when none is known.
std::optional<int> openFailureCode();
// NERRORCODE(0), after the opener has told the user.
void clearOpenFailureCode();

// CPATHSTART(): the data root, ending in a backslash.
std::string startFolder();
// LZENDA(): the largest (network) edition.
bool largestEdition();
// LISTACTIL(): the touch-screen mode; false until the users' library answers.
bool touchScreen();
// CCODUSUARIO(): the user code of shared per-user state; "00" until the users' library answers.
std::string sharedStateUserCode();

}  // namespace kx::tables

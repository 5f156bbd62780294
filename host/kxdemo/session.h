#pragma once
// A host's session through the library: the start-up on the installation, then the session's steps, each
// by its name and only when some subsystem has registered it (those not built yet are skipped).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::kxdemo {

// ARRANQUE with the installation's emp folder as the start folder and the edition its version table tells
// (the largest edition as the network flag, the smallest as the third argument), and its inf folder as the
// report folder; without a root, ARRANQUE's own defaults. cRoot is in Windows form, without a final "\".
void StartLibrary(const std::optional<std::string>& cRoot);

struct SessionStep {
    std::string_view cName;
    bool lAtEnd = false;  // one of the steps that end the session
};
// LIDENTIFICA, OMENUINIT, INITKXCC, then at the end LTERMINAR, LOGOUT, KXCC_APPCLOSED, CIERRE.
const std::vector<SessionStep>& SessionSteps();
bool IsRegistered(std::string_view cName);

// The start steps; false when LIDENTIFICA identified nobody (nothing after it runs then).
bool BeginSession();
// The tips after the login (MsgHelp.sbq beside the program), when they are to show at start-up.
void ShowTips();
// LTERMINAR (asking the user when lAsk); when it agrees, the steps after it. Answers whether the session
// ended.
bool EndSession(bool lAsk);

}  // namespace kx::kxdemo

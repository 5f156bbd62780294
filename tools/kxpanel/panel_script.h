#pragma once
// How the panel answers, read from a script file, one rule a line ("#" starts a comment):
//
//   on 1001 reply 1001 result 0 after 200ms    answer a record: {its first 4 bytes, the result}, code 1001
//   on 1003 reply 1005; reply 1003 result 7    several answers, in order
//   on 1011 send 1012 after 2s                 send a record without bytes
//   on 1001 reply-inside                       answer before the send that brought the record returns
//   never reply                                never let a send return (the panel hangs)
//   exit after 5                               end after the fifth message
//
// Answers go to the window named by the record's wParam. A reply without a code answers with the record's
// own code; a result left out is 0; without "after" an answer follows right after the send returns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kx::kxpanel {

struct ScriptAction {
    bool lSend = false;    // "send": a record without bytes; otherwise a reply {id, result}
    bool lInside = false;  // "reply-inside"
    std::optional<std::uint32_t> nCode;
    std::int32_t nResult = 0;
    std::uint32_t nAfterMs = 0;
};

struct ScriptRule {
    std::uint32_t nCode = 0;
    std::vector<ScriptAction> aActions;
};

struct PanelScript {
    std::vector<ScriptRule> aRules;
    bool lNeverReply = false;
    std::optional<unsigned> nExitAfter;
};

// The script, or the error with its line number.
std::variant<PanelScript, std::string> ParsePanelScript(std::string_view text);

}  // namespace kx::kxpanel

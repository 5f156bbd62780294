#pragma once
// Where pages and mails of this library go. With the management panel (a panel window is known and the
// [Web] Delivery setting is not "desktop", or the setting says "panel"), the shell library's panel requests
// and mail spool, called by name; else the desktop's opener and mail composer, whose outcome reaches the
// reply action from the message loop as 0 (handed over), 2 (refused) or -1 (no composer).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::web {

// Whether requests go to the panel.
bool panelRoad();
// Opens a web address or a page file (Windows form) in the browser.
void openInBrowser(std::string_view cTarget);

// The panel's mail spool receives each address list joined by ";" into one text.
struct MailRequest {
    std::vector<std::string> aTo;
    std::vector<std::string> aCc;
    std::vector<std::string> aBcc;
    std::string cSubject;
    std::string cText;
    std::vector<std::string> aFiles;  // Windows-form paths, one item each
    bool lShowDialog = true;
};

using ReplyAction = std::function<void(std::int64_t nId, std::int64_t nResult)>;

// Sends a mail at once; the reply action runs when its answer arrives. The request's id, or nothing when the
// mail could not be queued (no mail spool, or the spool dropped it).
std::optional<std::int64_t> sendMail(const MailRequest& mail, ReplyAction bReply);

}  // namespace kx::web

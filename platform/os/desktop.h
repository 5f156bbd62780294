#pragma once
// The desktop's opener (xdg-open) and mail composer (xdg-email), started by absolute path with an argument
// vector. Each waits a bounded time for the helper to hand the work over; a helper still running then is
// taken as having accepted it. Texts are the program's code-page text and reach the helpers as UTF-8.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kx::os {

// Opens a document (a Windows-form path) or an address ("http://...", "mailto:...", "www....") with the
// program the desktop associates. Answers as the Windows shell's open: 42 (above 32) when handed over, 2 when
// the document is missing, 31 when no program is associated or no opener is installed, 5 for other failures.
int openWithDesktop(std::string_view target, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The program the desktop associates with a document (xdg-mime: the file's type, then its default desktop
// entry, whose Exec program is looked for on PATH). Answers as the Windows shell's FindExecutable: 42 with
// the program's absolute path, 2 when the document is missing, 31 when no program is associated.
struct Association {
    int code = 31;
    std::string program{};  // Linux path
};
Association findAssociatedProgram(std::string_view document,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

enum class MailOutcome {
    HandedOver,  // the composer has the mail
    Failed,      // the composer refused it (a missing attachment, a failed start)
    NoComposer,  // no composer is installed
};

struct MailRequest {
    std::vector<std::string> to{};
    std::vector<std::string> cc{};
    std::vector<std::string> bcc{};
    std::string subject{};
    std::string body{};
    std::vector<std::string> attachments{};  // Windows-form paths
};

// Hands a mail to the desktop's composer for the user to check and send.
MailOutcome composeMail(const MailRequest& mail,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace kx::os

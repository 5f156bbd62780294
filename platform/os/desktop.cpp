#include "platform/os/desktop.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/os/file_functions.h"
#include "platform/os/process.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

// Exit codes of the xdg helpers.
constexpr int kXdgFileMissing = 2;
constexpr int kXdgToolMissing = 3;
constexpr int kXdgActionFailed = 4;

// Windows shell codes.
constexpr int kShellDone = 42;
constexpr int kShellFileMissing = 2;
constexpr int kShellAccessDenied = 5;
constexpr int kShellNoAssociation = 31;

// "scheme:" of two letters or more (one letter is a drive), or a bare "www." address.
bool isAddress(std::string_view target) {
    auto colon = target.find(':');
    if (colon != std::string_view::npos && colon >= 2 &&
        std::isalpha(static_cast<unsigned char>(target[0]))) {
        auto scheme = target.substr(0, colon);
        bool letters = std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        });
        if (letters) return true;
    }
    return target.size() > 4 && (target.starts_with("www.") || target.starts_with("WWW."));
}

// Runs an xdg helper and waits for its answer; nullopt when it is not installed, -1 while it still runs.
std::optional<int> runHelper(std::string_view name, std::vector<std::string> arguments,
                             std::chrono::milliseconds timeout) {
    auto program = findInstalledProgram(name);
    if (!program) return std::nullopt;
    auto outcome = runProgram({*program, std::move(arguments), {}, true, timeout});
    if (outcome.error != WinError::None) return kXdgActionFailed;
    if (outcome.timedOut) return -1;
    return outcome.exitCode.value_or(kXdgActionFailed);
}

}  // namespace

int openWithDesktop(std::string_view target, std::chrono::milliseconds timeout) {
    std::string argument;
    if (isAddress(target)) {
        argument = rt::toUtf8(target);
    } else {
        auto path = resolvePath(target);
        if (!path || !fileExists(target)) return kShellFileMissing;
        argument = path->native();
    }
    auto exitCode = runHelper("xdg-open", {argument}, timeout);
    if (!exitCode) return kShellNoAssociation;
    switch (*exitCode) {
        case 0:
        case -1:
            return kShellDone;
        case kXdgFileMissing:
            return kShellFileMissing;
        case kXdgToolMissing:
        case kXdgActionFailed:
            return kShellNoAssociation;
        default:
            return kShellAccessDenied;
    }
}

MailOutcome composeMail(const MailRequest& mail, std::chrono::milliseconds timeout) {
    std::vector<std::string> arguments;
    auto add = [&arguments](const char* option, std::string_view text) {
        arguments.emplace_back(option);
        arguments.push_back(rt::toUtf8(text));
    };
    for (const auto& address : mail.cc)
        add("--cc", address);
    for (const auto& address : mail.bcc)
        add("--bcc", address);
    if (!mail.subject.empty()) add("--subject", mail.subject);
    if (!mail.body.empty()) add("--body", mail.body);
    for (const auto& attachment : mail.attachments) {
        auto path = resolvePath(attachment);
        if (!path || !fileExists(attachment)) return MailOutcome::Failed;
        arguments.emplace_back("--attach");
        arguments.push_back(path->native());
    }
    for (const auto& address : mail.to) {
        if (address.starts_with('-')) return MailOutcome::Failed;  // would read as an option
        arguments.push_back(rt::toUtf8(address));
    }
    auto exitCode = runHelper("xdg-email", std::move(arguments), timeout);
    if (!exitCode || *exitCode == kXdgToolMissing) return MailOutcome::NoComposer;
    return *exitCode == 0 || *exitCode == -1 ? MailOutcome::HandedOver : MailOutcome::Failed;
}

}  // namespace kx::os

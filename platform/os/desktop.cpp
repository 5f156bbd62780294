/*
 * Carries out Windows shell requests on a freedesktop desktop through the xdg helpers: opening a
 * file or address with xdg-open, finding a document's program through xdg-mime and the desktop
 * entries, and composing mail with xdg-email. The helpers' exit codes become Windows shell codes
 * or a MailOutcome, and a helper that is not installed reads as no association or no composer.
 */
#include "platform/os/desktop.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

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
    // "mailto:x" is an address; "C:\x" is not, since its colon sits at index 1; a scheme holding a
    // space is not.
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
    // A launch error and a missing exit code both read as a failed action.
    if (outcome.error != WinError::None) return kXdgActionFailed;
    // A helper still running at the timeout gives -1, which the callers count as done.
    if (outcome.timedOut) return -1;
    return outcome.exitCode.value_or(kXdgActionFailed);
}

// One line that a helper prints; nullopt when it is missing or fails.
std::optional<std::string> helperAnswer(std::string_view name, std::vector<std::string> arguments,
                                        std::chrono::milliseconds timeout) {
    auto program = findInstalledProgram(name);
    if (!program) return std::nullopt;
    // mkstemp creates a file with a unique name; the file is closed at once and its path handed to
    // runProgram to receive the helper's output.
    std::string pattern = (std::filesystem::temp_directory_path() / "kx-answerXXXXXX").native();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return std::nullopt;
    ::close(descriptor);
    const std::filesystem::path answerFile(pattern);
    auto outcome = runProgram({*program, std::move(arguments), {}, true, timeout, answerFile});
    std::string line;
    // Only the first whitespace-separated word is read.
    std::ifstream(answerFile) >> line;
    std::filesystem::remove(answerFile);
    // Any error, a nonzero or missing exit code, or no output gives nullopt; the file is already
    // removed either way.
    if (outcome.error != WinError::None || outcome.exitCode != 0 || line.empty()) return std::nullopt;
    return line;
}

// The folders holding desktop entries, the user's first.
std::vector<std::filesystem::path> applicationFolders() {
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME when set and non-empty, else ~/.local/share under HOME; with neither, only the
    // system folders are searched.
    if (dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // Empty pieces, such as the middle of "a::b", are skipped.
    std::istringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) folders.emplace_back(std::filesystem::path(dir) / "applications");
    return folders;
}

// The program of a desktop entry's Exec line.
std::optional<std::filesystem::path> entryProgram(const std::string& entry) {
    // A name with a slash is refused rather than read outside the folders.
    if (entry.find('/') != std::string::npos) return std::nullopt;
    for (const auto& folder : applicationFolders()) {
        std::ifstream file(folder / entry);
        // The first folder holding the entry with an Exec line decides; a file that will not open
        // yields no lines, and the next folder is tried.
        for (std::string line; std::getline(file, line);) {
            if (!line.starts_with("Exec=")) continue;
            // The program is the text up to the first space: "Exec=firefox %u" gives "firefox",
            // and quotes are then dropped.
            std::string program = line.substr(
                5, line.find(' ', 5) == std::string::npos ? std::string::npos : line.find(' ', 5) - 5);
            std::erase(program, '"');
            // An absolute path is kept as it is; a bare name is looked up among installed
            // programs.
            if (program.starts_with('/')) return std::filesystem::path(program);
            return findInstalledProgram(program);
        }
    }
    return std::nullopt;
}

}  // namespace

Association findAssociatedProgram(std::string_view document, std::chrono::milliseconds timeout) {
    auto path = resolvePath(document);
    if (!path || !fileExists(document)) return {kShellFileMissing};
    // File type, then the default entry for that type, then the entry's program; a failure at any
    // step answers no association.
    auto type = helperAnswer("xdg-mime", {"query", "filetype", path->native()}, timeout);
    auto entry = type ? helperAnswer("xdg-mime", {"query", "default", *type}, timeout) : std::nullopt;
    auto program = entry ? entryProgram(*entry) : std::nullopt;
    if (!program) return {kShellNoAssociation};
    return {kShellDone, program->native()};
}

int openWithDesktop(std::string_view target, std::chrono::milliseconds timeout) {
    std::string argument;
    // Addresses go over as UTF-8 text; anything else must be an existing file and goes as its
    // resolved path.
    if (isAddress(target)) {
        argument = rt::toUtf8(target);
    } else {
        auto path = resolvePath(target);
        if (!path || !fileExists(target)) return kShellFileMissing;
        argument = path->native();
    }
    auto exitCode = runHelper("xdg-open", {argument}, timeout);
    if (!exitCode) return kShellNoAssociation;
    // 0 or still running counts as done; exit codes other than the known ones answer access
    // denied.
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
        // One missing attachment fails the whole request before the helper runs.
        if (!path || !fileExists(attachment)) return MailOutcome::Failed;
        arguments.emplace_back("--attach");
        arguments.push_back(path->native());
    }
    // Recipients come last, as plain arguments after all the options.
    for (const auto& address : mail.to) {
        if (address.starts_with('-')) return MailOutcome::Failed;  // would read as an option
        arguments.push_back(rt::toUtf8(address));
    }
    auto exitCode = runHelper("xdg-email", std::move(arguments), timeout);
    // A helper that is absent or that reports its tool missing means no composer.
    if (!exitCode || *exitCode == kXdgToolMissing) return MailOutcome::NoComposer;
    return *exitCode == 0 || *exitCode == -1 ? MailOutcome::HandedOver : MailOutcome::Failed;
}

}  // namespace kx::os

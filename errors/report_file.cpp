/*
 * Chooses where the report goes and writes it there. reportPath prefers the program folder, or the
 * folder set by setReportProgramFolder, when the process may both write to it and enter it.
 * Otherwise it uses the user state folder. writeReport replaces whatever file sits at that path.
 */
#include "errors/report_file.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/os/startup.h"
#include "platform/os/state_folder.h"

namespace kx::errors {
namespace {

std::optional<std::filesystem::path>& programFolderOverride() {
    // A function-local static, so the override exists before its first use and lasts for the whole
    // process.
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path programFolder() {
    return programFolderOverride() ? *programFolderOverride() : os::programFolder();
}

bool writableFolder(const std::filesystem::path& folder) {
    // Execute (search) permission is required as well as write, since making a file inside a
    // folder needs both.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

void setReportProgramFolder(std::optional<std::filesystem::path> folder) {
    programFolderOverride() = std::move(folder);
}

std::filesystem::path reportPath() {
    std::filesystem::path folder = programFolder();
    if (!writableFolder(folder)) folder = os::userStateFolder();
    return folder / kReportName;
}

bool writeReport(std::string_view text) {
    std::filesystem::path path = reportPath();
    std::error_code ignored;
    // Errors from remove and create_directories are ignored; only the stream's state decides the
    // result.
    std::filesystem::remove(path, ignored);
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // This end-of-file byte is the one lastReportText strips again.
    file.put('\x1A');
    file.close();
    // Checked after close, so a failure while flushing also gives false.
    return static_cast<bool>(file);
}

}  // namespace kx::errors

/*
 * Implements the Kernel32 exports the program calls by name, on top of this layer's file and drive
 * routines. Each function reads its arguments by position from the NativeValue span. BOOL-style
 * results go through answer, which returns 1 or 0 and stores the failure for GetLastError.
 * CreateFileA keeps every opened File in one mutex-guarded map keyed by a handle number it makes
 * up, and CloseHandle removes the entry from there.
 */
#include "platform/os/kernel32_functions.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/os/drives.h"
#include "platform/os/file.h"
#include "platform/os/file_functions.h"
#include "platform/os/system_probe.h"
#include "platform/os/windows_path.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kGenericWrite = 0x40000000;
constexpr std::int64_t kInvalidHandle = -1;

// A Windows BOOL for an outcome, keeping the failure's code for GetLastError.
NativeValue answer(WinError error) {
    if (error != WinError::None) setLastError(error);
    // On success the last error is left untouched; only a failure sets it.
    return std::int64_t{error == WinError::None ? 1 : 0};
}

// Files opened through CreateFileA, by handle.
struct Handles {
    std::mutex mutex;
    std::map<std::int64_t, File> files;
    // Handles start at 0x100 and step by 4 (0x100, 0x104, ...), are never reused, and never equal
    // -1.
    std::int64_t next = 0x100;
};

Handles& handles() {
    static Handles instance;
    return instance;
}

std::optional<Disposition> dispositionOf(std::int64_t creation) {
    switch (creation) {
        case 1:
            return Disposition::CreateNew;
        case 2:
            return Disposition::CreateAlways;
        case 3:
            return Disposition::OpenExisting;
        case 4:
            return Disposition::OpenAlways;
        case 5:
            return Disposition::TruncateExisting;
        default:
            return std::nullopt;
    }
}

NativeValue getCurrentDirectory(std::span<NativeValue> arguments) {
    std::string folder = currentDirectory();
    auto length = static_cast<std::int64_t>(folder.size());
    // Too small a buffer size (argument 0) gets back the size needed, including the terminating
    // NUL; a large enough one gets the length without it. For a folder of 7 characters, a size of
    // 7 returns 8, while a size of 260 writes the folder and a NUL into argument 1 and returns 7.
    if (numberArgument(arguments, 0) <= length || arguments.size() < 2) return length + 1;
    std::string buffer = textArgument(arguments, 1);
    if (buffer.size() < folder.size() + 1) buffer.resize(folder.size() + 1);
    // The text argument stands for the caller's buffer, so the result is written back into
    // arguments[1]; a shorter text is first grown to fit.
    buffer.replace(0, folder.size() + 1, folder + '\0');
    arguments[1] = std::move(buffer);
    return length;
}

NativeValue createFile(std::span<NativeValue> arguments) {
    auto disposition = dispositionOf(numberArgument(arguments, 4));
    auto path = resolvePath(textArgument(arguments, 0));
    // The arguments are path, desired access, share mode, one not read, and creation disposition;
    // an unknown disposition is reported ahead of any path error.
    WinError error = !disposition ? WinError::InvalidParameter : path.error();
    if (error == WinError::None) {
        // Any access with the generic-write bit set opens read-write; everything else opens
        // read-only.
        Access access = numberArgument(arguments, 1) & kGenericWrite ? Access::ReadWrite : Access::ReadOnly;
        Share share = numberArgument(arguments, 2) == 0 ? Share::Exclusive : Share::Shared;
        auto file = File::open(*path, access, share, *disposition);
        if (file) {
            Handles& table = handles();
            std::lock_guard lock(table.mutex);
            std::int64_t handle = table.next;
            table.next += 4;
            table.files.emplace(handle, std::move(*file));
            return handle;
        }
        error = file.error();
    }
    setLastError(error);
    return kInvalidHandle;
}

NativeValue closeHandle(std::span<NativeValue> arguments) {
    Handles& table = handles();
    std::lock_guard lock(table.mutex);
    // Erasing the entry destroys the File; an unknown or already closed handle fails with
    // InvalidHandle.
    return answer(table.files.erase(numberArgument(arguments, 0)) == 1 ? WinError::None
                                                                       : WinError::InvalidHandle);
}

// The drive letter of "C:", "C:\", "\\.\C:"; the current drive for an empty root.
std::optional<char> driveLetterOf(std::string_view root) {
    if (root.starts_with("\\\\.\\")) root.remove_prefix(4);
    if (root.empty()) {
        std::error_code ignored;
        // If current_path fails, the error is ignored and the empty path goes to driveHolding.
        return driveHolding(fs::current_path(ignored));
    }
    if (root.size() >= 2 && std::isalpha(static_cast<unsigned char>(root[0])) && root[1] == ':')
        return static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
    return std::nullopt;
}

NativeValue getDriveType(std::span<NativeValue> arguments) {
    auto letter = driveLetterOf(textArgument(arguments, 0));
    auto type = letter ? systemProbe().driveType(*letter) : DriveType::NoRootFolder;
    return static_cast<std::int64_t>(type);
}

}  // namespace

std::vector<std::pair<std::string, NativeFunction>> kernel32Functions() {
    return {
        {"GetCurrentDirectoryA", getCurrentDirectory},
        {"SetCurrentDirectoryA",
         [](std::span<NativeValue> a) { return answer(setCurrentDirectory(textArgument(a, 0))); }},
        {"CopyFileA",
         [](std::span<NativeValue> a) {
             return answer(copyFile(textArgument(a, 0), textArgument(a, 1), numberArgument(a, 2) != 0));
         }},
        {"MoveFileA",
         [](std::span<NativeValue> a) { return answer(moveFile(textArgument(a, 0), textArgument(a, 1))); }},
        {"CreateDirectoryA",
         [](std::span<NativeValue> a) { return answer(createFolder(textArgument(a, 0))); }},
        {"DeleteFileA", [](std::span<NativeValue> a) { return answer(deleteFile(textArgument(a, 0))); }},
        {"CreateFileA", createFile},
        {"CloseHandle", closeHandle},
        {"GetDriveTypeA", getDriveType},
        {"GetLastError", [](std::span<NativeValue>) { return NativeValue(std::int64_t{code(lastError())}); }},
    };
}

}  // namespace kx::os

/*
 * Writes a file's full contents in one call. On failure it stops the user with a message holding
 * the path in Windows form and the numeric system error. The Windows-path variant resolves the
 * path first.
 */
#include "testscript/file_write.h"

#include "foundation/messages.h"
#include "platform/os/temporary_file.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// Always returns false, so callers can return its result as their own.
bool tellFailure(std::string_view cPath, os::WinError error) {
    foundation::MSGSTOP(rt::Value::string("No se ha podido escribir el fichero "_cp + std::string(cPath) +
                                          " (error " + std::to_string(static_cast<std::uint32_t>(error)) +
                                          ")."));
    return false;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    os::WinError error = os::replaceFileContents(path, bytes);
    return error == os::WinError::None || tellFailure(os::windowsPathFromLinux(path), error);
}

bool WriteWindowsFile(std::string_view windowsPath, std::string_view bytes) {
    os::Result<std::filesystem::path> path = os::resolvePath(windowsPath);
    // A path that does not resolve is reported in the form the caller gave it.
    if (!path) return tellFailure(windowsPath, path.error());
    return WriteWholeFile(*path, bytes);
}

}  // namespace kx::testscript

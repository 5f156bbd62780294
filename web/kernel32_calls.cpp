/*
 * Wraps five Kernel32 functions as calls by name through foundation::callKernel32, packing each
 * function's arguments in the order the Windows function takes them. The functions that answer a
 * BOOL go through logical, while CREATEFILE returns the raw handle number.
 */
#include "web/kernel32_calls.h"

#include <string>
#include <vector>

#include "foundation/kernel32_calls.h"

namespace kx::web {
namespace {

using Arguments = std::vector<os::NativeValue>;

// Nothing stays nothing, meaning the call could not be made; any non-zero result becomes true and
// zero becomes false.
std::optional<bool> logical(std::optional<std::int64_t> result) {
    if (!result) return std::nullopt;
    return *result != 0;
}

}  // namespace

std::optional<bool> CREATEDIRECTORY(std::string_view cPath, std::int64_t nSecurity) {
    // nSecurity is passed as a plain number, 0 by default.
    Arguments arguments{std::string(cPath), nSecurity};
    return logical(foundation::callKernel32("CreateDirectoryA", arguments));
}

std::optional<std::int64_t> CREATEFILE(std::string_view cName, std::int64_t nAccess, std::int64_t nShare,
                                       std::int64_t nSecurity, std::int64_t nCreation, std::int64_t nFlags,
                                       std::int64_t nTemplate) {
    Arguments arguments{std::string(cName), nAccess, nShare, nSecurity, nCreation, nFlags, nTemplate};
    return foundation::callKernel32("CreateFileA", arguments);
}

std::optional<bool> CLOSEHANDLE(std::int64_t nHandle) {
    Arguments arguments{nHandle};
    return logical(foundation::callKernel32("CloseHandle", arguments));
}

std::optional<bool> DELETEFILE(std::string_view cName) {
    Arguments arguments{std::string(cName)};
    return logical(foundation::callKernel32("DeleteFileA", arguments));
}

std::optional<bool> MOVEFILE(std::string_view cFrom, std::string_view cTo) {
    Arguments arguments{std::string(cFrom), std::string(cTo)};
    return logical(foundation::callKernel32("MoveFileA", arguments));
}

}  // namespace kx::web

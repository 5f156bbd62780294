/*
 * Calls Kernel32 exports by name. callKernel32 forwards the call to the OS layer's call-by-name
 * table, shows the layer's alert text when the call could not be made, and keeps only an integer
 * result. The two directory wrappers build the argument lists, and GETCURRENTDIRECTORY copies the
 * rewritten buffer back to its caller.
 */
#include "foundation/kernel32_calls.h"

#include <vector>

#include "foundation/message_box.h"
#include "platform/os/native_calls.h"

namespace kx::foundation {

std::optional<std::int64_t> callKernel32(std::string_view exportName,
                                         std::vector<os::NativeValue>& arguments) {
    os::NativeCall call = os::callNative("Kernel32", exportName, arguments);
    if (!call.called) {
        _ALERT(call.alert);
        return std::nullopt;
    }
    // A result of any other type also yields nothing, exactly as a failed call does, though
    // without the alert.
    if (const auto* number = std::get_if<std::int64_t>(&call.result)) return *number;
    return std::nullopt;
}

std::optional<std::int64_t> GETCURRENTDIRECTORY(std::int64_t nLen, std::string& cBuf) {
    std::vector<os::NativeValue> arguments{nLen, cBuf};
    std::optional<std::int64_t> result = callKernel32("GetCurrentDirectoryA", arguments);
    // The buffer is argument 1 and is copied back only when it is still text after the call.
    if (const auto* filled = std::get_if<std::string>(&arguments[1])) cBuf = *filled;
    return result;
}

std::optional<std::int64_t> SETCURRENTDIRECTORY(std::string_view cDir) {
    std::vector<os::NativeValue> arguments{std::string(cDir)};
    return callKernel32("SetCurrentDirectoryA", arguments);
}

}  // namespace kx::foundation

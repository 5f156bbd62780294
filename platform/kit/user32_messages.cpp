/*
 * Registers the "User32" window and message functions as native functions. Each one turns its
 * number and text arguments into kit handles, messages and optional texts, calls the kit's
 * function of the same meaning, and turns the result back into a number. Text arguments are
 * optional: a missing argument, or a number such as NULL, becomes nothing.
 */
#include "platform/kit/user32_messages.h"

#include <optional>
#include <string>

#include "platform/kit/message_loop.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/window_publication.h"
#include "platform/os/native_calls.h"

namespace kx::kit {
namespace {

using os::NativeValue;
using Arguments = std::span<NativeValue>;

// A text, or nothing for an argument left out or given as NULL (0).
std::optional<std::string> optionalText(Arguments arguments, std::size_t index) {
    if (index >= arguments.size()) return std::nullopt;
    // Only a string value counts as text; 0 or any other number gives nothing.
    if (auto* text = std::get_if<std::string>(&arguments[index])) return *text;
    return std::nullopt;
}

Handle handleArgument(Arguments arguments, std::size_t index) {
    return static_cast<Handle>(os::numberArgument(arguments, index));
}

NativeValue number(std::int64_t value) {
    return NativeValue(value);
}

}  // namespace

void RegisterUser32MessageFunctions() {
    os::registerNativeFunction("User32", "FindWindowA", [](Arguments a) {
        return number(FindWindow(optionalText(a, 0), optionalText(a, 1)));
    });
    os::registerNativeFunction("User32", "SendMessageA", [](Arguments a) {
        // Handle, message, wParam and lParam are taken in the Windows order. When SendMessage
        // gives no answer, the call answers 0.
        return number(SendMessage(handleArgument(a, 0), static_cast<unsigned>(os::numberArgument(a, 1)),
                                  static_cast<WParam>(os::numberArgument(a, 2)), os::numberArgument(a, 3))
                          .value_or(0));
    });
    os::registerNativeFunction("User32", "PostMessageA", [](Arguments a) {
        Handle hWnd = handleArgument(a, 0);
        // The handle is checked first, so posting to a handle that is not a window answers 0 and
        // queues nothing. Otherwise the call answers 1 whatever the message is.
        if (!IsWindow(hWnd)) return number(0);
        PostMessage(hWnd, static_cast<unsigned>(os::numberArgument(a, 1)),
                    static_cast<WParam>(os::numberArgument(a, 2)), os::numberArgument(a, 3));
        return number(1);
    });
    os::registerNativeFunction("User32", "ShowWindow", [](Arguments a) {
        // The show command is passed through as a number and ShowWindow's result is returned as it
        // is.
        return number(ShowWindow(handleArgument(a, 0), static_cast<int>(os::numberArgument(a, 1))));
    });
    os::registerNativeFunction("User32", "BringWindowToTop",
                               [](Arguments a) { return number(BringWindowToTop(handleArgument(a, 0))); });
    os::registerNativeFunction("User32", "IsWindow",
                               [](Arguments a) { return number(IsWindow(handleArgument(a, 0))); });
    os::registerNativeFunction("User32", "GetWindowThreadProcessId", [](Arguments a) {
        return number(GetWindowThreadProcessId(handleArgument(a, 0)));
    });
}

}  // namespace kx::kit

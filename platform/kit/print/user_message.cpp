/*
 * Shows a message through the script function MSGSTOP when one is registered, and otherwise writes
 * it to standard error as UTF-8.
 */
#include "platform/kit/print/user_message.h"

#include <iostream>

#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::print {

void TellUser(std::string_view cText) {
    if (rt::findFunction("MSGSTOP")) {
        rt::callFunction("MSGSTOP", {rt::Value::string(cText)});
        return;
    }
    std::cerr << rt::toUtf8(cText) << '\n';
}

}  // namespace kx::print

#include "platform/kit/user_message.h"

#include <iostream>
#include <string>

#include "platform/rt/registry.h"
#include "platform/rt/text.h"

namespace kx::kit {

void TellUser(std::string_view cText) {
    if (rt::findFunction("MSGSTOP")) {
        rt::callFunction("MSGSTOP", {rt::Value::string(cText)});
        return;
    }
    // The message box breaks lines at ";"; so does standard error.
    std::string text = rt::toUtf8(cText);
    for (char& c : text)
        if (c == ';') c = '\n';
    std::cerr << text << '\n';
}

}  // namespace kx::kit

#include "ui/registration.h"

#include "platform/kit/registered_messages.h"
#include "platform/rt/arguments.h"
#include "ui/dark_look.h"
#include "ui/window_hooks.h"

namespace kx::ui {

void registerFunctions() {
    InstallWindowHooks();
    rt::define("LBLACKLOOK", [](rt::Arguments&) { return LBLACKLOOK(); });
    rt::define("LDIRECTMODE", [](rt::Arguments& a) {
        return LDIRECTMODE(a.size() > 0 ? std::optional<rt::Value>(a[0]) : std::nullopt);
    });
}

}  // namespace kx::ui

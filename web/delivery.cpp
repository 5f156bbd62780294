#include "web/delivery.h"

#include "foundation/late_calls.h"
#include "platform/os/desktop.h"
#include "platform/rt/value.h"
#include "web/settings.h"

namespace kx::web {

bool panelRoad() {
    switch (deliveryMode()) {
        case DeliveryMode::Panel:
            return true;
        case DeliveryMode::Desktop:
            return false;
        case DeliveryMode::Auto:
            break;
    }
    rt::Value panel = foundation::callIfRegistered("KXCCHWND", {}, rt::Value::integer(0));
    return panel.isNumber() && panel.asInteger() != 0;
}

void openInBrowser(std::string_view cTarget) {
    if (panelRoad()) {
        foundation::callIfRegistered("KXCCWEBBROWSE",
                                     {rt::Value::string(cTarget), rt::Value::logical(false)});
        return;
    }
    os::openWithDesktop(cTarget);
}

}  // namespace kx::web

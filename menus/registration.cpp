#include "menus/registration.h"

#include "menus/printer_warning.h"
#include "platform/rt/arguments.h"

namespace kx::menus {

using rt::Arguments;
using rt::define;

void registerFunctions() {
    define("INITPRNMSG", [](Arguments&) { return INITPRNMSG(); });
}

}  // namespace kx::menus

/*
 * Registers every function and hook the program calls by name, one subsystem after another. The
 * demo's own hooks and functions are installed last.
 */
#include "host/kxdemo/program_functions.h"

#include "agenda/registration.h"
#include "errors/registration.h"
#include "foundation/registration.h"
#include "host/hook_table.h"
#include "host/kxdemo/demo_functions.h"
#include "host/kxdemo/demo_hooks.h"
#include "host/print_hooks.h"
#include "looks/registration.h"
#include "menus/registration.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/user32_messages.h"
#include "platform/kit/user32_windows.h"
#include "shell/registration.h"
#include "tables/registration.h"
#include "testscript/registration.h"
#include "ui/registration.h"
#include "users/registration.h"
#include "web/registration.h"

namespace kx::kxdemo {

void RegisterProgramFunctions() {
    foundation::registerFunctions();
    tables::registerFunctions();
    errors::registerFunctions();
    web::registerFunctions();
    looks::registerFunctions();
    menus::registerFunctions();
    agenda::registerFunctions();
    users::registerFunctions();
    ui::registerFunctions();
    shell::registerFunctions();
    testscript::registerFunctions();
    db::registerEngineFunctions();
    host::RegisterHooks();
    host::registerPrintHooks();
    kit::RegisterUser32MessageFunctions();
    kit::RegisterUser32WindowFunctions();
    // The object is static, so the address handed to SetHooks stays valid after this function
    // returns. A repeated call passes the same object again.
    static DemoHooks demoHooks;
    host::SetHooks(&demoHooks);
    // This runs after SetHooks, so the demo's own functions are registered once its hooks are
    // already in place.
    RegisterDemoFunctions();
}

}  // namespace kx::kxdemo

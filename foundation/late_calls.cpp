/*
 * Looks a function up in the runtime registry by name and calls it with copies of the given
 * arguments. The fallback is returned when no function is registered or the registered one is
 * empty.
 */
#include "foundation/late_calls.h"

#include <vector>

#include "platform/rt/registry.h"

namespace kx::foundation {

rt::Value callIfRegistered(std::string_view name, std::initializer_list<rt::Value> args, rt::Value fallback) {
    const rt::Function* function = rt::findFunction(name);
    if (!function || !*function) return fallback;
    std::vector<rt::Value> copies(args);
    return (*function)(rt::Args(copies));
}

}  // namespace kx::foundation

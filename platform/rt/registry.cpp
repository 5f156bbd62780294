/*
 * Keeps a process-wide table of Functions keyed by upper-cased name, filled with the run time's
 * own functions on its first use. Each entry sits behind a unique_ptr so its address survives
 * later insertions into the map.
 */
#include "platform/rt/registry.h"

#include <memory>
#include <vector>

#include "platform/rt/error.h"
#include "platform/rt/functions.h"
#include "platform/rt/names.h"

namespace kx::rt {
namespace {

NameMap<std::unique_ptr<Function>>& table() {
    static NameMap<std::unique_ptr<Function>> functions = [] {
        NameMap<std::unique_ptr<Function>> builtins;
        forEachRuntimeFunction([&](std::string_view name, Function function) {
            builtins[upper(name)] = std::make_unique<Function>(std::move(function));
        });
        return builtins;
    }();
    return functions;
}

}  // namespace

void registerFunction(std::string_view name, Function function) {
    // Assigning into the existing object keeps pointers already returned by findFunction valid,
    // and they now call the new function.
    auto& slot = table()[upper(name)];
    if (slot)
        *slot = std::move(function);
    else
        slot = std::make_unique<Function>(std::move(function));
}

const Function* findFunction(std::string_view name) {
    auto& functions = table();
    auto it = functions.find(name);
    return it == functions.end() ? nullptr : it->second.get();
}

Value callFunction(std::string_view name, Args args) {
    if (const Function* function = findFunction(name)) return (*function)(args);
    return raise(standardError(GenCode::NoFunction, 1001, name, args));
}

Value callFunction(std::string_view name, std::initializer_list<Value> args) {
    // The arguments are copied into a vector that lives until the call returns, and Args is built
    // over it.
    std::vector<Value> copies(args);
    return callFunction(name, Args(copies));
}

}  // namespace kx::rt

/*
 * Dispatches calls, by library and export name, to registered functions. The table is built on
 * first use with the Kernel32 functions and guarded by one mutex. Library names are normalised by
 * libraryKey, while export names must match exactly.
 */
#include "platform/os/native_calls.h"

#include <map>
#include <mutex>

#include "platform/os/kernel32_functions.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

constexpr int kModuleNotFound = 126;
constexpr int kProcedureNotFound = 127;

// "KERNEL32" for "Kernel32.dll" and "kernel32".
std::string libraryKey(std::string_view library) {
    std::string key = rt::upper(library);
    // The name is upper-cased first, so Kernel32.dll, KERNEL32.DLL and kernel32 all give KERNEL32.
    if (key.ends_with(".DLL")) key.resize(key.size() - 4);
    return key;
}

struct Table {
    std::mutex mutex;
    std::map<std::string, std::map<std::string, NativeFunction, std::less<>>, std::less<>> libraries;

    Table() {
        for (auto& [name, function] : kernel32Functions())
            libraries[libraryKey("Kernel32")][name] = std::move(function);
    }
};

Table& table() {
    static Table instance;
    return instance;
}

std::string alertText(int code, std::string_view library) {
    return "Error code: " + std::to_string(code) + " loading " + std::string(library);
}

}  // namespace

void registerNativeFunction(std::string_view library, std::string_view exportName, NativeFunction function) {
    Table& calls = table();
    std::lock_guard lock(calls.mutex);
    calls.libraries[libraryKey(library)][std::string(exportName)] = std::move(function);
}

NativeCall callNative(std::string_view library, std::string_view exportName,
                      std::span<NativeValue> arguments) {
    NativeFunction function;
    {
        Table& calls = table();
        std::lock_guard lock(calls.mutex);
        auto found = calls.libraries.find(libraryKey(library));
        if (found == calls.libraries.end()) return {false, {}, alertText(kModuleNotFound, library)};
        auto entry = found->second.find(exportName);
        if (entry == found->second.end()) return {false, {}, alertText(kProcedureNotFound, library)};
        // The function is copied and called only after the lock is released. It may therefore
        // itself register or call native functions without deadlocking, and a replacement
        // registered meanwhile does not affect this call.
        function = entry->second;
    }
    return {true, function(arguments), {}};
}

std::int64_t numberArgument(std::span<NativeValue> arguments, std::size_t index) {
    if (index >= arguments.size()) return 0;
    auto* number = std::get_if<std::int64_t>(&arguments[index]);
    // A wrong alternative or a missing index gives 0. textArgument returns a copy, so a function
    // that fills a buffer must write its result back into the span.
    return number ? *number : 0;
}

std::string textArgument(std::span<NativeValue> arguments, std::size_t index) {
    if (index >= arguments.size()) return {};
    auto* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : std::string();
}

}  // namespace kx::os

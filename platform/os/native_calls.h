#pragma once
// Windows library functions "called by name": a table of this layer's own implementations keyed by library
// and export name ("Kernel32" GetCurrentDirectoryA, CopyFileA, ...). Library names are matched without regard
// to case and with or without ".dll"; layers above add their own (the window kit: "User32" FindWindowA, ...).
//
// A library the table lacks answers as a library that cannot be loaded: the call yields nothing and carries
// the alert text "Error code: 126 loading <library>" for the caller to show; an export the library lacks does
// the same with code 127.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kx::os {

// An argument or result: nothing, a number, or text (the program's code-page bytes). A function may change
// its text arguments: they stand for buffers passed by reference.
using NativeValue = std::variant<std::monostate, std::int64_t, std::string>;
using NativeFunction = std::function<NativeValue(std::span<NativeValue> arguments)>;

// Adds or replaces a function; its library becomes known.
void registerNativeFunction(std::string_view library, std::string_view exportName, NativeFunction function);

struct NativeCall {
    bool called = false;
    NativeValue result;
    std::string alert;  // when not called: the alert to show
};

NativeCall callNative(std::string_view library, std::string_view exportName,
                      std::span<NativeValue> arguments);

// The number in an argument (0 for nothing or text), and its text ("" for nothing or a number).
std::int64_t numberArgument(std::span<NativeValue> arguments, std::size_t index);
std::string textArgument(std::span<NativeValue> arguments, std::size_t index);

}  // namespace kx::os

/*
 * Registers the "User32" window functions as native functions over the kit's window functions.
 * Numbers become handles, indexes and flags. POINT, RECT and COMBOBOXINFO records are byte strings
 * whose 32-bit fields are read and written in place, and texts are copied into the caller's buffer
 * string. The record and text functions answer 0 when the record or buffer is missing or too
 * small, or when the called function gives no value.
 */
#include "platform/kit/user32_windows.h"

#include <optional>
#include <string>

#include "platform/kit/controls/combo_box.h"
#include "platform/kit/native_records.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/window_functions.h"
#include "platform/os/native_calls.h"

namespace kx::kit {
namespace {

using os::NativeValue;
using Arguments = std::span<NativeValue>;

// POINT is two 32-bit fields (x, y) and RECT four.
constexpr std::size_t kPointSize = 8;
constexpr std::size_t kRectSize = 16;
constexpr std::size_t kComboBoxInfoSize = 52;

NativeValue number(std::int64_t value) {
    return NativeValue(value);
}

Handle handleArgument(Arguments a, std::size_t index) {
    return static_cast<Handle>(os::numberArgument(a, index));
}

// Written in the RECT field order: left, top, right, bottom.
void writeRect(std::string& bytes, std::size_t at, const Rect& r) {
    WriteInt32(bytes, at, r.left);
    WriteInt32(bytes, at + 4, r.top);
    WriteInt32(bytes, at + 8, r.right);
    WriteInt32(bytes, at + 12, r.bottom);
}

// A text with an empty or missing argument as "any".
std::optional<std::string> optionalText(Arguments a, std::size_t index) {
    if (index >= a.size()) return std::nullopt;
    // Any number argument, including 0 given for NULL, also gives nothing.
    if (auto* text = std::get_if<std::string>(&a[index])) return *text;
    return std::nullopt;
}

// Copies a text into the caller's buffer of nMax bytes (the last one a NUL), answering the length copied.
NativeValue copyOut(Arguments a, std::size_t bufferAt, std::size_t maxAt, const std::string& text) {
    std::int64_t room = os::numberArgument(a, maxAt);
    auto* buffer = bufferAt < a.size() ? std::get_if<std::string>(&a[bufferAt]) : nullptr;
    if (!buffer || room <= 0) return number(0);
    // One byte is kept for the NUL: nMax 5 with "Hello world" copies "Hell" and answers 4. An nMax
    // of 0 or less copies nothing and answers 0.
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(room - 1));
    *buffer = text.substr(0, length);
    return number(static_cast<std::int64_t>(length));
}

NativeValue pointFunction(Arguments a, std::optional<Point> (*convert)(Handle, Point)) {
    std::string* point = NativeRecord(a, 1, kPointSize);
    if (!point) return number(0);
    // Read as x at byte 0 and y at byte 4; the record is overwritten only when the conversion
    // succeeds.
    auto converted = convert(handleArgument(a, 0), {ReadInt32(*point, 0), ReadInt32(*point, 4)});
    if (!converted) return number(0);
    WriteInt32(*point, 0, converted->x);
    WriteInt32(*point, 4, converted->y);
    return number(1);
}

NativeValue rectFunction(Arguments a, std::optional<Rect> (*read)(Handle)) {
    std::string* rect = NativeRecord(a, 1, kRectSize);
    // The window is not read when the record is missing.
    auto r = rect ? read(handleArgument(a, 0)) : std::nullopt;
    if (!r) return number(0);
    writeRect(*rect, 0, *r);
    return number(1);
}

NativeValue comboBoxInfo(Arguments a) {
    std::string* info = NativeRecord(a, 1, kComboBoxInfoSize);
    // As in Windows, the caller must first set the record's size field to 52.
    if (!info || ReadInt32(*info, 0) != static_cast<std::int32_t>(kComboBoxInfoSize)) return number(0);
    ComboBoxInfo answer;
    if (!GetComboBoxInfo(handleArgument(a, 0), answer)) return number(0);
    // rcItem goes at 4 and rcButton at 20 (4 + 16). From 36 come four 4-byte fields: the button
    // state, then the handles of the combo box, its edit item and its list.
    writeRect(*info, 4, answer.rcItem);
    writeRect(*info, 20, answer.rcButton);
    WriteInt32(*info, 36, answer.stateButton);
    WriteInt32(*info, 40, answer.hwndCombo);
    WriteInt32(*info, 44, answer.hwndItem);
    WriteInt32(*info, 48, answer.hwndList);
    return number(1);
}

}  // namespace

void RegisterUser32WindowFunctions() {
    auto add = [](const char* name, os::NativeFunction function) {
        os::registerNativeFunction("User32", name, std::move(function));
    };
    add("GetWindowLongA", [](Arguments a) {
        return number(GetWindowLong(handleArgument(a, 0), static_cast<int>(os::numberArgument(a, 1))));
    });
    add("SetWindowLongA", [](Arguments a) {
        return number(SetWindowLong(handleArgument(a, 0), static_cast<int>(os::numberArgument(a, 1)),
                                    os::numberArgument(a, 2)));
    });
    add("SetWindowPos", [](Arguments a) {
        auto n = [&](std::size_t i) { return static_cast<int>(os::numberArgument(a, i)); };
        // The arguments follow SetWindowPos: the window, the window to insert after, x, y, width,
        // height and flags.
        return number(SetWindowPos(handleArgument(a, 0), handleArgument(a, 1), n(2), n(3), n(4), n(5),
                                   static_cast<unsigned>(n(6))));
    });
    add("FindWindowExA", [](Arguments a) {
        return number(
            FindWindowEx(handleArgument(a, 0), handleArgument(a, 1), optionalText(a, 2), optionalText(a, 3)));
    });
    add("ClientToScreen", [](Arguments a) { return pointFunction(a, &ClientToScreen); });
    add("ScreenToClient", [](Arguments a) { return pointFunction(a, &ScreenToClient); });
    add("GetCursorPos", [](Arguments a) {
        std::string* point = NativeRecord(a, 0, kPointSize);
        if (!point) return number(0);
        // Given a record, this always answers 1.
        Point at = GetCursorPos();
        WriteInt32(*point, 0, at.x);
        WriteInt32(*point, 4, at.y);
        return number(1);
    });
    // The point by value: two numbers (x, y), or one packed as Windows packs a POINT (x low, y high).
    add("WindowFromPoint", [](Arguments a) {
        std::int64_t first = os::numberArgument(a, 0);
        // Packed example: x -5 and y 7 arrive as 0x00000007FFFFFFFB. The low half 0xFFFFFFFB read
        // as a signed 32-bit value gives -5, and the high half gives 7.
        Point at = a.size() >= 2 ? Point{static_cast<int>(first), static_cast<int>(os::numberArgument(a, 1))}
                                 : Point{static_cast<std::int32_t>(first & 0xFFFFFFFF),
                                         static_cast<std::int32_t>(first >> 32)};
        return number(WindowFromPoint(at));
    });
    add("GetParent", [](Arguments a) { return number(GetParent(handleArgument(a, 0))); });
    add("GetWindow", [](Arguments a) {
        return number(GetWindow(handleArgument(a, 0), static_cast<unsigned>(os::numberArgument(a, 1))));
    });
    add("GetWindowRect", [](Arguments a) { return rectFunction(a, &GetWindowRect); });
    add("GetClientRect", [](Arguments a) { return rectFunction(a, &GetClientRect); });
    add("IsWindowVisible", [](Arguments a) { return number(IsWindowVisible(handleArgument(a, 0))); });
    add("IsWindowEnabled", [](Arguments a) { return number(IsWindowEnabled(handleArgument(a, 0))); });
    // The window text and class name are copied through copyOut, so each answers the number of
    // bytes copied.
    add("GetWindowTextA", [](Arguments a) { return copyOut(a, 1, 2, GetWindowText(handleArgument(a, 0))); });
    add("GetClassNameA", [](Arguments a) { return copyOut(a, 1, 2, GetClassName(handleArgument(a, 0))); });
    add("GetDlgCtrlID", [](Arguments a) { return number(GetDlgCtrlID(handleArgument(a, 0))); });
    // No argument is read; the focus window's handle is answered, as a number.
    add("GetFocus", [](Arguments) { return number(GetFocus()); });
    add("GetActiveWindow", [](Arguments) { return number(GetActiveWindow()); });
    add("GetSystemMetrics",
        [](Arguments a) { return number(GetSystemMetrics(static_cast<int>(os::numberArgument(a, 0)))); });
    add("GetComboBoxInfo", comboBoxInfo);
}

}  // namespace kx::kit

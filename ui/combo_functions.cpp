/*
 * Finds a combo box's drop-down list window, reads an item's rectangle from a list, and ORs extra
 * style bits into a window. The list handle comes from a GetComboBoxInfo record that is built as a
 * byte string and filled by the native call.
 */
#include "ui/combo_functions.h"

#include <string>
#include <vector>

#include "platform/kit/controls/list_box.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/native_records.h"
#include "platform/kit/window_functions.h"
#include "platform/os/native_calls.h"

namespace kx::ui {
namespace {

constexpr std::size_t kComboBoxInfoSize = 52;
constexpr std::size_t kListHandleAt = 48;

}  // namespace

kit::Handle HWNDCOMBOLIST(kit::Handle hCombo) {
    std::string record(kComboBoxInfoSize, '\0');
    // The call needs the record's own size in its first field; the list handle is then read from
    // kListHandleAt.
    kit::WriteInt32(record, 0, static_cast<std::int64_t>(kComboBoxInfoSize));
    std::vector<os::NativeValue> arguments{std::int64_t(hCombo), record};
    os::NativeCall call = os::callNative("User32.dll", "GetComboBoxInfo", arguments);
    const auto* answer = std::get_if<std::int64_t>(&call.result);
    const auto* filled = std::get_if<std::string>(&arguments[1]);
    // Each failure gives 0: the call not made, a zero answer, or a record that came back missing
    // or too short.
    if (!call.called || !answer || *answer == 0 || !filled || filled->size() < kComboBoxInfoSize) return 0;
    return static_cast<kit::Handle>(kit::ReadInt32(*filled, kListHandleAt));
}

std::array<int, 4> GETLBXITEMRECT(kit::Handle hList, int nItem) {
    kit::Rect rect;
    // LB_GETITEMRECT counts items from 0, so item 1 asks for index 0.
    kit::SendMessage(hList, kit::LB_GETITEMRECT, static_cast<kit::WParam>(nItem - 1),
                     reinterpret_cast<kit::LParam>(&rect));
    return {rect.top, rect.left, rect.bottom, rect.right};
}

void SUMARESTILO(kit::Handle hWnd, std::uint32_t nStyle) {
    // The new bits are ORed in, so the styles already set stay on.
    kit::SetWindowLong(hWnd, kit::GWL_STYLE, kit::GetWindowLong(hWnd, kit::GWL_STYLE) | nStyle);
}

}  // namespace kx::ui

// The menu functions a program calls by name, with their records as Windows lays them out.
#include <gtest/gtest.h>

#include "platform/kit/brush.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/native_records.h"
#include "platform/kit/user32_menus.h"

namespace kx::kit {
namespace {

using os::NativeValue;

// Calls a registered User32 function by name. It fails the test if no function ran, and returns
// the integer result. std::get throws if the result is not an int64.
std::int64_t call(const char* name, std::vector<NativeValue>& args) {
    os::NativeCall called = os::callNative("User32", name, args);
    EXPECT_TRUE(called.called) << name;
    return std::get<std::int64_t>(called.result);
}

// A record of `bytes` bytes that says it has `cbSize`, with its mask.
std::string record(std::int32_t cbSize, std::size_t bytes, std::uint32_t mask) {
    // The record is zero-filled, with cbSize as an int32 at offset 0 and the mask at offset 4. For
    // example, record(27, 28, 0x2) is 28 bytes long but claims 27.
    std::string r(bytes, '\0');
    WriteInt32(r, 0, cbSize);
    WriteInt32(r, 4, mask);
    return r;
}

class User32Menus : public ::testing::Test {
  protected:
    // The functions are registered before anything else so that callNative can find them by name.
    // The bar has "&Archivo", with the items "&Nuevo" and "&Salir" (command 77), followed by
    // "A&yuda". The frame takes the bar as its menu.
    void SetUp() override {
        RegisterUser32MenuFunctions();
        MenuBuilder builder;
        builder.Begin();
        builder.Item("&Archivo");
        builder.Begin();
        builder.Item("&Nuevo");
        builder.Item("&Salir", {.nId = 77});
        builder.End();
        builder.Item("A&yuda");
        bar = builder.End();
        frame = std::make_shared<TMdiFrame>();
        frame->New(0, 0, 300, 400, "Principal", bar);
    }
    // Gives the menu's handle as an int64 so it can be passed as a NativeValue.
    std::int64_t h(const std::shared_ptr<TMenu>& menu) { return menu->hMenu; }

    std::shared_ptr<TMenu> bar;
    std::shared_ptr<TMdiFrame> frame;
};

TEST_F(User32Menus, MenuInfoSetsTheBackgroundOfTheBarAndWithTheFlagOfItsSubMenus) {
    auto dark = TBrush::New(0x353535);
    GdiHandle hBrush = BrushHandle(dark);
    auto sub = bar->aItems[0]->oSubMenu;
    struct Case {
        std::uint32_t mask;
        std::int32_t cbSize;
        std::int64_t answer;
        bool barDark;
        bool subDark;
    };
    // In the MENUINFO layout, 0x2 asks for the background and the high bit also applies it to the
    // submenus. Only a stated size of 28 is accepted.
    const Case cases[] = {
        {0x2, 28, 1, true, false},
        {0x80000002, 28, 1, true, true},
        {0x2, 27, 0, false, false},  // a record of another size is refused
        {0x2, 44, 0, false, false},
    };
    for (const Case& c : cases) {
        // Both brushes are cleared before each case so a result cannot carry over from the case
        // before.
        bar->oBrush = sub->oBrush = nullptr;
        // The buffer is always 28 bytes, so the refusals depend only on the size the record
        // states.
        std::string info = record(c.cbSize, 28, c.mask);
        // Offset 16 of the record holds the background brush handle.
        WriteInt32(info, 16, hBrush);
        std::vector<NativeValue> args{h(bar), info};
        EXPECT_EQ(call("SetMenuInfo", args), c.answer) << c.mask << " " << c.cbSize;
        EXPECT_EQ(bar->oBrush == dark, c.barDark) << c.mask << " " << c.cbSize;
        EXPECT_EQ(sub->oBrush == dark, c.subDark) << c.mask << " " << c.cbSize;
        // The bar's pane colour follows the brush that was set.
        EXPECT_EQ(bar->PaneColour() == 0x353535u, c.barDark) << c.mask << " " << c.cbSize;
    }
    // GetMenuInfo writes into the string held in the argument vector, which is then read back at
    // offset 16.
    std::vector<NativeValue> read{h(bar), record(28, 28, 0x2)};
    EXPECT_EQ(call("GetMenuInfo", read), 1);
    EXPECT_EQ(static_cast<GdiHandle>(ReadInt32(std::get<std::string>(read[1]), 16)), hBrush);
    // A handle that names no menu answers 0.
    std::vector<NativeValue> unknown{std::int64_t{12345}, record(28, 28, 0x2)};
    EXPECT_EQ(call("GetMenuInfo", unknown), 0);
}

TEST_F(User32Menus, ItemsAreCountedAndReadAndWrittenBackOneByOneFromTheLast) {
    std::vector<NativeValue> count{h(bar)};
    // The bar has two items, an empty menu has none, and a handle of 0 answers -1.
    EXPECT_EQ(call("GetMenuItemCount", count), 2);
    auto empty = TMenu::New(true);
    std::vector<NativeValue> none{h(empty)};
    EXPECT_EQ(call("GetMenuItemCount", none), 0);
    std::vector<NativeValue> gone{std::int64_t{0}};
    EXPECT_EQ(call("GetMenuItemCount", gone), -1);

    // Each item's bitmap setting read with a 44-byte record and written back, last to first.
    auto sub = bar->aItems[0]->oSubMenu;
    // The third argument of 1 selects the item by position. The same vector is filled by
    // GetMenuItemInfoA and then handed unchanged to SetMenuItemInfoA, so each item gets back what
    // was read from it. A 44-byte record is accepted even though its mask asks for the bitmap.
    for (std::int64_t pos = 1; pos >= 0; --pos) {
        std::vector<NativeValue> args{h(sub), pos, std::int64_t{1}, record(44, 44, 0x80)};
        EXPECT_EQ(call("GetMenuItemInfoA", args), 1) << pos;
        EXPECT_EQ(call("SetMenuItemInfoA", args), 1) << pos;
    }
    // Position 2 is past the submenu's two items, and a stated size of 40 is refused.
    std::vector<NativeValue> past{h(sub), std::int64_t{2}, std::int64_t{1}, record(44, 44, 0x80)};
    EXPECT_EQ(call("GetMenuItemInfoA", past), 0);
    std::vector<NativeValue> badSize{h(sub), std::int64_t{0}, std::int64_t{1}, record(40, 44, 0x80)};
    EXPECT_EQ(call("GetMenuItemInfoA", badSize), 0);

    // With room for it, the item's bitmap goes in and comes back by its handle; an item by its command.
    GdiHandle picture = BitmapHandle(Image::Blank(16, 16, 0xFF0000));
    // A 48-byte record has room for the bitmap handle at offset 44.
    std::string withBitmap = record(48, 48, 0x80);
    WriteInt32(withBitmap, 44, picture);
    // A third argument of 0 selects by command. Command 77 is found from the bar down in the
    // submenu, so it changes "&Salir".
    std::vector<NativeValue> set{h(bar), std::int64_t{77}, std::int64_t{0}, withBitmap};
    EXPECT_EQ(call("SetMenuItemInfoA", set), 1);
    EXPECT_TRUE(sub->aItems[1]->hBitmap);
    std::vector<NativeValue> get{h(sub), std::int64_t{1}, std::int64_t{1}, record(48, 48, 0x80)};
    EXPECT_EQ(call("GetMenuItemInfoA", get), 1);
    EXPECT_EQ(static_cast<GdiHandle>(ReadInt32(std::get<std::string>(get[3]), 44)), picture);
}

TEST_F(User32Menus, AWindowsMenuIsReplacedAndDrawnByHandle) {
    MenuBuilder other;
    other.Begin();
    other.Item("&Ver");
    auto replacement = other.End();
    // GetMenu answers the bar handle that the frame was built with.
    std::vector<NativeValue> get{std::int64_t{frame->hWnd}};
    EXPECT_EQ(call("GetMenu", get), h(bar));
    std::vector<NativeValue> set{std::int64_t{frame->hWnd}, h(replacement)};
    // SetMenu replaces the frame's menu and makes the frame the new menu's window.
    EXPECT_EQ(call("SetMenu", set), 1);
    EXPECT_EQ(frame->oMenu, replacement);
    EXPECT_EQ(replacement->oWnd, frame.get());
    std::vector<NativeValue> draw{std::int64_t{frame->hWnd}};
    EXPECT_EQ(call("DrawMenuBar", draw), 1);
    // After End, the bar's handle no longer names a menu.
    bar->End();
    std::vector<NativeValue> ended{std::int64_t{frame->hWnd}, h(bar)};
    EXPECT_EQ(call("SetMenu", ended), 0);  // a destroyed menu's handle answers nothing
}

}  // namespace
}  // namespace kx::kit

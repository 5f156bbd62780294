/*
 * Drives combo boxes and list boxes through the headless backend with scripts of clicks, hovers
 * and keys. After each step it checks the selection, the bound value and the change callback. The
 * combo's drop-down list is a window with one handle that stays the same when the list opens
 * again. Scripts reach the list by id, and GetComboBoxInfo returns its handle both as a direct
 * call and through the native call bridge with a raw record. A list object can adopt that handle
 * and then receives its mouse moves.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/registered_messages.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/user32_windows.h"
#include "platform/kit/window_functions.h"
#include "platform/os/native_calls.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Scripts reach the open drop-down list by this id.
constexpr int kListId = 1000;

// A combo box that notes, as FM_OPENUP arrives, whether its list is on the screen yet.
class WatchedCombo : public TComboBox {
  public:
    // Holds one entry per FM_OPENUP, true if the list was visible when the message arrived.
    std::vector<bool> listShownAtOpenUp;
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override {
        if (nMsg == RegisterWindowMessage("FM_OPENUP"))
            listShownAtOpenUp.push_back(IsWindowVisible(ListHandle()));
        return TComboBox::HandleEvent(nMsg, nWParam, nLParam);
    }
};

struct ComboForm {
    // Bound to the combo, starting on its second item.
    rt::Value chosen = rt::Value::string("Dos");
    // Counts the calls to the combo's change callback.
    int changes = 0;
    int selChanges = 0;
    std::shared_ptr<TDialog> dialog = TDialog::NewInMemory(100, 100, 300, 400, "Ficha");
    std::shared_ptr<WatchedCombo> combo = std::make_shared<WatchedCombo>();
    // A second combo gives the script somewhere else to click.
    std::shared_ptr<TComboBox> other = std::make_shared<TComboBox>();
    rt::Value spare = rt::Value::string("");
    explicit ComboForm(std::vector<std::string> items = {"Uno", "Dos", "Tres", "Cuatro"}) {
        combo->New(10, 10, SetGetBlock(chosen), items, dialog.get(), 120, 150, [this] { ++changes; });
        other->New(150, 10, SetGetBlock(spare), {"A"}, dialog.get(), 120, 150);
        dialog->bLClicked = nullptr;
    }
    int itemHeight() const { return combo->Font()->Metrics().tmHeight; }
    // The middle of item n (1-based) in the open list.
    Point item(int n) const { return {20, 1 + (n - 1) * itemHeight() + itemHeight() / 2}; }
};

TEST(ComboBox, OpensAfterFmOpenUpSelectsUnderTheMouseAndCommitsOnceOrRestores) {
    ComboForm form;
    auto& combo = *form.combo;
    // The field shows the open list's selection; the bound value and bChange move only on a commit.
    auto expect = [&](bool dropped, const char* field, const char* bound, int changes) {
        return [&, dropped, field, bound, changes] {
            EXPECT_EQ(combo.IsDropped(), dropped) << field;
            EXPECT_EQ(IsWindowVisible(combo.ListHandle()), dropped) << field;
            int shown = dropped ? static_cast<int>(SendMessage(combo.ListHandle(), LB_GETCURSEL).value_or(-1))
                                : combo.GetPos() - 1;
            ASSERT_GE(shown, 0) << field;
            EXPECT_EQ(combo.aItems[static_cast<std::size_t>(shown)], field);
            EXPECT_EQ(form.chosen.string(), bound) << field;
            EXPECT_EQ(form.changes, changes) << field;
        };
    };
    // Opening shows Dos. A hover moves to Tres without committing, and a click commits it (1
    // change). F4 and Down show Cuatro, and Escape restores Tres. Alt+Down opens the list, two Ups
    // reach Uno, and Return commits it (2 changes).
    ScopedHeadless headless(Script()
                                .Click(combo.nId)
                                .Run(expect(true, "Dos", "Dos", 0))
                                .Hover(kListId, form.item(3))
                                .Run(expect(true, "Tres", "Dos", 0))
                                .Hover(kListId, form.item(4))
                                .ClickAt(kListId, form.item(3))
                                .Run(expect(false, "Tres", "Tres", 1))
                                .Key(VK_F4)
                                .Key(VK_DOWN)
                                .Run(expect(true, "Cuatro", "Tres", 1))
                                .Key(VK_ESCAPE)
                                .Run(expect(false, "Tres", "Tres", 1))
                                .Hold(VK_MENU)
                                .Key(VK_DOWN)
                                .Release(VK_MENU)
                                .Key(VK_UP)
                                .Key(VK_UP)
                                .Key(VK_RETURN)
                                .Run(expect(false, "Uno", "Uno", 2))
                                .Click(combo.nId)
                                .ClickAt(kListId, form.item(1))  // the same item again: no change
                                .Run(expect(false, "Uno", "Uno", 2))
                                .Click(combo.nId)
                                .Click(form.other->nId)  // a click elsewhere closes it unchanged
                                .Run(expect(false, "Uno", "Uno", 2))
                                .Key(VK_ESCAPE));
    form.dialog->Activate();
    // The list was not on screen when FM_OPENUP arrived, in all five openings: a click, F4,
    // Alt+Down and two more clicks.
    EXPECT_EQ(combo.listShownAtOpenUp, (std::vector<bool>{false, false, false, false, false}));
}

// A list object that takes over an open list's handle, as a combo with tooltips does.
class Adopter : public TListBox {
  public:
    int moves = 0;
    // Counts each mouse move the adopted list gets, then passes it on to the list's own handling.
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override {
        ++moves;
        return TListBox::MouseMove(nRow, nCol, nKeyFlags);
    }
};

// Builds a record of `bytes` zero bytes, with cbSize written little-endian in its first four
// bytes. This test treats 52 as the right size.
std::string comboBoxInfoRecord(std::int32_t cbSize, std::size_t bytes = 52) {
    std::string record(bytes, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        record[i] = static_cast<char>((static_cast<std::uint32_t>(cbSize) >> (8 * i)) & 0xFF);
    return record;
}

// Reads the four bytes at `at` as a little-endian number, starting from the highest byte: the
// bytes 01 00 00 00 give 1.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(ComboBox, ItsOneListHandleIsGivenByNameAndCanBeAdoptedAndRestyled) {
    // Registered before the native calls below, which must find GetComboBoxInfo.
    RegisterUser32WindowFunctions();
    std::vector<std::string> items;
    for (int i = 1; i <= 12; ++i)
        items.push_back("Elemento " + std::to_string(i));
    ComboForm form(items);
    auto& combo = *form.combo;
    Handle list = combo.ListHandle();

    struct Case {
        std::int32_t cbSize;
        std::size_t bytes;
        bool answered;
    };
    // A record is filled only when cbSize and the length are both 52. A wrong cbSize, or a buffer
    // one byte short, is refused with 0.
    for (const Case& c : {Case{52, 52, true}, Case{40, 52, false}, Case{52, 51, false}}) {
        std::vector<os::NativeValue> args{std::int64_t{combo.hWnd}, comboBoxInfoRecord(c.cbSize, c.bytes)};
        os::NativeCall call = os::callNative("User32.dll", "GetComboBoxInfo", args);
        ASSERT_TRUE(call.called);
        EXPECT_EQ(std::get<std::int64_t>(call.result), c.answered ? 1 : 0) << c.cbSize << " " << c.bytes;
        if (c.answered) {
            // The filled record holds the list handle at byte 48.
            EXPECT_EQ(le32(std::get<std::string>(args[1]), 48), list);
        }
    }

    auto adopter = std::make_shared<Adopter>();
    Rect itemRectBefore, itemRectAfter;
    ScopedHeadless headless(Script()
                                .Key(VK_F4)
                                .Run([&] {
                                    ComboBoxInfo info;
                                    // While the list is open, GetComboBoxInfo gives the same
                                    // handle that was read before it opened.
                                    ASSERT_TRUE(GetComboBoxInfo(combo.hWnd, info));
                                    EXPECT_EQ(info.hwndList, list);
                                    // Taking over the handle makes adopter the object that gets
                                    // the list's events.
                                    adopter->hWnd = info.hwndList;
                                    EXPECT_TRUE(adopter->Link());
                                    itemRectBefore = adopter->GetItemRect(2);
                                    // The list takes a vertical scroll bar through its style and a
                                    // frame-changed repositioning.
                                    SetWindowLong(list, GWL_STYLE,
                                                  GetWindowLong(list, GWL_STYLE) | WS_VSCROLL);
                                    // With the no-size and no-move flags, SWP_FRAMECHANGED applies
                                    // the new style without moving or resizing the list.
                                    EXPECT_TRUE(SetWindowPos(list, 0, 0, 0, 0, 0,
                                                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                                                                 SWP_NOACTIVATE | SWP_FRAMECHANGED));
                                    itemRectAfter = adopter->GetItemRect(2);
                                })
                                .Hover(kListId, form.item(3))
                                .Run([&] {
                                    // The hover reached the adopted object once, and its selection
                                    // followed the pointer to item 3.
                                    EXPECT_EQ(adopter->moves, 1);
                                    EXPECT_EQ(adopter->GetPos(), 3);  // the adopted list answers
                                    EXPECT_EQ(adopter->GetSelText(), "Elemento 3");
                                })
                                .ClickAt(kListId, form.item(4))
                                .Key(VK_F4)
                                .Run([&] { EXPECT_EQ(combo.ListHandle(), list); })
                                .Key(VK_ESCAPE)
                                .Key(VK_ESCAPE));
    form.dialog->Activate();
    // The click on item 4 still committed through the combo while the list was adopted, counting
    // one change.
    EXPECT_EQ(form.chosen.string(), "Elemento 4");
    EXPECT_EQ(form.changes, 1);
    EXPECT_EQ(itemRectBefore.top, itemRectAfter.top);
    // The scroll bar makes the items narrower by its width and leaves their tops where they were.
    EXPECT_EQ(itemRectBefore.right - itemRectAfter.right, GetSystemMetrics(SM_CXVSCROLL));
    // Snapshotted while open: recorded as a pop-up of its Windows class.
    bool recorded = false;
    for (const auto& r : headless->Recordings())
        recorded = recorded || (r.cKind == "pop-up" && r.cTitle == "ComboLBox");
    EXPECT_TRUE(recorded);
}

TEST(ListBox, AddsInsertsDeletesMovesAndSelectsThroughItsMessages) {
    // An integer value binds to the 1-based position, so 2 selects b.
    rt::Value chosen = rt::Value::integer(2);
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Lista");
    auto list = std::make_shared<TListBox>();
    int changes = 0;
    list->New(10, 10, SetGetBlock(chosen), {"a", "b", "c"}, dialog.get(), 100, 80, [&] { ++changes; });
    EXPECT_EQ(list->GetPos(), 2);

    list->Add("d");
    // Inserting at 1 puts x first, giving x, a, b, c, d, and b moves to position 3.
    list->Insert("x", 1);
    EXPECT_EQ(list->GetPos(), 3);  // the selection follows its item
    // Moving x to position 4 gives a, b, c, x, d. Deleting position 2 then removes b.
    list->MoveItem(1, 4);
    list->Del(2);
    std::vector<std::string> items;
    for (int i = 1; i <= list->Len(); ++i)
        items.push_back(list->GetItem(i));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "c", "x", "d"}));
    EXPECT_EQ(list->GetPos(), 0);  // its item was deleted
    // Select writes the bound value and calls the change callback once.
    list->Select(3);
    EXPECT_EQ(chosen.asDouble(), 3);
    EXPECT_EQ(changes, 1);
    int h = list->Font()->Metrics().tmHeight;
    // Items start 2 pixels in and are tmHeight tall, running across to 98 in the 100-wide list. An
    // index past the end gives an empty Rect.
    EXPECT_EQ(list->GetItemRect(2), (Rect{2 + h, 2, 2 + 2 * h, 98}));
    EXPECT_EQ(list->GetItemRect(9), Rect{});

    // The script clicks a, moves Down to c and End to d, then types c.
    ScopedHeadless headless(Script()
                                .ClickAt(list->nId, {10, 2 + h / 2})
                                .Key(VK_DOWN)
                                .Key(VK_END)
                                .Type(list->nId, "c")
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(list->GetSelText(), "c");
    // c is now at position 2, so the bound value ends at 2.
    EXPECT_EQ(chosen.asDouble(), 2);
    EXPECT_EQ(changes, 5);  // a, c, d, then the letter's c
}

}  // namespace
}  // namespace kx::kit

/*
 * Tests TMultiGetEx as a text that can be read and copied but not changed: keys that would edit it
 * are swallowed, and its edit menu enables only copy, with a selection, and select all. The
 * fixture builds the control in a non-modal dialog, binds it to a string value and ends the dialog
 * in its destructor.
 */
#include "shell/multi_get_ex.h"

#include <gtest/gtest.h>

#include "platform/kit/binding.h"
#include "platform/kit/dialog.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/messages.h"
#include "platform/rt/value.h"
#include "tests/shell/shell_fixture.h"

namespace kx::shell {
namespace {

class MultiGetExTest : public kxtest::ShellTest {
  protected:
    MultiGetExTest() {
        dialog = kit::TDialog::NewInMemory(0, 0, 200, 300, "Texto");
        text = rt::Value::string("Primera línea");
        edit = std::make_shared<TMultiGetEx>();
        // Bound through SetGetBlock to text, so the control starts out showing "Primera línea".
        edit->New(10, 10, kit::SetGetBlock(text), dialog.get(), 200, 100);
        dialog->Activate({.lModal = false});
    }
    ~MultiGetExTest() override { dialog->End(); }
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<TMultiGetEx> edit;
    rt::Value text;
};

TEST_F(MultiGetExTest, KeysThatWouldChangeTheTextAreSwallowed) {
    const std::string before = edit->cText();
    edit->KeyChar('x', 0);
    edit->KeyDown(kit::VK_DELETE, 0);
    // Holding Control or Shift turns the key downs below into Ctrl+X, Ctrl+V and Shift+Insert.
    backend().HoldKey(kit::VK_CONTROL, true);
    edit->KeyDown('X', 0);
    edit->KeyDown('V', 0);
    backend().HoldKey(kit::VK_CONTROL, false);
    backend().HoldKey(kit::VK_SHIFT, true);
    edit->KeyDown(kit::VK_INSERT, 0);
    backend().HoldKey(kit::VK_SHIFT, false);
    EXPECT_EQ(edit->cText(), before);
}

TEST_F(MultiGetExTest, TheEditMenuOffersOnlyCopyWithASelectionAndSelectAll) {
    struct Row {
        std::string cPrompt;
        bool lActive;
        bool operator==(const Row&) const = default;
    };
    auto rows = [&] {
        std::vector<Row> out;
        const auto menu = edit->EditMenu();
        for (const auto& item : menu->aItems)
            out.push_back({item->cPrompt, item->lActive});
        return out;
    };
    // An empty selection must leave Copiar disabled.
    edit->SetSel(0, 0);
    const std::vector<Row> none = rows();
    ASSERT_EQ(none.size(), 8u);
    EXPECT_EQ(none[0], (Row{"&Deshacer", false}));
    EXPECT_EQ(none[3], (Row{"&Copiar", false}));
    EXPECT_EQ(none[7], (Row{"Seleccionar to&do", true}));
    auto menu = edit->EditMenu();
    // Selecting all makes the selection non-empty; the menu is asked for again because its items
    // hold their state from when it was built.
    menu->aItems[7]->bAction();  // select all
    auto copy = edit->EditMenu()->aItems[3];
    EXPECT_TRUE(copy->lActive);
    copy->bAction();
    EXPECT_EQ(backend().ClipboardText(), edit->cText());
}

}  // namespace
}  // namespace kx::shell

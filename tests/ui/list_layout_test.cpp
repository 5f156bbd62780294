// The list windows' right-click menu and browse placement: items with their hot letters, combo boxes
// skipped but counted, groups separated; the browse beside a bar on each side; the MDI client's edges.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_client.h"
#include "tests/support/fake_host.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"

namespace kx::ui {
namespace {

using rt::Value;

// Letters "AFMB" pair in order with the bar's controls: Nuevo, Fuente, the combo box and Buscar.
// Buscar's lGroup puts a separator before its item. With true as the last argument, each item also
// takes its button's picture and message.
TEST(PopupMenu, ItemsFollowTheBarWithTheirHotLetters) {
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    auto window = kit::TDialog::NewInMemory(0, 0, 200, 300, "Lista");
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get());
    std::vector<int> clicked;
    auto button = [&](const char* tip, bool group, int n) {
        auto b = std::make_shared<kit::TBtnBmp>();
        b->NewBar(*bar, {.cResName1 = "Lupa",
                         .bAction = [&clicked, n] { clicked.push_back(n); },
                         .cMsg = "m",
                         .cToolTip = tip,
                         .lGroup = group});
    };
    button("Nuevo", false, 1);
    button("Fuente", false, 2);
    Value choice = Value::string("a");
    std::make_shared<kit::TComboBox>()->New(0, 0, kit::SetGetBlock(choice), {"a"}, bar.get(), 60, 60);
    button("Buscar", true, 4);
    auto menu = PopupMenuOf(bar->aControls, "AFMB", true);
    std::vector<std::string> prompts;
    for (const auto& item : menu->aItems)
        prompts.push_back(item->lSeparator ? "-" : item->cPrompt);
    // "A" is not in "Nuevo": no mark; the combo box takes "M" and no item.
    EXPECT_EQ(prompts, (std::vector<std::string>{"Nuevo", "&Fuente", "-", "&Buscar"}));
    EXPECT_EQ(menu->aItems[1]->cResName, "Lupa");
    EXPECT_EQ(menu->aItems[1]->cMsg, "m");
    // The script picks "Fuente" from the menu POPUPMENU shows, which runs the second button's
    // action.
    headless->GetScript().Menu({"Fuente"});
    POPUPMENU(10, 10, window.get(), bar->aControls, "AFMB", true);
    EXPECT_EQ(clicked, std::vector<int>{2});

    // From an array: a push button's caption without its "&", no separators, no pictures.
    auto push = std::make_shared<kit::TButton>();
    push->New(0, 0, "&Salir", window.get(), nullptr, 40, 20);
    // aControls[3] is Buscar, because the combo box sits at index 2. With false, the items carry
    // no picture.
    auto fromArray = PopupMenuOf({push, bar->aControls[3]}, "SB", false);
    ASSERT_EQ(fromArray->aItems.size(), 2u);
    EXPECT_EQ(fromArray->aItems[0]->cPrompt, "&Salir");
    EXPECT_EQ(fromArray->aItems[1]->cPrompt, "&Buscar");
    EXPECT_TRUE(fromArray->aItems[1]->cResName.empty());
    // MarkHotLetter matches the letter in either case: 'L' marks the "l" of "Eliminar". A letter
    // that is absent leaves the text as it was.
    EXPECT_EQ(MarkHotLetter("Eliminar", 'L'), "E&liminar");
    EXPECT_EQ(MarkHotLetter("Nuevo", 'A'), "Nuevo");
}

// Margins 2, 3, 4 and 5 are passed, and the bar's mode picks the side it occupies.
TEST(SetBrowse, TheBrowseTakesTheClientAreaBesideTheBar) {
    kit::headless::ScopedHeadless headless;
    auto window = kit::TDialog::NewInMemory(0, 0, 300, 400, "Lista", nullptr, true, kit::WS_POPUP);
    auto browse = std::make_shared<kit::TWBrowse>();
    browse->New(0, 0, 10, 10, nullptr, {"A"}, {50}, window.get(), "", {}, {}, nullptr, nullptr, nullptr,
                nullptr, nullptr, std::nullopt, std::nullopt, "", false, "");
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get());
    bar->Move(0, 0, 40, 30);  // 40 wide, 30 high whatever its side
    struct Case {
        int nMode;
        kit::Rect expected;
    } cases[] = {
        {0, {0, 0, 300, 400}},  // no side: the whole client area
        {1, {2 + 30, 3, 300 - 5, 400 - 4}},
        {2, {2 - 1, 3 + 40 - 1, 300 - 5, 400 - 4}},
        {3, {2 - 1, 3 - 1, 300 - 5, 400 - (4 + 40) - 1}},
        {4, {2 - 1, 3 - 1, 300 - (5 + 30) - 2, 400 - 4}},
        {5, {2 - 1, 3 - 1, 300 - 5, 400 - 4}},
        {6, {0, 0, 300, 400}},
    };
    // In mode 1 the bar's 30-pixel height moves the browse's top to 2 + 30 = 32. Modes 2 to 4 take
    // the bar's 40 or 30 pixels plus 1 or 2 from another edge. Mode 5 keeps only the margins, and
    // modes 0 and 6 give the whole client area.
    for (const Case& c : cases) {
        bar->nMode = c.nMode;
        // The bar is moved again after each mode change, so every case starts from the same 40 by
        // 30 bar.
        bar->Move(0, 0, 40, 30);
        SETBROWSE(*window, *browse, bar.get(), 2, 3, 4, 5);
        EXPECT_EQ(browse->GetRect(), c.expected) << c.nMode;
    }
}

TEST(MdiEdges, TheEdgesOfTheMainWindowsClientArea) {
    kit::headless::ScopedHeadless headless;
    // With no host window, the bottom edge is 0.
    EXPECT_EQ(NMDIBOTTOM(), 0);  // no host window
    kxtest::FakeHost host;
    kit::Rect client = host.oWnd->oWndClient()->GetCliRect();
    EXPECT_EQ(NMDITOP(), 0);
    EXPECT_EQ(NMDILEFT(), 0);
    // With a host, the bottom and right edges equal the MDI client's client rect, while top and
    // left stay 0.
    EXPECT_EQ(NMDIBOTTOM(), client.bottom);
    EXPECT_EQ(NMDIRIGHT(), client.right);
    EXPECT_GT(NMDIRIGHT(), 0);
}

}  // namespace
}  // namespace kx::ui

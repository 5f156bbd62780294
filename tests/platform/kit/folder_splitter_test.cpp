/*
 * Checks two controls inside a live dialog: a folder that builds one child dialog per page
 * resource and shows only the chosen page, and a splitter bar whose drag moves the edge between
 * the controls on either side. Each test builds its widgets first and queues keys, clicks and
 * checks in a Script. Activate then runs the dialog until the queued Escape. Checks queued with
 * Run execute while the dialog is live, and assertions after Activate see the final state.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/splitter.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"
#include "platform/kit/resources.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Page templates in resource-script form. The first page holds field 201 and the second holds 301
// and 302, so the focused field tells which page is live.
constexpr const char* kPages = R"(
PAGINA1 DIALOG 0, 0, 150, 60
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 201, 5, 5, 60, 12
END
PAGINA2 DIALOG 0, 0, 150, 60
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 301, 5, 5, 60, 12
    EDITTEXT 302, 5, 25, 60, 12
END
)";

TEST(Folder, ShowsOnePageAtATimeChosenByClickArrowsOrHotLetterAndTabsOnlyThroughIt) {
    AddResourceModule("folder_test", kPages, nullptr);
    auto dialog = TDialog::NewInMemory(0, 0, 250, 350, "Carpeta");
    auto folder = std::make_shared<TFolder>();
    folder->New(5, 5, {"&General", "&Datos"}, {"PAGINA1", "PAGINA2"}, dialog.get(), 300, 200);
    std::vector<int> chosen;
    folder->bAction = [&](int n) { chosen.push_back(n); };
    ASSERT_EQ(folder->aDialogs.size(), 2u);
    EXPECT_TRUE(folder->aControls.empty());  // the pages are its pages, not its controls
    EXPECT_TRUE(folder->aDialogs[0]->IsVisible());
    EXPECT_FALSE(folder->aDialogs[1]->IsVisible());
    EXPECT_EQ(folder->aDialogs[1]->GetRect(), folder->PageArea());
    // Pages are numbered from 1. 'd' finds "&Datos" although its marked letter is upper case, and
    // a letter that no prompt marks gives 0.
    EXPECT_EQ(folder->GetHotPos('d'), 2);
    EXPECT_EQ(folder->GetHotPos('x'), 0);
    // Returns a check bound to one id, so it can be queued now and run when the script reaches it.
    auto focused = [&](int id) {
        return [&, id] { EXPECT_EQ(FocusedWindow(), dialog->ControlById(id)) << id; };
    };
    // Tab from 201 reaches the tabs, and a second Tab returns to 201. A click on the second tab
    // selects page 2, and Tab then lands on 301. The key menu with 'g' selects page 1 and focuses
    // 201. Right on the tabs selects page 2 again, which gives {2, 1, 2}.
    ScopedHeadless headless(Script()
                                .Type(201, "")
                                .Key(VK_TAB)
                                .Run([&] { EXPECT_TRUE(folder->HasFocus()); })
                                .Key(VK_TAB)
                                .Run(focused(201))  // the hidden page's fields take no Tab
                                .ClickAt(folder->nId, {60, 5})
                                .Run([&] { EXPECT_TRUE(folder->HasFocus()); })
                                .Key(VK_TAB)
                                .Run(focused(301))
                                .Run([&] { EXPECT_EQ(dialog->SendMsg(WM_SYSCOMMAND, SC_KEYMENU, 'g'), 0); })
                                .Run(focused(201))
                                .Run([&] { folder->SetFocus(); })
                                .Key(VK_RIGHT)
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(chosen, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(folder->nOption, 2);
    RemoveResourceModule("folder_test");
}

TEST(Splitter, DraggingResizesBothSidesWithinTheirLimitsAndRefitsToItsWindow) {
    auto dialog = TDialog::NewInMemory(0, 0, 300, 400, "Partes");
    auto left = std::make_shared<TControl>();
    left->CreateIn(dialog.get(), 0, 0, 100, 200, WS_VISIBLE);
    auto right = std::make_shared<TControl>();
    right->CreateIn(dialog.get(), 0, 106, 200, 200, WS_VISIBLE);
    auto bar = std::make_shared<TSplitter>();
    bar->New(0, 100, true, {left}, {right}, dialog.get(), 6, 200);
    struct Drag {
        int by;
        int leftWidth;
        int rightLeft;
    };
    // The drags run one after another from wherever the last one left the bar. A drag of 30 from
    // 100 gives a left width of 130, and the right side starts at 136, past the 6-pixel bar. Drags
    // of -500 and +1000 stop where a side keeps 10 pixels, for example 306 - 296 = 10 on the
    // right.
    for (Drag d : {Drag{30, 130, 136}, Drag{-500, 10, 16}, Drag{+1000, 290, 296}}) {
        // Each drag starts at x 3, the middle of the 6-pixel bar.
        ScopedHeadless headless(Script().Drag(bar->nId, {3, 50}, {3 + d.by, 50}).Key(VK_ESCAPE));
        dialog->Activate();
        EXPECT_EQ(left->nWidth(), d.leftWidth) << d.by;
        EXPECT_EQ(right->nLeft, d.rightLeft) << d.by;
        EXPECT_EQ(right->nRight, 306) << d.by;  // the far edge stays
        EXPECT_EQ(bar->nLeft, d.leftWidth) << d.by;
    }
    // After the dialog changes size, AdjClient stretches the bar and both sides to the new client
    // area.
    dialog->Move(0, 0, 500, 400);
    bar->AdjClient();
    EXPECT_EQ(bar->nHeight(), dialog->GetCliRect().height());
    EXPECT_EQ(left->nHeight(), dialog->GetCliRect().height());
    EXPECT_EQ(right->nRight, dialog->GetCliRect().right);
}

}  // namespace
}  // namespace kx::kit

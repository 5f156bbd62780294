// The hooks in front of the kit's own handling: the window hook sees what TWindow's HandleEvent gets, the
// dialog hook what a dialog gets, mdHandleEvent passes what it does not handle to the window hook, and the
// link hook runs for Link and for every dialog made.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/event_hooks.h"

namespace kx::kit {
namespace {

struct Hooks {
    std::vector<unsigned> windowSaw;
    std::vector<unsigned> dialogSaw;
    std::vector<TWindow*> linked;
    Hooks() {
        SetWindowHook([this](TWindow& w, unsigned nMsg, WParam wp, LParam lp) {
            windowSaw.push_back(nMsg);
            return w.mHandleEvent(nMsg, wp, lp);
        });
        SetDialogHook([this](TWindow& w, unsigned nMsg, WParam wp, LParam lp) {
            dialogSaw.push_back(nMsg);
            return static_cast<TDialog&>(w).mdHandleEvent(nMsg, wp, lp);
        });
        SetLinkHook([this](TWindow& w) { linked.push_back(&w); });
    }
    ~Hooks() {
        SetWindowHook(nullptr);
        SetDialogHook(nullptr);
        SetLinkHook(nullptr);
    }
};

TEST(EventHooks, DialogMessagesPassTheDialogHookAndWhatItLeavesTheWindowHook) {
    headless::ScopedHeadless headless;
    Hooks hooks;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Ganchos");
    ASSERT_EQ(hooks.linked, std::vector<TWindow*>{dialog.get()});
    EXPECT_EQ(dialog->SendMsg(WM_INITDIALOG), 1);
    dialog->SendMsg(WM_USER + 7);
    EXPECT_EQ(hooks.dialogSaw, (std::vector<unsigned>{WM_INITDIALOG, WM_USER + 7}));
    // Only what the dialog's own handling passes on reaches the window hook.
    EXPECT_EQ(hooks.windowSaw, std::vector<unsigned>{WM_USER + 7});
}

TEST(EventHooks, ControlsAreLinkedWhenMadeAndAnswerThroughTheWindowHook) {
    headless::ScopedHeadless headless;
    Hooks hooks;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Ganchos");
    auto get = std::make_shared<TGet>();
    get->New(10, 10, rt::Value(), dialog.get(), 80, 20);
    EXPECT_EQ(hooks.linked.back(), get.get());
    get->SendMsg(WM_CHAR, 'x');
    EXPECT_EQ(hooks.windowSaw, std::vector<unsigned>{WM_CHAR});
    EXPECT_EQ(get->cBuffer, "x");
    get->Link(false);
    EXPECT_EQ(hooks.linked.back(), get.get());
}

TEST(EventHooks, WithoutHooksTheKitHandlesEverythingItself) {
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Ganchos");
    EXPECT_FALSE(dialog->nMsgScript);
    EXPECT_EQ(dialog->HandleEvent(WM_INITDIALOG, 0, 0), 1);
}

}  // namespace
}  // namespace kx::kit

// The hooks in front of every window and dialog: the test tool's message, the panel's commands by their
// codes, Link's message number and inspector, and the direct-mode flag.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/dialog.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/registered_messages.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "ui/dark_look.h"
#include "ui/registration.h"
#include "ui/window_hooks.h"

namespace kx::ui {
namespace {

using rt::Value;

// Records what the fake runtime functions receive: SCRIPT's arguments, READINFO's arguments split
// by spool kind, and the close count; code is what KXGETMSG answers, and spools tells the spool
// functions whether to return an object.
struct Calls {
    std::vector<std::vector<Value>> script, mail, run;
    int closes = 0;
    std::int64_t code = 0;
    bool spools = true;
};

// The fakes capture nothing and reach the fixture's record only through this pointer, which the
// fixture sets on construction and clears on destruction.
Calls* calls = nullptr;

const rt::Class& spoolClass() {
    static rt::Class cls("TSPOOLFAKE");
    // The static flag lets the data and method be added only on the first call; later calls return
    // the same class.
    static bool made = false;
    if (!made) {
        made = true;
        cls.addData("cKind", Value::string(""));
        // Files a copy of its arguments under mail or run according to the object's cKind, read
        // back through the CKIND message.
        cls.addMethod("READINFO", [](Value& self, rt::Args args) {
            std::vector<Value> got(args.begin(), args.end());
            (rt::send(self, "CKIND").string() == "mail" ? calls->mail : calls->run).push_back(got);
            return Value();
        });
    }
    return cls;
}

class WindowHooks : public ::testing::Test {
  protected:
    WindowHooks() {
        // Set before any fake can run, because each of them dereferences it.
        calls = &seen;
        registerFunctions();
        rt::define("SCRIPT", [](rt::Arguments& a) {
            calls->script.push_back(std::vector<Value>(a.all().begin(), a.all().end()));
            return Value();
        });
        rt::define("KXGETMSG", [](rt::Arguments&) { return Value::integer(calls->code); });
        // Builds one fake per kind: nil while spools is false, otherwise a new spool object whose
        // cKind is set through _CKIND.
        auto spool = [](const char* kind) {
            return [kind](rt::Arguments&) {
                if (!calls->spools) return Value();
                Value object = spoolClass().instantiate();
                rt::send(object, "_CKIND", {Value::string(kind)});
                return object;
            };
        };
        rt::define("OMAILSPOOL", spool("mail"));
        rt::define("OEXECSPOOL", spool("run"));
        rt::define("KXCC_CLOSEAPP", [](rt::Arguments&) {
            ++calls->closes;
            return Value();
        });
        dialog = kit::TDialog::NewInMemory(0, 0, 100, 200, "Ganchos");
        window = std::make_shared<kit::TButton>();
        window->New(10, 10, "Boton", dialog.get(), nullptr, 60, 20);
    }
    // Cleared so that no fake can use a pointer to the destroyed record.
    ~WindowHooks() override { calls = nullptr; }
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    Calls seen;
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<kit::TButton> window;
};

TEST_F(WindowHooks, TheScriptMessageIsAnsweredOneByADialogAndZeroByAWindow) {
    unsigned script = kit::RegisterWindowMessage("WM_SCRIP_TESTPARNER");
    // Dialogs and plain windows alike hold the registered number in nMsgScript.
    ASSERT_EQ(dialog->nMsgScript, script);
    ASSERT_EQ(window->nMsgScript, script);
    // With wParam 10000 each call reaches SCRIPT; the dialog answers 1 and the button 0.
    EXPECT_EQ(dialog->SendMsg(script, 10000, 1), 1);
    EXPECT_EQ(window->SendMsg(script, 10000, 2), 0);
    ASSERT_EQ(seen.script.size(), 2u);
    // SCRIPT receives the window's handle as its third argument and the lParam as its fourth.
    EXPECT_EQ(seen.script[0][2].asInteger(), dialog->hWnd);
    EXPECT_EQ(seen.script[0][3].asInteger(), 1);
    EXPECT_EQ(seen.script[1][2].asInteger(), window->hWnd);
    // Another wParam is an ordinary message for the kit, which has no handler for it.
    EXPECT_FALSE(dialog->SendMsg(script, 9999, 1));
    EXPECT_EQ(seen.script.size(), 2u);
}

TEST_F(WindowHooks, FramesAndTheirChildrenAnswerTheScriptMessageAsTheyAreMade) {
    unsigned script = kit::RegisterWindowMessage("WM_SCRIP_TESTPARNER");
    auto frame = std::make_shared<kit::TMdiFrame>();
    frame->New(0, 0, 400, 600, "Marco");
    auto child = std::make_shared<kit::TMdiChild>();
    child->New(1, 1, 10, 40, "Hija", std::nullopt, nullptr, frame.get());
    // Both answer 0, yet each still reaches SCRIPT with its own handle.
    EXPECT_EQ(frame->SendMsg(script, 10000, 4), 0);
    EXPECT_EQ(child->SendMsg(script, 10000, 4), 0);
    ASSERT_EQ(seen.script.size(), 2u);
    EXPECT_EQ(seen.script[0][2].asInteger(), frame->hWnd);
    EXPECT_EQ(seen.script[1][2].asInteger(), child->hWnd);
}

TEST_F(WindowHooks, ThePanelsCodesReachTheirSpoolsAndAnswerZero) {
    struct Case {
        std::int64_t nCode;
        std::size_t nMail, nRun;
        int nCloses;
    } cases[] = {{1001, 1, 0, 0}, {1002, 0, 0, 0}, {1003, 0, 1, 0}, {1004, 0, 0, 0},
                 {1005, 0, 1, 0}, {1006, 0, 1, 0}, {1012, 0, 0, 1}, {4711, 0, 0, 0}};
    for (const Case& c : cases) {
        for (kit::TWindow* target :
             {static_cast<kit::TWindow*>(dialog.get()), static_cast<kit::TWindow*>(window.get())}) {
            // Assigning keeps the object's address, so the global pointer still reaches it, and
            // the counts start from zero for each message.
            seen = Calls{};
            seen.code = c.nCode;
            // The code is not in the message; KXGETMSG answers it from seen.code, and the 77 goes
            // as lParam.
            EXPECT_EQ(target->SendMsg(kit::WM_COPYDATA, 0, 77), 0) << c.nCode;
            EXPECT_EQ(seen.mail.size(), c.nMail) << c.nCode;
            EXPECT_EQ(seen.run.size(), c.nRun) << c.nCode;
            EXPECT_EQ(seen.closes, c.nCloses) << c.nCode;
        }
    }
    seen = Calls{};
    seen.code = 1005;
    dialog->SendMsg(kit::WM_COPYDATA, 0, 77);
    ASSERT_EQ(seen.run.size(), 1u);
    // The run spool's READINFO gets the code first and the message's lParam second.
    EXPECT_EQ(seen.run[0][0].asInteger(), 1005);
    EXPECT_EQ(seen.run[0][1].asInteger(), 77);
}

TEST_F(WindowHooks, WithoutSpoolsTheirCodesAreIgnored) {
    for (std::int64_t code : {1001, 1003, 1006}) {
        seen = Calls{};
        // With the spool functions answering nil, these codes reach no READINFO and still answer
        // 0.
        seen.spools = false;
        seen.code = code;
        EXPECT_EQ(dialog->SendMsg(kit::WM_COPYDATA, 0, 77), 0);
        EXPECT_TRUE(seen.mail.empty() && seen.run.empty());
    }
}

TEST_F(WindowHooks, CtrlWithTheMiddleButtonOpensTheInspector) {
    // Without Ctrl held the middle button opens nothing.
    window->SendMsg(kit::WM_MBUTTONDOWN, 0, 0);
    EXPECT_TRUE(headless->Recordings().empty());
    headless->HoldKey(kit::VK_CONTROL, true);
    // Queued before the press, so the script closes the inspector once it shows.
    headless->GetScript().Key(kit::VK_ESCAPE);
    // Ctrl is both held in the headless key state and passed as MK_CONTROL in wParam.
    window->SendMsg(kit::WM_MBUTTONDOWN, kit::MK_CONTROL, 0);
    headless->HoldKey(kit::VK_CONTROL, false);
    ASSERT_EQ(headless->Recordings().size(), 1u);
    // The title names the class in capitals, and the window's caption is among the texts shown.
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Inspector: TBUTTON");
    const auto& texts = headless->Recordings()[0].aTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Boton"), texts.end());
}

TEST(LookFlags, DirectModeStoresWhatIsPassedEvenNothing) {
    // Reset before and after, so look flags set here do not reach other tests.
    resetLookState();
    EXPECT_FALSE(LBLACKLOOK());
    EXPECT_TRUE(LDIRECTMODE(Value::logical(true)).asLogical());
    EXPECT_TRUE(LDIRECTMODE().asLogical());
    // A nil argument is stored too and comes back as nil, unlike the call without an argument.
    EXPECT_TRUE(LDIRECTMODE(Value()).isNil());
    resetLookState();
}

}  // namespace
}  // namespace kx::ui

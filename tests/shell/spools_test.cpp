/*
 * Checks the mail and program-run spools, which send request records to the panel window and call
 * a block back with the result. SpoolsTest starts both systems, opens an application window and a
 * fake panel, and ends the systems afterwards. The fake panel records what it is sent and can
 * answer after a delay measured on the manual clock. Calls collects each (id, result) pair a
 * callback block receives, so a test can check how often a request was answered and with what.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "shell/exec_spool.h"
#include "shell/mail_lists.h"
#include "shell/mail_spool.h"
#include "shell/panel_records.h"
#include "shell/request_ids.h"
#include "tests/shell/app_window.h"
#include "tests/shell/fake_panel.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/manual_clock.h"

namespace kx::shell {
namespace {

using rt::Value;

Value texts(std::initializer_list<std::string> items) {
    Value list = Value::newArray();
    for (const std::string& item : items)
        list.array().push(Value::string(item));
    return list;
}

std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    for (const Value& item : list.array().items())
        out.push_back(item.string());
    return out;
}

struct Calls {
    std::vector<std::pair<std::int64_t, std::int64_t>> made;
    // A block that keeps every (id, result) it is called with, and what `bSeen` says at that moment.
    Value block(std::function<void()> bSeen = nullptr) {
        return rt::makeBlock([this, bSeen](rt::Args args) {
            made.push_back({args[0].asInteger(), args[1].asInteger()});
            if (bSeen) bSeen();
            return Value();
        });
    }
};

class SpoolsTest : public kxtest::ShellTest {
  protected:
    SpoolsTest() {
        INITMAILSYSTEM();
        INITEXECSYSTEM();
        mail = OMAILSPOOL();
        run = OEXECSPOOL();
        app = kxtest::AppWindow::Open();
        panel = kxtest::FakePanel::Open();
    }
    ~SpoolsTest() override {
        ENDMAILSYSTEM();
        ENDEXECSYSTEM();
    }
    kxtest::ManualClock clock;
    std::shared_ptr<kxtest::AppWindow> app;
    std::shared_ptr<kxtest::FakePanel> panel;
    Value mail;
    Value run;
};

TEST(MailLists, JoinSplitAndGroupAsTheRecordCarriesThem) {
    // ARRAY2STRING splits items at commas, trims each address, joins them with ';' and pads to the
    // width with blanks. It cuts at the width when the text is longer: width 5 keeps "a@x;b".
    EXPECT_EQ(ARRAY2STRING(texts({"ana@example.com, luis@example.com"}), 40),
              "ana@example.com;luis@example.com        ");
    EXPECT_EQ(ARRAY2STRING(texts({" a@x ", "b@y"}), 5), "a@x;b");
    EXPECT_EQ(ARRAY2STRING(Value::newArray(), 256), "");
    // STRING2ARRAY stops at the first empty or blank item, so any item after it, such as "c", is
    // lost.
    EXPECT_EQ(textsOf(STRING2ARRAY("a;b;;c", ";")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(textsOf(STRING2ARRAY("a; ;c", ";")), (std::vector<std::string>{"a"}));
    // ARRAY2XML uppercases the paths and groups the file names under their folder, with folders in
    // the order first met. Comma-separated items are split and treated like separate ones.
    EXPECT_EQ(ARRAY2XML(texts({"c:\\inf\\a.htm", "D:\\Doc\\b.rtf", "C:\\INF\\c.htm"})),
              "<DIR C:\\INF\\>A.HTM;C.HTM</DIR><DIR D:\\DOC\\>B.RTF</DIR>");
    EXPECT_EQ(ARRAY2XML(texts({"c:\\inf\\a.htm,c:\\inf\\b.htm"})), "<DIR C:\\INF\\>A.HTM;B.HTM</DIR>");
    EXPECT_EQ(ARRAY2XML(Value::newArray()), "");
}

TEST_F(SpoolsTest, AMailWithoutArgumentsWaitsWithItsDefaultsAndSendsNothing) {
    // A bare NEWMSG only queues a request with the default subject, text and dialog flag. Nothing
    // reaches the panel until the request is sent.
    Value id = rt::send(mail, "NEWMSG");
    ASSERT_TRUE(id.isNumber());
    Value request = rt::send(mail, "GETMSGFROMID", {id});
    ASSERT_FALSE(request.isNil());
    EXPECT_EQ(rt::send(request, "CSUBJECT").string(), "Asunto");
    EXPECT_EQ(rt::send(request, "CMSGTEXT").string(), " ");
    EXPECT_TRUE(rt::send(request, "LSHOWDIALOG").asLogical());
    EXPECT_TRUE(panel->received.empty());
    // END empties the spool, so SENDMSG then has nothing to send.
    rt::send(mail, "END");
    EXPECT_FALSE(rt::send(mail, "SENDMSG").asLogical());  // an empty spool
    EXPECT_TRUE(panel->received.empty());
}

TEST_F(SpoolsTest, AReplyWithinTheNoticeCallsBackOnceAndForgetsTheRequest) {
    // The panel answers each record 200 ms after it arrives, with result 5 and the id read from
    // the record's first eight bytes.
    panel->bAnswer = [&](const kxtest::FakePanel::Received& r) {
        panel->ReplyAfter(200, r.hApp, kMailRecord, ReadResult(r.cBytes.substr(0, 8))->nId, 5);
    };
    Calls calls;
    std::uint32_t before = clock.tickCount();
    // With these arguments NEWMSG sends before it returns, since the panel has already received
    // the record by then. The callback is the seventh argument.
    Value id = rt::send(mail, "NEWMSG",
                        {texts({"ana@example.com"}), Value(), Value(), Value::string("Informe"), Value(),
                         Value(), calls.block(), Value::logical(false), Value::logical(true)});
    EXPECT_GE(clock.tickCount() - before, 3000u);  // the notice stays three seconds
    ASSERT_EQ(panel->received.size(), 1u);
    EXPECT_EQ(panel->received[0].nCode, kMailRecord);
    EXPECT_EQ(panel->received[0].hApp, app->hWnd);
    // The callback ran once, with the request's id and the panel's 5, and the answered request is
    // gone from the spool.
    EXPECT_EQ(calls.made, (std::vector<std::pair<std::int64_t, std::int64_t>>{{id.asInteger(), 5}}));
    EXPECT_TRUE(rt::send(mail, "GETMSGFROMID", {id}).isNil());
    // The same answer again finds nothing.
    panel->ReplyAfter(0, app->hWnd, kMailRecord, static_cast<std::uint32_t>(id.asInteger()), 5);
    clock.advance(std::chrono::milliseconds(10));
    kit::SysRefresh();
    EXPECT_EQ(calls.made.size(), 1u);
    // Results that are not numbers are read from their text.
    Value other =
        rt::send(mail, "NEWMSG", {Value(), Value(), Value(), Value(), Value(), Value(), calls.block()});
    // HANDLEEVENT accepts the id and the result as texts, so "9" gives the result 9.
    rt::send(mail, "HANDLEEVENT", {Value::string(std::to_string(other.asInteger())), Value::string("9")});
    EXPECT_EQ(calls.made.back(), (std::pair<std::int64_t, std::int64_t>{other.asInteger(), 9}));
}

TEST_F(SpoolsTest, AListItsFieldCannotHoldIsToldSentNowhereAndDropped) {
    struct Case {
        Value aDest;
        Value aFiles;
    };
    // Each address is 132 characters. Two of them plus a third overflow the 256-byte address
    // field, and two paths of over a thousand characters overflow the field for the file list.
    std::string address = std::string(120, 'a') + "@example.com";
    std::vector<Case> cases = {
        {texts({address, address, "x@example.com"}), Value::newArray()},
        {texts({"ana@example.com"}),
         texts({"C:\\INF\\" + std::string(1020, 'p'), "C:\\DOC\\" + std::string(1020, 'q')})},
    };
    for (const Case& c : cases) {
        // Each list that is too long shows one message box, sends nothing and removes the request,
        // so its id is no longer found.
        std::size_t shown = backend().Recordings().size();
        Value id = rt::send(mail, "NEWMSG", {c.aDest, Value(), Value(), Value(), Value(), c.aFiles});
        EXPECT_FALSE(rt::send(mail, "SENDMSG", {id}).asLogical());
        EXPECT_TRUE(rt::send(mail, "GETMSGFROMID", {id}).isNil());
        ASSERT_EQ(backend().Recordings().size(), shown + 1);
        EXPECT_EQ(backend().Recordings().back().cKind, "message box");
    }
    EXPECT_TRUE(panel->received.empty());
}

TEST_F(SpoolsTest, AWaitingRunKeepsItsDialogUntilItsResultThenCallsBack) {
    // The panel reports progress 100 ms after the record and the result 7 at 2000 ms.
    panel->bAnswer = [&](const kxtest::FakePanel::Received& r) {
        std::uint32_t id = ReadResult(r.cBytes.substr(0, 8))->nId;
        panel->ReplyAfter(100, r.hApp, kRunProgress, id, 0);
        panel->ReplyAfter(2000, r.hApp, kRunRecord, id, 7);
    };
    Calls calls;
    std::vector<bool> dialogOpenAtCallback;
    std::vector<bool> openAfterProgress;
    // Wraps the first answer and adds a one-shot check 500 ms later, between the progress and the
    // result, of whether the wait dialog is open. The action holds a copy of its own timer so the
    // timer lives until it fires and ends itself.
    panel->bAnswer = [&, answer = panel->bAnswer](const kxtest::FakePanel::Received& r) {
        answer(r);
        auto check = kit::TTimer::New(500, nullptr);
        kit::TTimer* self = check.get();
        check->bAction = [&, self, check] {
            self->End();
            openAfterProgress.push_back(WaitDialogOpen());
        };
        check->Activate();
    };
    // NEWEXE32 returns only after the result arrives. The wait dialog stays open through the
    // progress report and closes before the callback runs.
    Value id = rt::send(
        run, "NEWEXE32",
        {Value::string("C:\\TABRIX\\TornaW.exe"), Value(), Value(), Value::logical(true),
         calls.block([&] { dialogOpenAtCallback.push_back(WaitDialogOpen()); }), Value::logical(true)});
    EXPECT_EQ(openAfterProgress, std::vector<bool>{true});  // 1005 changes nothing
    EXPECT_EQ(calls.made, (std::vector<std::pair<std::int64_t, std::int64_t>>{{id.asInteger(), 7}}));
    EXPECT_EQ(dialogOpenAtCallback, std::vector<bool>{false});       // the dialog closed before the callback
    EXPECT_FALSE(rt::send(run, "GETINSTANCEFROMID", {id}).isNil());  // a run stays in its spool
    // DELINSTANCE removes a run by its id. It answers false for an id that matches no run, here a
    // text.
    EXPECT_TRUE(rt::send(run, "DELINSTANCE", {id}).asLogical());
    EXPECT_TRUE(rt::send(run, "GETINSTANCEFROMID", {id}).isNil());
    EXPECT_FALSE(rt::send(run, "DELINSTANCE", {Value::string("x")}).asLogical());
}

TEST_F(SpoolsTest, AWaitingRunOpensNoDialogWithoutAPanelAndClosesItWhenThePanelGoes) {
    Calls calls;
    // The panel goes while the run waits: the dialog closes at the next tick, without a callback.
    panel->bAnswer = [&](const kxtest::FakePanel::Received&) {
        // A one-shot timer drops the fake panel 1.5 s after the record arrives. Its action keeps
        // its own timer alive until it fires.
        auto close = kit::TTimer::New(1500, nullptr);
        kit::TTimer* self = close.get();
        close->bAction = [&, self, close] {
            self->End();
            panel.reset();
        };
        close->Activate();
    };
    std::size_t shown = backend().Recordings().size();
    rt::send(run, "NEWEXE32",
             {Value::string("C:\\P.EXE"), Value(), Value(), Value::logical(true), calls.block(),
              Value::logical(true)});
    // The run added exactly one recording. Once the panel was gone, NEWEXE32 returned with the
    // dialog closed and no callback made.
    EXPECT_EQ(backend().Recordings().size(), shown + 1);
    EXPECT_FALSE(WaitDialogOpen());
    EXPECT_TRUE(calls.made.empty());

    // Without a panel (looked up once, found gone) nothing opens.
    ResetPanelLink();
    rt::send(run, "NEWEXE32",
             {Value::string("C:\\P.EXE"), Value(), Value(), Value::logical(true), calls.block(),
              Value::logical(true)});
    EXPECT_EQ(backend().Recordings().size(), shown + 1);
}

TEST_F(SpoolsTest, TwoRequestsInOneTickGetTwoIds) {
    // Ids come from one sequence shared by both spools. Requests made within the same clock tick
    // therefore still differ and follow on from each other: the third is the second plus one.
    Value first = rt::send(mail, "NEWMSG");
    Value second = rt::send(run, "NEWEXE32");
    Value third = rt::send(mail, "NEWMSG");
    EXPECT_NE(first.asInteger(), second.asInteger());
    EXPECT_EQ(third.asInteger(), second.asInteger() + 1);
    Value found = rt::send(mail, "GETMSGFROMID", {third});
    EXPECT_EQ(rt::send(found, "NID").asInteger(), third.asInteger());
}

}  // namespace
}  // namespace kx::shell

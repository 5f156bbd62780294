// In real windows under Xvfb, driven by the desktop's own mouse and keyboard: the menu bar built from a menu
// table (a submenu opened by a click runs its item, an accelerator runs it again, an option the user may not
// use is grey, "Cascada" arranges the children), and the rights editor of a catalogue whose buttons grant
// every report and save. Screenshots are kept in artifacts/.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "menus/listing_rights_editor.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/timer.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "tests/host/recording_hooks.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/wx_serve.h"
#include "tests/support/xvfb.h"

namespace kx::menus {
namespace {

using rt::Value;

// Called once for each screenshot; create_directories does nothing when the folder already exists.
std::filesystem::path artifactFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// MenuTest on a real display. It requires an Xvfb session, clears KX_HEADLESS and installs the wx
// display backend. It also registers MNU_MARCA, which counts in marked how often a menu action
// runs.
class RealMenus : public kxtest::MenuTest {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        // The tests need the wx backend itself for CaptureClient, so setup fails under any other
        // backend.
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        rt::registerFunction("MNU_MARCA", [this](rt::Args) { return ++marked, Value(); });
    }
    void TearDown() override {
        rt::registerFunction("MNU_MARCA", nullptr);
        kit::SetBackend(nullptr);
    }
    // Runs the window with a timer that takes one step each time it fires, inside the menus' loops too.
    void runSteps(kit::TWindow* owner, std::vector<std::function<void()>> steps,
                  const std::function<void()>& activate) {
        // next and busy live on this frame and the timer's lambda captures them by reference, so
        // the timer is ended before runSteps returns.
        std::size_t next = 0;
        bool busy = false;  // a step that waits serves the loop: the timer takes no step meanwhile
        auto timer = kit::TTimer::New(
            400,
            [&] {
                // A step that serves the loop itself, through settle or rest, lets the timer fire
                // again inside it; busy turns that nested firing into a no-op, so steps never
                // overlap or run out of order.
                if (busy || next >= steps.size()) return;
                busy = true;
                steps[next++]();
                busy = false;
            },
            owner);
        timer->Activate();
        activate();
        timer->End();
        // If the window closes early, for example after three of five steps, next falls short and
        // the test fails here.
        EXPECT_EQ(next, steps.size());
    }
    void clickAt(kit::Point at) {
        input.MouseMove(at.x, at.y);
        // The pause lets the display see the pointer over the target before the button goes down.
        rest();
        input.MouseClick();
    }
    // Serves the loop until `done` holds (at most five seconds): on a busy machine the display hands the
    // simulated input over late.
    static void settle(const std::function<bool()>& done) {
        kxtest::serveUntil(done, std::chrono::seconds(5));
    }
    static void rest() { kxtest::serveFor(std::chrono::milliseconds(60)); }

    kxtest::XvfbSession xvfb;  // first made, last gone
    kxtest::RecordingHooks hooks;
    kit::wx::WxBackend* backend = nullptr;
    wxUIActionSimulator input;
    int marked = 0;
};

TEST_F(RealMenus, TheTablesMenuBarRunsItsItemsByMouseAndAccelerator) {
    // User 07 gets ACCESOS1 "22022", under which the final check expects the second item, Cerrado,
    // to come out disabled.
    makeUsers({{"07", "22022"}});
    // Both items call MNU_MARCA, and Marcar also has a Ctrl accelerator on 'M', so the same action
    // can be counted once by mouse and once by key.
    makeMenu("MenuWin", {{.nType = 0, .cItem = "&Ficheros"},
                         {.nType = 1,
                          .cItem = "&Marcar",
                          .cName = "Marcar",
                          .cAction = "MNU_MARCA()",
                          .nAcc1 = 9,  // a virtual key with Ctrl
                          .nAcc2 = 'M'},
                         {.nType = 1, .cItem = "&Cerrado", .cName = "Cerrado", .cAction = "MNU_MARCA()"},
                         {.nType = 3},
                         {.nType = 4}});
    // lWindowMenu adds the window entry, which the test later opens as the second bar entry.
    auto menu = OMENUINIT({.lWindowMenu = true});
    auto frame = std::make_shared<kit::TMdiFrame>();
    frame->New(30, 30, 450, 650, "kxdemo", menu);
    hooks.mainWindow = frame.get();
    std::vector<std::shared_ptr<kit::TMdiChild>> children;
    // Both children start at (10, 10), so any later difference in their positions can only come
    // from Cascada.
    for (const char* title : {"Uno", "Dos"}) {
        auto child = std::make_shared<kit::TMdiChild>();
        child->New(10, 10, 150, 250, title, std::nullopt, nullptr, frame.get());
        child->Activate();
        children.push_back(child);
    }
    auto barEntry = [&](int n) {
        // The entry rectangle is laid out for the frame's client width, and the bar height is
        // subtracted from its top before the client-to-screen conversion; the +10 and +5 aim just
        // inside the entry.
        kit::Rect entry = kit::BarItemRects(*frame->oMenu, frame->GetCliRect().width())[std::size_t(n)];
        return kit::ClientToScreen(*frame, {entry.left + 10, entry.top + 5 - frame->oMenu->BarHeight()});
    };
    auto popupItem = [](int nItem) {
        // Uses the newest popup of the active tracker, the one just opened, and aims 10 pixels in
        // from its left at the item's vertical middle.
        kit::Rect item = kit::MenuTracker::Active()->Popups().back()->ItemOnScreen(nItem);
        return kit::Point{item.left + 10, item.top + item.height() / 2};
    };
    std::vector<bool> enabled;
    runSteps(frame.get(),
             {
                 [&] { clickAt(barEntry(0)); },
                 [&] {
                     // The popup exists only once the display has delivered the click, so the step
                     // waits for an active tracker before reading any items.
                     settle([] { return kit::MenuTracker::Active() != nullptr; });
                     ASSERT_NE(kit::MenuTracker::Active(), nullptr);
                     // Each item's lActive is read from the first popup while it is still open and
                     // kept for the check after the loop.
                     kit::TMenuPopup& popup = *kit::MenuTracker::Active()->Popups().front();
                     for (const auto& item : popup.oPopupMenu->aItems)
                         enabled.push_back(item->lActive);
                     // The screenshot is saved only when the capture succeeds; a failed capture
                     // does not fail the test.
                     if (auto shown = backend->CaptureClient(*frame))
                         shown->SavePng(artifactFolder() / "menus_bar.png");
                     clickAt(popupItem(0));
                 },
                 [&] {
                     settle([&] { return marked == 1; });
                     EXPECT_EQ(marked, 1);
                     // Ctrl held as a person holds it, until the key has been taken.
                     input.KeyDown(WXK_CONTROL);
                     rest();
                     input.Char('m');
                 },
                 [&] {
                     // Ctrl is released only once the second count is seen, so the key counts as
                     // held until the accelerator has run.
                     settle([&] { return marked == 2; });
                     input.KeyUp(WXK_CONTROL);
                     EXPECT_EQ(marked, 2);
                     clickAt(barEntry(1));  // "&Ventana"
                 },
                 [&] {
                     settle([] { return kit::MenuTracker::Active() != nullptr; });
                     ASSERT_NE(kit::MenuTracker::Active(), nullptr);
                     clickAt(popupItem(2));  // "&3. Cascada"
                 },
                 [&] {
                     // Waits until Cascada has moved the children apart, then ends the frame,
                     // which lets the frame's loop and runSteps return.
                     settle([&] { return children[0]->GetRect().left != children[1]->GetRect().left; });
                     frame->End();
                 },
             },
             [&] { frame->Activate(); });
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));  // "Cerrado" is at "0" for the user
    ASSERT_EQ(children.size(), 2u);
    const kit::Rect first = children[0]->GetRect(), second = children[1]->GetRect();
    EXPECT_NE(first.left, second.left);
    EXPECT_NE(first.top, second.top);
    EXPECT_EQ(second.left - first.left, second.top - first.top) << "cascaded children step down and right";
}

TEST_F(RealMenus, TheCatalogueRightsEditorGrantsEveryReportAndSaves) {
    // User 07 is record 1 and "AB" is record 2, with no access strings; the editor is opened on
    // record 2.
    makeUsers({{"07", "22"}, {"AB"}});
    makeMenu("MenuWin", {{.nType = 0, .cItem = "&Ficheros"},
                         {.nType = 1, .cItem = "&Usuarios", .cName = "Usuarios"},
                         {.nType = 3},
                         {.nType = 4}});
    OMENUINIT();
    auto field = [](const char* name, int length) {
        return Value::arrayOf(
            {Value::string(name), Value::string("C"), Value::integer(length), Value::integer(0)});
    };
    const std::string catalogue = startFile("Listados.dbf");
    // Three reports, L1 to L3, share the group "Ventas", and only L2 starts with user 07 in
    // ACCESOS, which is field 6.
    ASSERT_TRUE(db::createTable(
        catalogue, Value::arrayOf({field("CODIGO", 6), field("NIVEL1", 10), field("NIVEL2", 10),
                                   field("TITULO", 20), field("VISIBLE", 10), field("ACCESOS", 10)})));
    ASSERT_TRUE(db::useArea(true, catalogue, "MAKER", false, false));
    for (const char* code : {"L1", "L2", "L3"}) {
        db::appendBlank();
        db::fieldPut(1, Value::string(code));
        db::fieldPut(2, Value::string("Ventas"));
        db::fieldPut(4, Value::string(std::string("Listado ") + code));
        db::fieldPut(6, Value::string(std::string(code) == "L2" ? "07" : ""));
    }
    db::createTag("ARBOL", "NIVEL1");
    db::createTag("UCODIGO", "UPPER(CODIGO)");
    db::createTag("CODIGO", "CODIGO");
    db::workspace().closeCurrent();
    // Usuarios is opened as USERS and put on record 2, so "AB" is the user whose rights the editor
    // changes.
    ASSERT_TRUE(db::useArea(true, startFile("Usuarios.dbf"), "USERS", true, false));
    db::goTo(*db::workspace().area("USERS"), 2);

    auto frame = std::make_shared<kit::TMdiFrame>();
    frame->New(30, 30, 450, 650, "kxdemo");
    hooks.mainWindow = frame.get();
    auto buttonOnScreen = [](kit::TDialog& dialog, int nId) {
        for (const auto& control : dialog.aControls)
            if (control->nId == nId) {
                const kit::Rect r = control->RectInTopLevel();
                return kit::ClientToScreen(dialog, {r.left + r.width() / 2, r.top + r.height() / 2});
            }
        ADD_FAILURE() << "no control " << nId;
        return kit::Point{};
    };
    // Answers null while no editor is open, so settle can wait both for the editor to appear and
    // for it to go.
    auto editor = [] { return OpenRightsEditor() ? OpenRightsEditor()->oDlg.get() : nullptr; };
    std::size_t rows = 0;
    // The steps' timer has no owner: it fires while the editor's modal loop runs.
    runSteps(nullptr,
             {
                 [&] {
                     settle([&] { return editor() != nullptr; });
                     ASSERT_NE(editor(), nullptr);
                     // The list length is taken as first shown, before any grant.
                     rows = OpenRightsEditor()->oList->nLen;
                     // The next step waits until every right's cAccess is "2", the state expected
                     // after clicking control 400.
                     clickAt(buttonOnScreen(*editor(), 400));
                 },
                 [&] {
                     ASSERT_NE(editor(), nullptr);
                     settle([] {
                         for (const ReportRight& right : OpenRightsEditor()->aRights)
                             if (right.cAccess != "2") return false;
                         return true;
                     });
                     if (auto shown = backend->CaptureClient(*editor()))
                         shown->SavePng(artifactFolder() / "menus_rights_editor.png");
                     // Control 510 comes next; the last step then waits for the editor to go
                     // before ending the frame.
                     clickAt(buttonOnScreen(*editor(), 510));
                 },
                 [&] {
                     settle([&] { return editor() == nullptr; });
                     frame->End();
                 },
             },
             [&] {
                 // Opens the editor from a timer once the frame's loop is running. The timer
                 // deactivates itself first, so it fires once even though USRLISTADOS blocks
                 // inside the editor's modal loop.
                 std::shared_ptr<kit::TTimer> opener;
                 opener = kit::TTimer::New(200, [&] {
                     opener->DeActivate();
                     USRLISTADOS(nullptr, "USERS");
                 });
                 opener->Activate();
                 frame->Activate();
             });
    EXPECT_EQ(rows, 4u);  // the group and its three reports
    // The catalogue is reopened under a new alias so that ACCESOS is read as the editor saved it.
    db::useArea(true, catalogue, "PEEK", true, true);
    std::vector<std::string> accesos;
    db::WorkArea& peek = *db::workspace().area("PEEK");
    for (db::goTop(peek); !peek.eof(); db::skip(peek))
        accesos.emplace_back(rt::rtrim(db::fieldGet(peek, 6).text()));
    // AB's code is appended to each report's ACCESOS: "" becomes "AB" for L1 and L3, and "07"
    // becomes "07AB" for L2.
    EXPECT_EQ(accesos, (std::vector<std::string>{"AB", "07AB", "AB"}));
}

}  // namespace
}  // namespace kx::menus

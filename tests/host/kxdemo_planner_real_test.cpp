// The yearly planner in kxdemo's real main window under Xvfb: opened from the menu table's item, a planning
// added with the desktop's own mouse and keyboard (the bar's "Añadir", its title and year), the grid's
// weekdays and Saturdays checked on the screen's pixels, and the row on disk after it is accepted. The
// screenshot is kept in artifacts/.

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "agenda/planner_painting.h"
#include "agenda/planner_window.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/program_functions.h"
#include "host/kxdemo/session.h"
#include "menus/menu_objects.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/timer.h"
#include "platform/os/windows_path.h"
#include "platform/rt/clock.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/support/xvfb.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace kx::agenda {
namespace {

using rt::Value;

// The expected colour of the cell that the final checks tie to Monday 2 January 2012. It is
// compared with a pixel read from the screen.
constexpr kit::Colour kWeekday = 8421504;    // concept C
// The expected colour of the cell that the final checks tie to Saturday 7 January 2012.
constexpr kit::Colour kSaturday = 16711680;  // concept D

// Searches depth first through the items and each item's submenu, and returns the first item whose
// prompt matches exactly, accelerator ampersand included. It returns null for a null menu or when
// nothing matches.
std::shared_ptr<kit::TMenuItem> plannerItem(const std::shared_ptr<kit::TMenu>& menu) {
    if (!menu) return nullptr;
    for (const auto& item : menu->aItems) {
        if (item->cPrompt == "&Planificador anual") return item;
        if (auto found = plannerItem(item->oSubMenu)) return found;
    }
    return nullptr;
}

// Null while no planning dialog is open. The field lookups and the closing branch of the timer
// rely on that to tell whether the dialog is showing.
kit::TDialog* planning() {
    return planningDialog().oDlg;
}

// Returns the control only when a dialog is open and the control with that id is a get. This lets
// the steps' ready checks poll safely before the dialog exists.
kit::TGet* field(int nId) {
    return planning() ? dynamic_cast<kit::TGet*>(planning()->ControlById(nId)) : nullptr;
}

TEST(KxdemoPlannerReal, APlanningAddedWithRealInputShowsItsYearAndIsOnDisk) {
    kxtest::PrivateIpcFolder ipc;
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    unsetenv("KX_HEADLESS");
    const std::filesystem::path root = ipc.around() / "inst";
    ASSERT_EQ(
        kxtest::RunCommand(KX_MKINSTALL_PATH, {"--companies", "1", "--rows", "3", root.string()}).exitCode,
        0);
    ASSERT_TRUE(kit::wx::InstallDisplayBackend());
    auto* backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
    ASSERT_NE(backend, nullptr);
    rt::setClock(nullptr);
    kxdemo::RegisterProgramFunctions();
    kxdemo::StartLibrary(os::windowsPathFromLinux(root));
    rt::callFunction("KXW_CREAUSUARIOS", {Value::logical(true)});
    rt::callFunction("CCODUSER", {Value::string("00")});
    kxdemo::MakeMainWindow();
    const Value menu = rt::callFunction("OMENUINIT", {Value::logical(true), Value::logical(true)});
    kxdemo::ShowMenu(menu);
    const std::shared_ptr<kit::TMenuItem> item = plannerItem(menus::MenuOf(menu));
    ASSERT_NE(item, nullptr) << "the menu table's row";

    wxUIActionSimulator input;
    // Gets are clicked three pixels inside their left edge, and other controls at their centre.
    // For a rect spanning 10 to 110, a get is clicked at x 13 and a button at x 60, both in
    // top-level coordinates, before the backend turns them into screen coordinates.
    const auto click = [&](kit::TWindow* control) {
        const kit::Rect r = control->RectInTopLevel();
        const int x = dynamic_cast<kit::TGet*>(control) ? r.left + 3 : (r.left + r.right) / 2;
        const kit::Point at = backend->ClientToScreen(*control->TopLevel(), {x, (r.top + r.bottom) / 2});
        input.MouseMove(at.x, at.y);
        input.MouseClick();
    };
    // Builds a ready check that looks the field up again on every poll, because the dialog may not
    // exist when the step list is built.
    const auto focused = [](int nId) { return [nId] { return field(nId) && field(nId)->HasFocus(); }; };
    // The match is a prefix, so anything the get shows after the typed characters does not stop
    // the step.
    const auto holds = [](int nId, const char* cText) {
        return [nId, cText] { return field(nId) && field(nId)->cText().starts_with(cText); };
    };
    // Each step is one input of the person, given once the program shows what it waits for.
    struct Step {
        // Named in the failure message when the run stops before this step.
        const char* what;
        // Polled on each timer tick until it returns true.
        std::function<bool()> ready;
        // Run once, on the tick where ready first holds.
        std::function<void()> act;
    };
    std::shared_ptr<kit::Image> picture;
    kit::Colour monday = 0, saturday = 0;
    // Each step waits for the effect of the one before it, so the order here is the order of the
    // person's input.
    const std::vector<Step> steps = {
        {"the planner from the menu", [] { return true; }, [&] { item->bAction(); }},
        {"Añadir on the bar", [] { return plannerSession().oWnd.lock() != nullptr; },
         [&] { click(plannerSession().oWnd.lock()->oBar->aControls.at(0).get()); }},
        {"into the title", [] { return field(103) != nullptr; }, [&] { click(field(103)); }},
        {"the title", focused(103), [&] { input.Text("Vacaciones"); }},
        {"into the year", holds(103, "Vacaciones"), [&] { click(field(102)); }},
        {"the year", focused(102), [&] { input.Text("2012"); }},
        {"out of the year", holds(102, "2012"), [&] { click(field(103)); }},
        {"the grid seen, then accepted", [] { return !planningDialog().oPlanning.aMonths[0].empty(); },
         [&] {
             // The capture and the pixel reads come before the accept click, while the grid is
             // still drawn.
             kit::TDialog& dialog = *planning();
             picture = backend->CaptureClient(dialog);
             const GridGeometry& grid = planningDialog().oGrid;
             // The pixels are read one pixel inside the top-left corner of each cell's fill, away
             // from its border.
             const kit::Rect second = grid.CellFill({2, 1}, true), seventh = grid.CellFill({7, 1}, true);
             monday = picture->PixelAt(second.left + 1, second.top + 1);
             saturday = picture->PixelAt(seventh.left + 1, seventh.top + 1);
             // Accepts the dialog. The closing branch of the timer then waits for planning() to
             // become null.
             click(dialog.ControlById(550));
         }},
    };
    // The windows close once the steps are done and the dialog has gone, or when time is up.
    std::size_t done = 0;
    // One limit shared by the step runner and the closing branch. A step that never becomes ready
    // ends the run here instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    const auto inTime = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    std::shared_ptr<kit::TTimer> person;
    // The timer is stopped first, so no tick runs while the windows close. The dialog, the planner
    // window and the main window are then ended, innermost first.
    const auto closeAll = [&] {
        person->DeActivate();
        if (planning()) planning()->End();
        if (auto window = plannerSession().oWnd.lock()) window->End();
        kxdemo::MainWindow()->End();
    };
    kxdemo::RunMainWindow(
        [&] {
            // Every 150 ms, at most one step acts. Once all steps are done, the timer only waits
            // for the dialog to close or for time to run out.
            person = kit::TTimer::New(150, [&] {
                if (done < steps.size() && inTime()) {
                    // done moves on before act runs. A tick that arrives while the action is still
                    // running therefore goes to the next step instead of repeating this one.
                    if (steps[done].ready()) steps[done++].act();
                } else if (!planning() || !inTime()) {
                    closeAll();
                }
            });
            person->Activate();
        },
        [] { return true; });
    kxdemo::ForgetMainWindow();
    kit::SetBackend(nullptr);

    // Names the first step whose ready check never held.
    EXPECT_EQ(done, steps.size()) << "stopped before: " << (done < steps.size() ? steps[done].what : "");
    ASSERT_NE(picture, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture->SavePng(folder / "kxdemo_planner.png"));
    // 1 January 2012 is a Sunday, which puts Monday the 2nd in column 2 and Saturday the 7th in
    // column 7 of the first row read above.
    EXPECT_EQ(monday, kWeekday);     // 2 January 2012
    EXPECT_EQ(saturday, kSaturday);  // 7 January 2012
    // Closed first so the planning table is opened afresh from the installation's emp folder.
    db::workspace().closeAll();
    ASSERT_TRUE(
        db::useArea(true, os::windowsPathFromLinux(root / "emp" / "PlannWin.dbf"), "READER", true, false));
    ASSERT_TRUE(db::goTop(*db::workspace().currentArea()));
    // The title is right-trimmed because the character field is padded to its width. The year is
    // compared as stored, so it must be exactly "2012".
    EXPECT_EQ(rt::rtrim(db::fieldGet(db::fieldPos("CTITULO")).text()), "Vacaciones");
    EXPECT_EQ(db::fieldGet(db::fieldPos("CANIO")).text(), "2012");
    db::workspace().closeAll();
}

}  // namespace
}  // namespace kx::agenda

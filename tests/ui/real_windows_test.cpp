// The library's windows in real windows under Xvfb, driven by the desktop's own mouse and keyboard: the work
// date changed through the calendar, titled fields left by Tab, the tab strip by mouse and Alt with a hot
// letter, the tree by mouse and arrows, a grid's cell edited by keys and by the mouse, the dark and light
// looks, picture buttons drawn from the strips, the combo's tooltip, and the counting browse's keys and menu.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <filesystem>
#include <functional>

#include "foundation/registration.h"
#include "foundation/settings.h"
#include "foundation/work_date.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/timer.h"
#include "platform/kit/user32_windows.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/dates.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/support/fake_host.h"
#include "tests/support/picture_compare.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/xvfb.h"
#include "ui/combo_box_ex.h"
#include "ui/combo_functions.h"
#include "ui/get_title.h"
#include "ui/hot_keys.h"
#include "ui/kx_browse.h"
#include "ui/look_switch.h"
#include "ui/popup_menu.h"
#include "ui/registration.h"
#include "ui/tabs.h"
#include "ui/tree_view.h"
#include "ui/wbrowse_ex.h"

namespace kx::ui {
namespace {

using rt::Value;
using Step = std::function<bool()>;  // false: not yet, try again at the next tick

// Builds the artifacts folder under the working directory on every call; create_directories does
// nothing when the folder is already there, so repeated saves share one folder.
std::filesystem::path artifactFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// Drops trailing blanks only, since fixed-width variables are padded on the right: "Lugo" in 20
// spaces gives "Lugo". An all-blank text makes find_last_not_of return npos, npos + 1 wraps to 0,
// and the result is "", which is how an empty field reads.
std::string trimmed(const Value& v) {
    std::string text = v.string();
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A point on the item's label in the tree.
kit::Point itemPoint(kit::TTreeView& oTree, kit::HTreeItem hItem) {
    // The item handle goes in before the message and the rectangle comes back in the same
    // structure.
    kit::TvItemRect item;
    item.hItem = hItem;
    // The 1 in the wParam asks, as in Win32, for the label's rectangle rather than the whole row.
    // The point is 5 pixels in from its left edge and at its middle height: a label from top 20 to
    // bottom 36 gives y 28.
    oTree.SendMsg(kit::TVM_GETITEMRECT, 1, reinterpret_cast<kit::LParam>(&item));
    return {item.rect.left + 5, (item.rect.top + item.rect.bottom) / 2};
}

// Returns the first visible top-level window whose text matches exactly. Steps use it both ways: a
// null result means "not open yet" before a window appears, and "closed now" after it is
// dismissed. Hidden windows with the same title are passed over.
kit::TWindow* windowTitled(const std::string& cTitle) {
    for (kit::TWindow* w : kit::TopLevelWindows())
        if (w->GetText() == cTitle && w->IsVisible()) return w;
    return nullptr;
}

// Each test builds a dialog, then drives it with real pointer and key events from
// wxUIActionSimulator while a timer runs the test's steps inside the dialog's own loop.
class RealUi : public testing::Test {
  protected:
    // One Xvfb session is shared by the whole suite and removed once at its end.
    static void SetUpTestSuite() { xvfb_ = new kxtest::XvfbSession; }
    static void TearDownTestSuite() { delete xvfb_; }
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(*xvfb_);
        unsetenv("KX_HEADLESS");
        // The sets and the function registries are reset and filled again before every test, so
        // each test starts from the same registrations whatever the previous one did.
        rt::resetSets();
        foundation::registerFunctions();
        registerFunctions();
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        // The helpers need the wx backend itself for client-to-screen conversion and screen
        // capture, so a different backend fails the setup here.
        backend_ = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend_, nullptr);
    }
    // Clearing the backend means the next test's SetUp installs a fresh one.
    void TearDown() override { kit::SetBackend(nullptr); }

    // Runs the dialog with a timer that takes a step each time it fires, inside the loops of the dialogs and
    // menus it opens too; a step that answers false is tried again.
    void runSteps(kit::TDialog& dialog, std::vector<Step> steps) {
        // The dialog form activates the dialog itself as the blocking call.
        runSteps(
            dialog, [&] { dialog.Activate(); }, std::move(steps));
    }
    // The timer lambda captures next, tries and steps by reference. activate() blocks in the
    // window's loop until a step ends the window, and the timer keeps firing inside any nested
    // dialog or menu loop it opens.
    void runSteps(kit::TWindow& owner, const std::function<void()>& activate, std::vector<Step> steps) {
        std::size_t next = 0;
        int tries = 0;
        auto timer = kit::TTimer::New(
            200,
            [&] {
                // After the last step the ticks do nothing until the ending step lets activate()
                // return.
                if (next >= steps.size()) return;
                if (steps[next]()) {
                    ++next;
                    tries = 0;
                } else if (++tries > 25) {
                    ADD_FAILURE() << "step " << next << " never happened";
                    // Skipping the remaining steps and cancelling every open dialog, and the owner
                    // too when it is an MDI frame, lets the blocked activate() return instead of
                    // waiting for ever.
                    next = steps.size();
                    for (kit::TWindow* w : kit::TopLevelWindows())
                        if (auto* open = dynamic_cast<kit::TDialog*>(w)) open->End(kit::IDCANCEL);
                    if (auto* frame = dynamic_cast<kit::TMdiFrame*>(&owner)) frame->End();
                }
            },
            &owner);
        // The timer must run before activate(), because activate() does not return until the
        // window ends.
        timer->Activate();
        activate();
        // Ended before returning, because the timer's lambda refers to locals of this call that
        // are destroyed afterwards.
        timer->End();
        EXPECT_EQ(next, steps.size());
    }
    void moveTo(kit::TWindow& top, kit::Point at) {
        // The point is in the top-level window's client coordinates; the simulator needs screen
        // coordinates.
        kit::Point screen = backend_->ClientToScreen(top, at);
        input.MouseMove(screen.x, screen.y);
    }
    // A click at a point of a control, or at its centre.
    void click(kit::TWindow& control, std::optional<kit::Point> at = std::nullopt, bool lDouble = false) {
        // RectInTopLevel places the control within its top-level window, and an explicit point is
        // counted from the control's top-left corner. Without one, a control at left 20, top 20,
        // 80 wide and 24 high is clicked at (60, 32).
        kit::Rect r = control.RectInTopLevel();
        kit::Point p = at ? kit::Point{r.left + at->x, r.top + at->y}
                          : kit::Point{r.left + r.width() / 2, r.top + r.height() / 2};
        moveTo(*control.TopLevel(), p);
        lDouble ? input.MouseDblClick() : input.MouseClick();
    }
    // Opens the entry of the window's menu bar at that place.
    void clickBarEntry(kit::TWindow& top, std::size_t nEntry) {
        // The bar's rectangles start at the bar's own top and the bar lies above the client area,
        // so a bar y of 5 becomes 5 - BarHeight, a negative client y. The x offset of 6 keeps the
        // pointer inside the entry's text.
        kit::Rect entry = kit::BarItemRects(*top.oMenu, top.GetCliRect().width())[nEntry];
        moveTo(top, {entry.left + 6, entry.top + 5 - top.oMenu->BarHeight()});
        input.MouseClick();
    }
    void clickPopupItem(int nItem) {
        // Uses the newest popup of the active tracker. ItemOnScreen already gives screen
        // coordinates, so no conversion is needed. Steps call this only after seeing
        // MenuTracker::Active().
        kit::Rect item = kit::MenuTracker::Active()->Popups().back()->ItemOnScreen(nItem);
        input.MouseMove(item.left + 10, item.top + item.height() / 2);
        input.MouseClick();
    }
    static std::shared_ptr<kit::TDialog> mainDialog(const std::string& cTitle, int nHeight = 260,
                                                    int nWidth = 420) {
        // The height is added to the third argument and the width to the fourth. With the defaults
        // of 260 and 420 the dialog spans 40 to 300 and 40 to 460.
        return kit::TDialog::NewInMemory(40, 40, 40 + nHeight, 40 + nWidth, cTitle);
    }

    // The colour the screen shows at a point of a window's client coordinates.
    kit::Colour screenPixel(kit::TWindow& top, kit::Point at) {
        kit::Point screen = backend_->ClientToScreen(top, at);
        // fromSize takes the row before the column here, so screen.y comes first. A one-pixel
        // capture is read at its only pixel (0, 0).
        return backend_->CaptureScreen(kit::Rect::fromSize(screen.y, screen.x, 1, 1))->PixelAt(0, 0);
    }

    static kxtest::XvfbSession* xvfb_;
    kit::wx::WxBackend* backend_ = nullptr;
    // Sends real X events, so the kit receives them as it would from a user.
    wxUIActionSimulator input;
};

kxtest::XvfbSession* RealUi::xvfb_ = nullptr;

TEST_F(RealUi, WorkDateThroughTheCalendar) {
    // 15 March 2011 is the starting point for the calendar arithmetic traced below.
    foundation::DSETDATE(rt::dayNumber(2011, 3, 15));
    auto main = mainDialog("Principal");
    auto open = std::make_shared<kit::TButton>();
    open->New(
        20, 20, "&Fecha", main.get(), [&] { foundation::DGETDATE(main.get()); }, 80, 24);
    kit::TWindow* workDate = nullptr;
    kit::TWindow* calendar = nullptr;
    // Looked up on demand, because workDate is only found once a step sees the dialog open.
    auto field = [&] { return dynamic_cast<kit::TGet*>(workDate->ControlById(101)); };
    runSteps(*main, {
                        [&] { return click(*open), true; },
                        [&] {
                            if (!(workDate = windowTitled(" Cambio fecha de trabajo"))) return false;
                            click(*workDate->ControlById(102));  // "lupaDate"
                            return true;
                        },
                        [&] {
                            if (!(calendar = windowTitled("Seleccione fecha"))) return false;
                            // Alt+S opens the calendar's "&Sig." menu.
                            input.Char('s', wxMOD_ALT);
                            return true;
                        },
                        [&] {
                            // The letter must wait until the menu's tracker is running, or it
                            // would go to the calendar instead.
                            if (!kit::MenuTracker::Active()) return false;
                            // One month on: 15 April 2011.
                            input.Char('m');  // "&Sig." > "&Mes"
                            return true;
                        },
                        [&] {
                            // Waits for the first menu to close before opening the bar's next
                            // entry.
                            if (kit::MenuTracker::Active()) return false;
                            clickBarEntry(*calendar, 3);  // "+/-"
                            return true;
                        },
                        [&] {
                            if (!kit::MenuTracker::Active()) return false;
                            clickPopupItem(0);  // "&Sumar días"
                            return true;
                        },
                        [&] {
                            kit::TWindow* days = windowTitled(rt::toCp1252("Días"));
                            if (!days) return false;
                            click(*days->ControlById(101));
                            // Selects the current text so the typed "40" replaces it. 15 April
                            // plus 40 days is 25 May, because April has 30 days: 15 days reach 30
                            // April and 25 more reach 25 May.
                            input.Char('a', wxMOD_CONTROL);
                            input.Text("40");
                            input.Char(WXK_RETURN);
                            return true;
                        },
                        [&] {
                            // The days window closing means the number was accepted.
                            if (windowTitled(rt::toCp1252("Días"))) return false;
                            clickBarEntry(*calendar, 4);  // "&Aceptar"
                            return true;
                        },
                        [&] {
                            if (windowTitled("Seleccione fecha")) return false;
                            // The calendar's choice appears in the field, but the work date itself
                            // is not set until the dialog's Aceptar.
                            EXPECT_EQ(field()->cBuffer, "25-05-2011");
                            click(*workDate->ControlById(103));  // "&Aceptar"
                            return true;
                        },
                        [&] {
                            if (windowTitled(" Cambio fecha de trabajo")) return false;
                            // DSETDATE with no argument reads the current work date back.
                            EXPECT_EQ(foundation::DSETDATE(), rt::dayNumber(2011, 5, 25));
                            click(*open);
                            return true;
                        },
                        [&] {
                            if (!(workDate = windowTitled(" Cambio fecha de trabajo"))) return false;
                            click(*field());
                            // Overwrites the start of the field with "01", then Escape leaves
                            // without accepting.
                            input.Char(WXK_HOME);
                            input.Text("01");
                            input.Char(WXK_ESCAPE);
                            return true;
                        },
                        [&] {
                            if (windowTitled(" Cambio fecha de trabajo")) return false;
                            main->End();
                            return true;
                        },
                    });
    // Escape kept the date from the accepted change, not the typed "01".
    EXPECT_EQ(foundation::DSETDATE(), rt::dayNumber(2011, 5, 25));
    // Restored so later tests do not start from the changed work date.
    foundation::resetWorkDate();
}

TEST_F(RealUi, TitledFieldsByTab) {
    auto main = mainDialog("Ficha");
    // Twenty blanks give each field its width and hold no text, so the title can be shown in it.
    Value name = Value::string(std::string(20, ' '));
    Value town = Value::string(std::string(20, ' '));
    auto oName = std::make_shared<TGetTitle>();
    // The last argument is the title shown while the field has no text of its own.
    oName->New(20, 20, kit::SetGetBlock(name), main.get(), 200, 22, "", nullptr, std::nullopt, std::nullopt,
               nullptr, false, nullptr, true, "", false, nullptr, false, false, nullptr, std::nullopt,
               "Nombre");
    auto oTown = std::make_shared<TGetTitle>();
    oTown->New(60, 20, kit::SetGetBlock(town), main.get(), 200, 22, "", nullptr, std::nullopt, std::nullopt,
               nullptr, false, nullptr, true, "", false, nullptr, false, false, nullptr, std::nullopt,
               "Poblacion");
    std::shared_ptr<kit::Image> shot;
    runSteps(*main, {
                        [&] {
                            EXPECT_TRUE(oName->lTitle);
                            EXPECT_TRUE(oTown->lTitle);
                            click(*oName);
                            return true;
                        },
                        [&] {
                            EXPECT_TRUE(oName->lTitle);  // selected whole, so that typing replaces it
                            input.Char(WXK_TAB);
                            return true;
                        },
                        [&] {
                            // Tab moves focus asynchronously, so the step waits until it reaches
                            // the town field.
                            if (!oTown->HasFocus()) return false;
                            EXPECT_TRUE(oName->lTitle);
                            input.Text("Lugo");
                            input.Char(WXK_TAB);
                            return true;
                        },
                        [&] {
                            if (!oName->HasFocus()) return false;
                            // Typing ends the town field's title state, and its foreground changes
                            // to the text colour.
                            EXPECT_FALSE(oTown->lTitle);
                            EXPECT_EQ(oTown->nClrFore, oTown->nClrText1);
                            // Captured while the dialog is still on screen, before End.
                            shot = backend_->CaptureClient(*main);
                            main->End();
                            return true;
                        },
                    });
    EXPECT_EQ(trimmed(name), "Nombre");  // the title is in the variable until it is filtered
    // Filtering turns a variable that still holds its title into blanks and leaves typed text
    // alone.
    oName->FilterTitle();
    oTown->FilterTitle();
    EXPECT_EQ(trimmed(town), "Lugo");
    EXPECT_EQ(trimmed(name), "");
    ASSERT_TRUE(shot);
    // Saved only for inspection; nothing is compared against it.
    shot->SavePng(artifactFolder() / "ui_titled_fields.png");
}

TEST_F(RealUi, TabsByMouseAndAltLetter) {
    auto main = mainDialog("Pestanas");
    std::vector<int> chosen;
    auto tabs = std::make_shared<TTabs>();
    tabs->New(
        10, 10, {"&Clientes", "&Proveedores", "&Articulos", "&Bancos", "&Vencimientos"},
        [&](int n) { chosen.push_back(n); }, main.get(), 1, std::nullopt, std::nullopt, true, false, 380, 22);
    std::shared_ptr<kit::Image> shot;
    runSteps(*main, {
                        [&] {
                            // PlacedTabs is counted from 0, so entry 1 is "&Proveedores", reported
                            // as 2. The point is 8 pixels into its rectangle and 8 down in the
                            // 22-pixel strip.
                            click(*tabs, kit::Point{tabs->PlacedTabs()[1].rect.left + 8, 8});
                            return true;
                        },
                        [&] {
                            if (chosen.empty()) return false;
                            // Alt+A selects "&Articulos", reported as 3.
                            input.Char('a', wxMOD_ALT);
                            return true;
                        },
                        [&] {
                            if (chosen.size() < 2) return false;
                            // At 200 pixels the five tabs no longer fit.
                            tabs->Move(10, 10, 200, 22);  // narrowed: the scroll buttons show
                            return true;
                        },
                        [&] {
                            EXPECT_TRUE(tabs->oBtns && tabs->oBtns->IsVisible());
                            shot = backend_->CaptureClient(*main);
                            main->End();
                            return true;
                        },
                    });
    // Only the two real changes are reported; moving the strip does not call the action.
    EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
    EXPECT_EQ(tabs->nOption, 3);
    ASSERT_TRUE(shot);
    shot->SavePng(artifactFolder() / "ui_tabs.png");
}

TEST_F(RealUi, TreeByMouseAndKeys) {
    auto main = mainDialog("Arbol");
    auto tree = std::make_shared<TKXTreeView>();
    tree->New(10, 10, main.get(), std::nullopt, std::nullopt, true, false, 250, 200);
    std::vector<std::string> changes;
    // Records the selected text each time the selection changes.
    tree->bChanged = [&](TKXTreeView& oTree) { changes.push_back(oTree.GetSelText()); };
    auto ventas = tree->Add("Ventas", 0);
    ventas->Add("Clientes", 0);
    ventas->Add("Facturas", 0);
    tree->Add("Compras", 0);
    runSteps(*main, {
                        [&] {
                            // The children must be shown before their label rectangles can be
                            // asked for.
                            tree->Expand();
                            return true;
                        },
                        [&] {
                            click(*tree, itemPoint(*tree, ventas->aItems[0]->hItem));
                            return true;
                        },
                        [&] {
                            if (changes.empty()) return false;
                            input.Char(WXK_DOWN);
                            return true;
                        },
                        [&] {
                            if (changes.size() < 2) return false;
                            // Facturas is already selected by the arrow, so this click adds no
                            // change: the expected list has exactly two entries.
                            click(*tree, itemPoint(*tree, ventas->aItems[1]->hItem));
                            return true;
                        },
                        [&] {
                            main->End();
                            return true;
                        },
                    });
    EXPECT_EQ(changes, (std::vector<std::string>{"Clientes", "Facturas"}));
    EXPECT_EQ(tree->GetSelected(), ventas->aItems[1]);
}

TEST_F(RealUi, GridEditsByKeysAndMouse) {
    auto main = mainDialog("Rejilla");
    auto grid = std::make_shared<TKXBrowse>();
    grid->New(8, 8, 380, 160, nullptr, {}, {}, main.get(), "", {}, {}, nullptr, nullptr, nullptr, nullptr,
              nullptr, std::nullopt, std::nullopt, "", false, std::optional<std::string>("ARRAY"));
    // Each row is {code, name}, and the runtime's arrays count from 1 here: at(2) is the name,
    // which nameOf also reads.
    Value rows = Value::newArray(0);
    for (int n = 1; n <= 4; ++n)
        rows.array().push(Value::arrayOf({Value::string("000" + std::to_string(n)),
                                          Value::string("name " + std::to_string(n) + "     ")}));
    const TKXBrowse* g = grid.get();
    for (std::size_t i = 1; i <= 2; ++i) {
        // i is captured by value, so each block keeps its own column. The row is the grid's
        // current one, nAt, read at call time. With an argument the block writes the cell first,
        // then returns its value either way.
        Value data = rt::makeBlock([g, i](rt::Args args) {
            Value& row = g->aArray.array().at(static_cast<std::size_t>(g->nAt));
            if (!args.empty()) row.array().at(i) = args[0];
            return row.array().at(i);
        });
        auto column =
            kit::TColumn::New(i == 1 ? "Codigo" : "Nombre", data, "", nullptr, nullptr, 0, i == 1 ? 60 : 150);
        // Only the name column can be edited.
        column->lEdit = i == 2;
        grid->AddColumn(column);
    }
    grid->lCellBrw = true;
    grid->SetArray(rows);
    auto nameOf = [&](std::size_t n) { return trimmed(rows.array().at(n).array().at(2)); };
    // CellRect gives the cell in the current row, which sits at screen row nRowPos; other rows are
    // offset by whole row heights. With top 20, a height of 18 and nRowPos 2, row 3 is clicked at
    // y 20 + 18 + 9 = 47.
    auto cellPoint = [&](int nRow, int nCol) {
        kit::Rect r = grid->CellRect(nCol);
        return kit::Point{(r.left + r.right) / 2,
                          r.top + (nRow - grid->nRowPos) * grid->nRowHeight() + grid->nRowHeight() / 2};
    };
    runSteps(*main, {
                        [&] {
                            click(*grid, cellPoint(1, 2));
                            return true;
                        },
                        [&] {
                            // Return opens the editor on the clicked name cell.
                            input.Char(WXK_RETURN);
                            return true;
                        },
                        [&] {
                            input.Char('a', wxMOD_CONTROL);
                            input.Text("Ana");
                            input.Char(WXK_DOWN);  // written, and on to the next row
                            return true;
                        },
                        [&] {
                            // Waits until the edit has been written back into the array before
                            // moving on.
                            if (nameOf(1) != "Ana") return false;
                            // The row under the current one, opened for editing by a double click.
                            click(*grid, cellPoint(grid->nRowPos + 1, 2), true);  // the row below
                            return true;
                        },
                        [&] {
                            input.Char('a', wxMOD_CONTROL);
                            input.Text("Luis");
                            input.Char(WXK_ESCAPE);  // nothing written
                            return true;
                        },
                        [&] {
                            main->End();
                            return true;
                        },
                    });
    EXPECT_EQ(nameOf(1), "Ana");
    // Escape discarded "Luis", so the second row keeps its name.
    EXPECT_EQ(nameOf(2), "name 2");
    EXPECT_EQ(nameOf(3), "name 3");
}

TEST_F(RealUi, DarkAndLightLook) {
    // The users' table, where the choice is kept.
    kxtest::TempDataRoot root;
    db::registerEngineFunctions();
    // Points the data path at the temporary root, so the users' table below is the one used.
    foundation::CPATHSTART(root.path().string() + "/");
    auto field = [](const char* name, const char* type, int length) {
        return Value::arrayOf(
            {Value::string(name), Value::string(type), Value::integer(length), Value::integer(0)});
    };
    std::string users = (root / "Usuarios.dbf").string();
    // Each field is {name, type, length, decimals}.
    ASSERT_TRUE(db::createTable(users, Value::arrayOf({field("CODIGO", "C", 3), field("LOOK2010", "L", 1)})));
    ASSERT_TRUE(db::useArea(true, users, "U", false, false));
    db::createTag("CODIGO", "CODIGO");
    db::workspace().closeCurrent();
    kxtest::FakeHost host;
    kit::TWindow& frame = *host.oWnd;
    // Reads a pixel 20 pixels from the right end of the menu bar; y -4 lies in the bar above the
    // client area.
    auto menuBarPixel = [&] { return screenPixel(frame, {frame.GetCliRect().width() - 20, -4}); };
    runSteps(frame, [&] { host.oWnd->Activate(); },
             {
                 [&] {
                     SetBlackLook(frame, true);
                     return true;
                 },
                 [&] {
                     // Repainting is not immediate, so the step waits until the bar shows the dark
                     // colour.
                     if (menuBarPixel() != 0x353535u) return false;
                     EXPECT_EQ(frame.oBar, host.oFavorBar);
                     // A favourites item stands for the own bar's button and runs its action.
                     host.oFavorBar->aItems[1].aItems[1]->bAction();
                     // The favourites item runs before the click below, so by the expected list it
                     // records 2 and aOwnButtons[2] records 3.
                     SetBlackLook(frame, false);
                     return true;
                 },
                 [&] {
                     // Switching back replaces the favourites bar with the frame's own bar.
                     if (menuBarPixel() != 0xFFFFFFu) return false;
                     EXPECT_EQ(frame.oBar, host.oOwnBar);
                     EXPECT_TRUE(host.oOwnBar->IsVisible());
                     click(*host.aOwnButtons[2]);
                     return true;
                 },
                 [&] {
                     if (host.aClicked.size() < 2) return false;
                     host.oWnd->End();
                     return true;
                 },
             });
    EXPECT_EQ(host.aClicked, (std::vector<int>{2, 3}));
}

TEST_F(RealUi, PictureButtonsFromStrips) {
    // A popup window with its own coordinates, separate from the shared mainDialog shape.
    auto dialog = kit::TDialog::NewInMemory(100, 100, 160, 220, "Botones", nullptr, true, kit::WS_POPUP);
    int clicks = 0;
    auto enabled = std::make_shared<kit::TBtnBmp>();
    enabled->New(10, 10, 36, 36, dialog.get(), {.cResName1 = "Lupa", .bAction = [&] { ++clicks; }});
    auto disabled = std::make_shared<kit::TBtnBmp>();
    disabled->New(10, 60, 36, 36, dialog.get(), {.cResName1 = "Lupa", .bAction = [&] { ++clicks; }});
    // Both buttons use the same picture and action, so the only difference is the disabled state,
    // both on screen and in the click count.
    disabled->Disable();
    std::shared_ptr<kit::Image> shot;
    runSteps(*dialog, {
                          [&] {
                              // Captured before any click, so both buttons are drawn at rest.
                              shot = backend_->CaptureClient(*dialog);
                              click(*disabled);
                              click(*enabled);
                              return true;
                          },
                          [&] {
                              // A count of exactly 1 afterwards shows the click on the disabled
                              // button did nothing.
                              if (clicks == 0) return false;
                              dialog->End();
                              return true;
                          },
                      });
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(shot);
    shot->SavePng(artifactFolder() / "ui_picture_buttons.png");
    auto reviewed = kit::Image::FromFile(kxtest::GoldenPicture("tests/ui/golden", "picture_buttons.png"));
    ASSERT_TRUE(reviewed);
    // Less than 1% of the picture may differ from the reviewed one, with 48 passed to the
    // comparison.
    EXPECT_LT(kxtest::DifferingShare(*shot, *reviewed, 48), 0.01)
        << "see ui_picture_buttons.png in " << artifactFolder();
}

TEST_F(RealUi, ComboTooltipFollowsTheMouse) {
    // Registered at the start of the test, before the combo is built.
    kit::RegisterUser32WindowFunctions();
    const std::string kLong = "Un nombre bastante largo";
    auto main = mainDialog("Combos");
    Value value = Value::string("Corto");
    auto combo = std::make_shared<TComboBoxEx>();
    // At 90 pixels wide, the long entry cannot be shown whole in the list.
    combo->New(10, 10, kit::SetGetBlock(value), {"Corto", kLong, "Otro"}, main.get(), 90, 100);
    auto list = [&]() -> kit::TWindow& { return *kit::WindowFromHandle(HWNDCOMBOLIST(combo->hWnd)); };
    auto tipShown = [&] {
        return combo->oLbx && combo->oLbx->oToolTip && combo->oLbx->oToolTip->IsVisible();
    };
    auto hover = [&](int nItem) {
        // The rectangle comes back as {top, left, bottom, right}: {20, 0, 36, 90} gives the point
        // (45, 28) in the list's client coordinates. Items count from 1 here: item 2 is the long
        // name and item 1 is "Corto".
        std::array<int, 4> r = GETLBXITEMRECT(list().hWnd, nItem);
        kit::Point at = backend_->ClientToScreen(list(), {(r[1] + r[3]) / 2, (r[0] + r[2]) / 2});
        input.MouseMove(at.x, at.y);
    };
    runSteps(*main, {
                        [&] { return click(*combo), true; },
                        [&] {
                            if (!combo->IsDropped()) return false;
                            hover(2);
                            return true;
                        },
                        [&] {
                            if (!tipShown()) return false;
                            // The tooltip carries the whole text of the hovered item.
                            EXPECT_EQ(combo->oLbx->oSay->cCaption, kLong);
                            hover(1);  // it fits: no tooltip
                            return true;
                        },
                        [&] {
                            if (tipShown()) return false;
                            hover(2);
                            return true;
                        },
                        [&] {
                            if (!tipShown()) return false;
                            // The tooltip must hide once the pointer leaves both the list and
                            // itself.
                            moveTo(*main, {380, 220});  // away from the list and the tooltip
                            return true;
                        },
                        [&] {
                            if (tipShown()) return false;
                            click(*combo);  // closes the list
                            return true;
                        },
                        [&] {
                            if (combo->IsDropped()) return false;
                            // F4 opens the list from the keyboard, and Escape below closes it
                            // again.
                            input.Char(WXK_F4);
                            return true;
                        },
                        [&] {
                            if (!combo->IsDropped()) return false;
                            input.Char(WXK_ESCAPE);
                            return true;
                        },
                        [&] {
                            if (combo->IsDropped()) return false;
                            main->End();
                            return true;
                        },
                    });
}

TEST_F(RealUi, CountingBrowseKeysAndMenu) {
    kxtest::TempDataRoot root;
    db::registerEngineFunctions();
    std::string path = (root / "keys.dbf").string();
    ASSERT_TRUE(
        db::createTable(path, Value::arrayOf({Value::arrayOf({Value::string("K"), Value::string("C"),
                                                              Value::integer(4), Value::integer(0)})})));
    ASSERT_TRUE(db::useArea(true, path, "KEYS", false, false));
    // Record n gets key n, so recno() equals the key's number, and the filter from "0020" to
    // "0059" spans records 20 to 59.
    for (int n = 1; n <= 100; ++n) {
        std::string digits = std::to_string(n);
        db::appendBlank();
        // Zero-padded to four characters: 7 becomes "0007", so text order matches number order.
        db::fieldPut(1, Value::string(std::string(4 - digits.size(), '0') + digits));
    }
    db::createTag("K", "K");
    auto main = mainDialog("Lista", 300, 420);
    std::vector<std::string> ran;
    Controls buttons;
    for (const char* caption : {"&Alta", "&Modificar", "&Borrar"}) {
        auto button = std::make_shared<kit::TButton>();
        button->New(
            250, 10 + 90 * static_cast<int>(buttons.size()), caption, main.get(),
            [&ran, caption] { ran.push_back(caption); }, 80, 24);
        buttons.push_back(button);
    }
    auto browse = std::make_shared<TWBrowseEx>();
    browse->New(10, 10, 380, 200, nullptr, {"Clave"}, {100}, main.get(), "", {}, {}, nullptr, nullptr,
                nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "KEYS");
    browse->SetFilter("K", Value::string("0020"), Value::string("0059"));
    browse->bKeyDown = [&](unsigned nKey, unsigned) {
        // The hot letters follow the buttons' order: A, M and B for Alta, Modificar and Borrar.
        ACTKEYS(nKey, buttons, "AMB");
        return true;
    };
    browse->bRClicked = [&](int nRow, int nCol, unsigned) {
        // Opens the buttons as a popup menu at the clicked cell.
        POPUPMENU(nRow, nCol, browse.get(), buttons, "AMB", false);
    };
    auto key = [] { return db::workspace().area("KEYS")->recno(); };
    runSteps(*main, {
                        [&] {
                            // The browse starts on the first record of the range.
                            EXPECT_EQ(key(), 20u);
                            click(*browse, kit::Point{40, 3 * browse->nRowHeight()});
                            input.Char(WXK_END);
                            return true;
                        },
                        [&] {
                            if (key() != 59u) return false;
                            // At record 59 PageDown has nowhere to go, and Home returns to 20.
                            input.Char(WXK_PAGEDOWN);  // at the range's end already
                            input.Char(WXK_HOME);
                            return true;
                        },
                        [&] {
                            if (key() != 20u) return false;
                            input.Char(WXK_PAGEDOWN);
                            return true;
                        },
                        [&] {
                            // Only the direction is known: the page moves some rows forward but
                            // stays within 20 to 59.
                            if (key() == 20u) return false;
                            EXPECT_GE(key(), 20u);
                            EXPECT_LE(key(), 59u);
                            input.Char('m');  // a hot letter
                            return true;
                        },
                        [&] {
                            if (ran.empty()) return false;
                            click(*browse, kit::Point{40, 2 * browse->nRowHeight()});
                            input.MouseClick(wxMOUSE_BTN_RIGHT);
                            return true;
                        },
                        [&] {
                            if (!kit::MenuTracker::Active()) return false;
                            // Popup items count from 0 in the order Alta, Modificar, Borrar.
                            clickPopupItem(2);  // "&Borrar"
                            return true;
                        },
                        [&] {
                            if (ran.size() < 2) return false;
                            main->End();
                            return true;
                        },
                    });
    EXPECT_EQ(ran, (std::vector<std::string>{"&Modificar", "&Borrar"}));
    // Closes the areas this test opened.
    db::workspace().closeAll();
}

}  // namespace
}  // namespace kx::ui

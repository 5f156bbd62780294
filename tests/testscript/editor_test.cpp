// The editor's list operations and the items file, without the editor's window.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/splitter.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/data_members.h"
#include "platform/kit/dialog.h"
#include "platform/kit/recorder_functions.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "platform/rt/registry.h"
#include "tests/errors/fake_desktop.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_root.h"
#include "testscript/list_pictures.h"
#include "testscript/registration.h"
#include "testscript/script_request.h"
#include "testscript/test_partner.h"
#include "testscript/tw_capture.h"
#include "testscript/window_functions.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using kx::testscript::TTestPartner;
using kx::testscript::TTPItem;
namespace fs = std::filesystem;

// A list of control items at the given levels, without windows.
TTestPartner partnerWithLevels(std::initializer_list<int> levels) {
    // Each item gets only a level and a pointer back to the partner; its type stays at the
    // default, which lines() prints as nothing, so a level-2 item shows as a bare 2.
    TTestPartner partner;
    for (int level : levels) {
        auto item = std::make_shared<TTPItem>();
        item->nNivel = level;
        item->oTestPartner = &partner;
        partner.aItems.push_back(item);
    }
    return partner;
}

// Each item as its level, statements by their kind: "2", "FOR2".
std::string lines(TTestPartner& partner) {
    std::string out;
    for (const auto& item : partner.aItems) {
        if (item->lBucle) item->GenScript();  // painted, as the editor's list does
        // The space goes only between entries, so levels 1 and 2 with a For in second place read
        // "1 FOR2".
        out += (out.empty() ? "" : " ") + item->cType + std::to_string(item->nNivel);
    }
    return out;
}

TEST(ListEditing, StatementsOpenAndCloseBlocksAndLevelsFollow) {
    TTestPartner partner = partnerWithLevels({1, 2, 2, 2, 2});
    // Positions are 1-based: the For goes in third place with the level 2 of the line it
    // displaces, and the three lines after it each move one level right, so 1 2 2 2 2 becomes 1 2
    // FOR2 3 3 3.
    partner.InsertLabel(3, "FOR");
    EXPECT_EQ(lines(partner), "1 2 FOR2 3 3 3");
    // The Next takes its For's level 2 rather than the displaced 3, and the two lines after it go
    // back to 2, closing the block.
    partner.InsertLabel(5, "NEXT");
    EXPECT_EQ(lines(partner), "1 2 FOR2 3 NEXT2 2 2");
    partner.InsertLabel(5, "IF");
    EXPECT_EQ(lines(partner), "1 2 FOR2 3 NEXT2 2 2") << "a closing statement changes nothing";
    // Replacing the For at position 3 with a plain statement takes its Next out too, so seven
    // lines become five.
    partner.InsertLabel(3, "SENTENCIA");
    EXPECT_EQ(lines(partner), "1 2 2 2 2") << "the For goes with its Next, the lines between move left";

    partner.InsertLabel(2, "IF");
    partner.InsertLabel(4, "ELSE");
    EXPECT_EQ(lines(partner), "1 IF1 3 ELSE2 3 3 3");
    partner.InsertLabel(2, "ELSE");
    EXPECT_EQ(lines(partner), "1 3 ELSE2 3 3 3") << "Else removes only the If";
    partner.InsertLabel(3, "SENTENCIA");
    EXPECT_EQ(lines(partner), "1 3 2 2 2")
        << "an opening Else without a closing one: every line after moves left";

    // A plain statement put at the head takes level 1 and leaves every later level as it was.
    partner.InsertLabel(1, "SENTENCIA");
    EXPECT_EQ(lines(partner), "SENTENCIA1 1 3 2 2 2");
    partner.InsertLabel(1, "FOR");
    EXPECT_EQ(lines(partner), "SENTENCIA1 1 3 2 2 2") << "a painted free statement is closed";

    TTestPartner flat = partnerWithLevels({1, 1, 1});
    // In a flat list the End If takes the displaced level 1 and the two lines after it drop one
    // level, to 0.
    flat.InsertLabel(2, "ENDIF");
    EXPECT_EQ(lines(flat), "1 ENDIF1 0 0");
    // The Loop goes over a line at 0 but still gets level 1, and the lines after it stay at 0
    // rather than going to -1.
    flat.InsertLabel(3, "LOOP");
    EXPECT_EQ(lines(flat), "1 ENDIF1 LOOP1 0 0") << "levels never go below 0";
    TTestPartner empty;
    empty.InsertLabel(1, "FOR");
    EXPECT_TRUE(empty.aItems.empty());
}

TEST(ListEditing, MovesKeepLevelsInPlaceAndShiftsTakeTheSelection) {
    TTestPartner partner = partnerWithLevels({1, 2, 3});
    auto third = partner.aItems[2];
    // GoUp and GoDown take a 1-based position and return the item's new position; here the third
    // item moves to index 1 of aItems.
    EXPECT_EQ(partner.GoUp(3), 2);
    EXPECT_EQ(partner.aItems[1], third);
    EXPECT_EQ(lines(partner), "1 3 3") << "the neighbour takes the current item's level";
    // At either end the move is refused and the same position comes back, 1 at the top and 3 at
    // the bottom; GoDown(2) then puts the third item back.
    EXPECT_EQ(partner.GoUp(1), 1);
    EXPECT_EQ(partner.GoDown(3), 3);
    EXPECT_EQ(partner.GoDown(2), 3);
    EXPECT_EQ(partner.aItems[2], third);

    // With the first item selected, a shift acts on it as well as on the given position: GoLeft(2)
    // takes position 2 from 3 to 2, while the selected item, already at 1, stays.
    partner.aItems[0]->lSelected = true;
    partner.GoLeft(2);
    EXPECT_EQ(lines(partner), "1 2 3") << "never below 1";
    // GoRight(3) moves position 3 from 3 to 4 and the selected first item from 1 to 2; position 2,
    // neither given nor selected, keeps 2.
    partner.GoRight(3);
    EXPECT_EQ(lines(partner), "2 2 4");
    partner.MarkAll(false);
    EXPECT_FALSE(partner.aItems[1]->lChecked);
    // From an all-capitals name the first letter is lowered, the second kept as a capital and the
    // rest lowered; a single letter is just lowered.
    EXPECT_EQ(kx::testscript::HUNGARA("ASERIE"), "aSerie");
    EXPECT_EQ(kx::testscript::HUNGARA("N"), "n");
}

TEST(ItemsFile, AWindowWithAFieldAndAForIsWrittenAsBlocksAndOpened) {
    kxtest::TempDataRoot folder;
    FakeDesktop desktop(false);
    std::string file = kx::os::windowsPathFromLinux(folder / "Clientes.tpf");
    // The headless script answers the file chooser in order: the first Save meets a cancel, and
    // the second gets Clientes.tpf in the temporary folder as a Windows path.
    headless::ScopedHeadless headless(headless::Script().CancelChooser().ChooseFile(file));
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Clientes");
    Value name = Value::string("Ana");
    std::make_shared<TGet>()->New(10, 80, SetGetBlock(name), dialog.get(), 80, 20);
    auto partner = TTestPartner::New(*dialog);
    partner->GenScript();  // the list as the editor paints it: the field at level 2
    // The second extra item's variable text holds a CR LF pair, so the golden file fixes how a
    // line break inside a value is written.
    partner->aItems.push_back(TTPItem::New2({.oTestPartner = partner.get(), .nNivel = 2}));
    partner->aItems.push_back(TTPItem::New2({.cVar = "j\r\nk", .oTestPartner = partner.get(), .nNivel = 2}));

    EXPECT_EQ(partner->Save(), "") << "cancelled";
    EXPECT_FALSE(partner->cFileName.has_value());
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_TRUE(desktop.calls("xdg-open").empty());

    // Save returns the text it wrote; read byte for byte, the file is that text followed by one
    // 0x1A byte, and both must equal the golden file.
    std::string text = partner->Save();
    EXPECT_EQ(partner->cFileName, file);
    std::ifstream golden(std::string(KX_TESTSCRIPT_GOLDEN) + "/clientes.tpf", std::ios::binary);
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(kxtest::fileText(folder / "Clientes.tpf"), expected.str());
    EXPECT_EQ(text + '\x1A', expected.str());
    ASSERT_EQ(desktop.calls("xdg-open").size(), 1u);
    EXPECT_EQ(fs::path(desktop.calls("xdg-open")[0].back()), folder / "Clientes.tpf");
    partner->aItems.pop_back();
    partner->Save();  // the last file again, without asking
    // The removed item's text, with its CR LF written as two spaces as generated scripts do, must
    // be gone, so the second Save replaces the file's contents.
    EXPECT_EQ(kxtest::fileText(folder / "Clientes.tpf").find("j  k"), std::string::npos);
}

TEST(KitForTheRecorder, NewNamesFreeFilesAndOwnWindowsAreFoundByTitle) {
    kxtest::TempDataRoot folder;
    std::string root = kx::os::windowsPathFromLinux(folder / "tmp");
    // CNEWFILENAME counts up from 1 after the root and returns the first name with no file:
    // tmp1.tmp in an empty folder, tmp2.tmp once tmp1.tmp exists.
    EXPECT_EQ(CNEWFILENAME(root, "tmp"), root + "1.tmp");
    std::ofstream(folder / "tmp1.tmp") << "x";
    EXPECT_EQ(CNEWFILENAME(root, "tmp"), root + "2.tmp");
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 100, "Scripts");
    dialog->Activate({.lModal = false});
    // FINDWINDOW matches the whole title, so "Script" does not find the window titled "Scripts".
    EXPECT_EQ(FINDWINDOW("Scripts"), dialog->hWnd);
    EXPECT_EQ(FINDWINDOW("Script"), 0u);
}

// The controls of the window "Scripts" that the editor opened for the request.
struct EditorControls {
    TWindow* scripts = nullptr;
    std::vector<TWBrowse*> lists;  // the items, the control's members, the item's members
    std::vector<TSplitter*> splitters;
};

EditorControls openEditor(TDialog& dialog) {
    // The request gets the dialog's handle; the editor it opens is not returned but found
    // afterwards by its title.
    kx::testscript::SCRIPT(0, 0, dialog.hWnd, 2);
    EditorControls found;
    found.scripts = WindowFromHandle(FINDWINDOW("Scripts"));
    if (found.scripts == nullptr) return found;
    // Controls are sorted by dynamic type in aControls order, which the tests take as the items
    // list first, then the control's and the item's member lists.
    for (const auto& control : found.scripts->aControls) {
        if (auto* browse = dynamic_cast<TWBrowse*>(control.get())) found.lists.push_back(browse);
        if (auto* splitter = dynamic_cast<TSplitter*>(control.get())) found.splitters.push_back(splitter);
    }
    return found;
}

TEST(EditorWindow, TheRequestOpensScriptsWhoseListMarksAndSelectsItems) {
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Clientes");
    Value first = Value::string("Ana"), second = Value::string("Luis");
    std::make_shared<TGet>()->New(10, 80, SetGetBlock(first), dialog.get(), 80, 20);
    std::make_shared<TGet>()->New(40, 80, SetGetBlock(second), dialog.get(), 80, 20);
    EditorControls editor = openEditor(*dialog);
    ASSERT_NE(editor.scripts, nullptr);
    ASSERT_EQ(editor.lists.size(), 3u) << "the items and the two member lists";
    TWBrowse* list = editor.lists[0];
    // Rows and columns of aArray count from 1; column 1 holds the mark, read as 1 for checked and
    // 2 for unchecked.
    auto mark = [&](std::size_t row) { return list->aArray.array().at(row).array().at(1).asInteger(); };
    ASSERT_EQ(list->aArray.array().size(), 3u);
    EXPECT_EQ(mark(2), 1) << "the picture of a marked item: check";
    EXPECT_NE(list->aArray.array().at(2).array().at(2).string().find("TGET"), std::string::npos);
    // A member list's row: a blank, the name as a member is written, its value as text.
    auto member = [](TWBrowse* members, const std::string& name) {
        for (const Value& row : members->aArray.array().items())
            if (row.array().at(2).string() == name) return row.array().at(3).string();
        return std::string("(none)");
    };
    EXPECT_EQ(member(editor.lists[1], "cCaption"), "Clientes") << "the first item's window";
    EXPECT_EQ(member(editor.lists[2], "cValtype"), "O") << "the first item";
    // Setting nAt and calling bChange by hand acts as a cursor move: the member list reloads with
    // row 2's field, top 10, and its own cursor goes back to row 1.
    list->nAt = 2;
    list->bChange();
    EXPECT_EQ(member(editor.lists[1], "nTop"), "10") << "moving reloads the control's members";
    EXPECT_EQ(editor.lists[1]->nAt, 1);

    list->nAt = 2;
    list->SendMsg(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(mark(2), 2) << "space unmarks the current item: nocheck";
    // The first argument is the row in pixels: row 12 lies in the header line; both clicks are at
    // column 10, inside the mark column.
    list->bLClicked(12, 10, MK_LBUTTON);
    EXPECT_EQ(mark(2), 2) << "a click on the header line does nothing";
    list->bLClicked(30, 10, MK_LBUTTON);
    EXPECT_EQ(mark(2), 1) << "a click on the picture marks it again";

    // Shift is held only for this one key, so Down moves the cursor from 2 to 3 and also extends
    // the selection.
    headless->HoldKey(VK_SHIFT, true);
    list->SendMsg(WM_KEYDOWN, VK_DOWN);
    headless->HoldKey(VK_SHIFT, false);
    EXPECT_EQ(list->nAt, 3);
    for (std::int64_t row : {2, 3}) {
        list->nAt = row;
        EXPECT_EQ(list->bClrPane(1, 1), 0x808080u)
            << "Shift+Down selects where it came from and where it went";
    }
    list->SendMsg(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(list->bClrPane(1, 1), 0xFFFFFFu) << "Escape clears every selection";
    EXPECT_EQ(list->nClrBackFocus, GetSysColor(COLOR_HIGHLIGHT));
    // The cursor is still on row 3 from the loop, so Space unmarks that row and the colours below
    // are an unmarked item's.
    list->SendMsg(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(list->bClrPane(1, 1), 0xF0F0F0u);
    EXPECT_EQ(list->bClrText(1, 1), 0xC0C0C0u) << "an unmarked control is grey";
    EXPECT_EQ(list->nClrBackFocus, 0xD7D7D7u) << "and light grey under the cursor";
    // aActions[0] is the header's Selec. action; over three rows a sum of 6 means every mark is 2,
    // unchecked, and a sum of 3 means every mark is 1.
    list->aActions.at(0)();
    EXPECT_EQ(mark(1) + mark(2) + mark(3), 6) << "the first click on Selec. unmarks every item";
    list->aActions.at(0)();
    EXPECT_EQ(mark(1) + mark(2) + mark(3), 3);

    list->nAt = 2;
    std::size_t boxes = headless->Recordings().size();
    // The Enter is queued for a box titled Script before the Shift+click, so the preview is
    // answered as soon as it opens; Recordings counts each box shown.
    headless->GetScript().In("Script").Key(VK_RETURN);
    list->bLClicked(30, 100, MK_LBUTTON | MK_SHIFT);
    ASSERT_EQ(headless->Recordings().size(), boxes + 1) << "Shift+click on a caption previews its lines";
    EXPECT_EQ(headless->Recordings().back().cTitle, "Script");
    headless->GetScript().Close();
    list->SendMsg(WM_KEYDOWN, VK_RETURN);
    ASSERT_EQ(headless->Recordings().size(), boxes + 2) << "Enter opens the item's options";
    EXPECT_EQ(headless->Recordings().back().cResource, "D9") << "an edit field's";
    static_cast<TDialog*>(editor.scripts)->End();
}

TEST(EditorWindow, MemberListsAndSplittersFollowTheWindowAndAnEmptyWindowHasOneBlankLine) {
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Vacía");
    dialog->Activate({.lModal = false});
    EditorControls editor = openEditor(*dialog);
    ASSERT_EQ(editor.lists.size(), 3u);
    ASSERT_EQ(editor.splitters.size(), 2u);
    TWBrowse* list = editor.lists[0];
    ASSERT_EQ(list->aArray.array().size(), 1u) << "one empty line";
    EXPECT_EQ(list->aArray.array().at(1).array().at(2).string(), "");
    // Space on the blank row leaves column 1 an empty string rather than a mark number.
    list->SendMsg(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(list->aArray.array().at(1).array().at(1).string(), "") << "and none of the list's behaviour";
    EXPECT_EQ(editor.lists[1]->aHeaders, (std::vector<std::string>{" ", "DataName", "Value"}));
    EXPECT_EQ(editor.lists[2]->nTop, 356);
    // The two splitters are told apart by lVertical, not by their order in aControls.
    TSplitter* across = editor.splitters[0]->lVertical ? editor.splitters[1] : editor.splitters[0];
    TSplitter* upright = editor.splitters[0]->lVertical ? editor.splitters[0] : editor.splitters[1];
    editor.scripts->Move(10, 10, 700, 500);
    EXPECT_EQ(upright->nBottom, editor.scripts->GetCliRect().bottom) << "fits the client area";
    EXPECT_EQ(across->nRight, editor.scripts->GetCliRect().right);
    EXPECT_EQ(editor.lists[1]->nRight, editor.scripts->GetCliRect().right);
    static_cast<TDialog*>(editor.scripts)->End();
    dialog->End();

    // The header's action and the line pictures by name, as a host calls them.
    kx::testscript::registerFunctions();
    auto form = TDialog::NewInMemory(0, 0, 200, 300, "Ficha");
    Value code = Value::string("A1");
    std::make_shared<TGet>()->New(10, 80, SetGetBlock(code), form.get(), 80, 20);
    auto shown = TTestPartner::New(*form);
    // Show opens the editor for this partner; it is found again by title, and items keeps the
    // first list in aControls, the items list.
    shown->Show();
    TWindow* scripts = WindowFromHandle(FINDWINDOW("Scripts"));
    ASSERT_NE(scripts, nullptr);
    std::shared_ptr<TWindow> items;
    for (const auto& control : scripts->aControls)
        if (!items && dynamic_cast<TWBrowse*>(control.get())) items = control;
    Value partnerValue = TTestPartner::ObjectValue(shown);
    // SELECCION takes the partner and the list as runtime objects.
    kx::rt::callFunction("SELECCION", {partnerValue, KitObjectValue(items)});
    EXPECT_FALSE(shown->aItems.back()->lChecked) << "the first call unmarks every item";
    EXPECT_EQ(static_cast<TWBrowse*>(items.get())->aArray.array().at(2).array().at(1).asInteger(), 2);
    // GETBMP is asked for row 2, column 1, the row just unmarked; its answer must be an object
    // that is not a window.
    Value picture = kx::rt::callFunction("GETBMP", {Value::integer(2), Value::integer(1), partnerValue});
    ASSERT_TRUE(kx::testscript::ListPictures()[1]) << "the resource \"nocheck\"";
    EXPECT_EQ(WindowOfValue(picture), nullptr);
    EXPECT_TRUE(picture.isObject()) << "the unmarked line's picture";
    static_cast<TDialog*>(scripts)->End();

    kx::testscript::TTestPartner partner;
    partner.aItems.push_back(TTPItem::New2({.oTestPartner = &partner}));
    EXPECT_EQ(kx::testscript::GETBMP(1, 1, partner), kx::testscript::ListPictures()[2]) << "lbEmpty";
    EXPECT_EQ(kx::testscript::GETBMP(1, 2, partner), kx::testscript::ListPictures()[2]);
}

// The clock the flashes wait on: each pause takes a picture of the inspected window.
class PicturingClock : public kx::rt::Clock {
  public:
    // Called on every sleep; it must be set before the clock is installed, since calling an empty
    // std::function throws.
    std::function<void()> bPause;
    std::chrono::milliseconds slept{0};
    std::uint32_t tickCount() override { return 0; }
    std::chrono::system_clock::time_point now() override { return {}; }
    void sleep(std::chrono::milliseconds duration) override {
        // The durations add up, so the test can check the total waited: 300 ms over three pauses.
        slept += duration;
        bPause();
    }
};

TEST(EditorWindow, TheFlashButtonShowsAndHidesTheFrameTwiceWaitingOnTheClock) {
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Clientes");
    Value name = Value::string("Ana");
    auto field = std::make_shared<TGet>();
    field->New(40, 80, SetGetBlock(name), dialog.get(), 80, 20);
    dialog->Activate({.lModal = false});
    EditorControls editor = openEditor(*dialog);
    ASSERT_EQ(editor.lists.size(), 3u);
    editor.lists[0]->nAt = 2;
    // The field's rectangle is taken within the top-level window and the frame insets are added to
    // it, then 1 more pixel lands just inside the field's edge.
    const Rect rect = field->RectInTopLevel();
    const Rect frame = dialog->NonClientInsets();
    auto corner = [&] {
        return headless->Snapshot(*dialog)->PixelAt(frame.left + rect.left + 1, frame.top + rect.top + 1);
    };
    const Colour before = corner();
    std::vector<Colour> pauses;
    PicturingClock clock;
    clock.bPause = [&] { pauses.push_back(corner()); };
    kx::rt::setClock(&clock);
    // The flash button is the second control of the editor's bar; the click runs to its end,
    // pausing three times on the installed clock.
    static_cast<TBtnBmp*>(editor.scripts->oBar->aControls.at(1).get())->Click();
    kx::rt::setClock(nullptr);
    // Each channel is inverted: a white corner of 255, 255, 255 reads 0, 0, 0 while the frame is
    // shown.
    const Colour inverted = Rgb(255 - RedOf(before), 255 - GreenOf(before), 255 - BlueOf(before));
    EXPECT_EQ(pauses, (std::vector<Colour>{inverted, before, inverted})) << "shown, hidden, shown";
    EXPECT_EQ(corner(), before) << "and hidden at the end";
    EXPECT_EQ(clock.slept, std::chrono::milliseconds(300));
    static_cast<TDialog*>(editor.scripts)->End();
    dialog->End();
}

TEST(EditorWindow, ACaptureTakesOverAWindowByItsExactTitle) {
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 100, "Scripts");
    dialog->Activate({.lModal = false});
    kx::testscript::TWCapture none;
    none.New();
    EXPECT_FALSE(none.lCaptured);
    EXPECT_EQ(none.hWnd, 0u);
    {
        kx::testscript::TWCapture held;
        EXPECT_TRUE(held.New("Scripts").lCaptured);
        EXPECT_EQ(held.hWnd, dialog->hWnd);
        // A failed WCapture also clears the handle that was held before.
        EXPECT_FALSE(held.WCapture("Script"));
        EXPECT_EQ(held.hWnd, 0u);
    }
    EXPECT_EQ(WindowFromHandle(dialog->hWnd), dialog.get()) << "the window outlives its capture";
    dialog->End();
}

}  // namespace

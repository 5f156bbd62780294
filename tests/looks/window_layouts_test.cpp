// Windows and lists made through the layout wrappers: a window with three lists saved when it closes and
// made again with the same widths, fonts and colour; a dialog keeps the caller's place.

#include "looks/window_layouts.h"
#include "looks/layout_reading.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/host/recording_hooks.h"
#include "tests/looks/looks_fixture.h"

namespace kx::looks {
namespace {

// Each test starts and ends with resetLayoutReading, so whatever layout reading one test or
// fixture leaves behind is cleared before the next one reads stored rows.
class WindowLayouts : public kxtest::LooksTest {
  protected:
    WindowLayouts() { resetLayoutReading(); }
    ~WindowLayouts() override { resetLayoutReading(); }

    // The Window struct owns the dialog and its lists through shared pointers, so they stay alive
    // until the Window goes out of scope. The vector keeps the order in which the lists were made,
    // and the stored rows are matched to that order.
    struct Window {
        std::shared_ptr<kit::TDialog> dialog;
        std::vector<std::shared_ptr<kit::TWBrowse>> lists;
        // CONFBROWSE takes plain pointers. These pointers are valid only while `lists` still holds
        // the shared pointers.
        std::vector<kit::TWBrowse*> raw() const {
            std::vector<kit::TWBrowse*> all;
            for (const auto& list : lists)
                all.push_back(list.get());
            return all;
        }
    };
    // The window "Tres listas" at (10, 10) with three array lists, made through the wrappers.
    static Window make(bool lCounting = false) {
        // The lists are always made in the same order, so the second make() matches the stored
        // rows to the lists by position. For example, "Tres listas 1" comes back to lists[0].
        Window window;
        window.dialog = CONFDLGNEW(10, 10, 300, 500, "Tres listas", std::nullopt, 0, false, std::nullopt,
                                   std::nullopt, std::nullopt, nullptr, nullptr, true);
        for (int n = 0; n < 3; ++n) {
            // For n = 0, 1 and 2 the first coordinate is 10, 100 and 190. lCounting is the last
            // argument, and it decides whether the class is TWBROWSEEX or TWBROWSE, as the
            // counting test shows.
            auto list = CONFBRWNEW(10 + n * 90, 10, 400, 80, nullptr, {"Uno", "Dos"}, {60, 60},
                                   window.dialog.get(), "", {}, {}, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, std::nullopt, std::nullopt, "", false, "ARRAY", true, nullptr,
                                   false, nullptr, nullptr, {}, lCounting);
            window.lists.push_back(list);
        }
        return window;
    }
};

TEST_F(WindowLayouts, AWindowWithThreeListsComesBackWithItsWidthsFontsAndColour) {
    {
        // The first window is made inside a block, so it and its lists are released before the
        // tables are read and the window is made again.
        Window window = make();
        window.lists[0]->aColSizes = {77, 88};
        // Bold is true here, so the list row stores it twice: as NWEIGHT=700 and as LBOLD=T.
        window.lists[1]->SetFont(kit::TFont::New("Courier New", 0, -13, true));
        // Only the text colour changes to 255; the list's current pane colour is passed back
        // unchanged. The second window reads it back as nClrText.
        window.lists[2]->SetColor(255, window.lists[2]->nClrPane);
        // The window row keeps this place, 50 and 60. Even so, a dialog made again opens at the
        // caller's 10, as the checks below show.
        window.dialog->Move(50, 60);
        CONFBROWSE(*window.dialog, window.raw());
        for (const auto& list : window.lists)
            EXPECT_EQ(list->cAlias, "");
    }
    EXPECT_NE(dbfread("CnfBrw07.dbf").find("CTITULO=\"Tres listas\" NTOP=50 NLEFT=60 "), std::string::npos);
    const std::string lists = dbfread("CnfLbx07.dbf");
    // List rows are named by the window title plus the list's position counting from 1. The first
    // list's widths 77 and 88 land in NCOL1 and NCOL2.
    EXPECT_NE(lists.find("CTITWNDLB=\"Tres listas 1\" NCOL1=77 NCOL2=88 "), std::string::npos) << lists;
    EXPECT_NE(lists.find("CFACENAME=\"Courier New\" NWIDTH=0.000000 NHEIGHT=-13 NESCAPEMEN=0 NORIENTATI=0 "
                         "NWEIGHT=700 LBOLD=T"),
              std::string::npos)
        << lists;
    // The trailing newline pins the whole number, so a value such as NCOLOR=2550 would not match.
    EXPECT_NE(lists.find("NCOLOR=255\n"), std::string::npos) << lists;

    // This is made through the same wrappers. Here they find the stored rows, so each list takes
    // its layout without any extra call.
    Window again = make();
    // A dialog keeps the caller's place; its lists take what was stored.
    EXPECT_EQ(again.dialog->nTop, 10);
    EXPECT_EQ(again.lists[0]->aColSizes, (std::vector<int>{77, 88}));
    EXPECT_EQ(again.lists[1]->Font()->cFaceName(), "Courier New");
    EXPECT_TRUE(again.lists[1]->Font()->lBold());
    EXPECT_EQ(again.lists[1]->Font()->nHeight(), -13);
    EXPECT_EQ(again.lists[2]->nClrText, 255u);
    EXPECT_EQ(again.lists[0]->nLineStyle, 5);
}

TEST_F(WindowLayouts, ACountingListIsTheCountingBrowse) {
    Window window = make(true);
    // The same make() call with only lCounting changed gives the two classes.
    EXPECT_EQ(window.lists[0]->ClassName(), "TWBROWSEEX");
    EXPECT_EQ(make(false).lists[0]->ClassName(), "TWBROWSE");
}

}  // namespace
}  // namespace kx::looks

namespace kx::looks {
namespace {

// List windows of an MDI frame, the host's main window.
class MdiLayouts : public kxtest::LooksTest {
  protected:
    // The frame must exist before open() is called, because every child is made inside it.
    MdiLayouts() {
        resetLayoutReading();
        frame = std::make_shared<kit::TMdiFrame>();
        frame->New(0, 0, 480, 640, "Principal");
        hooks.mainWindow = frame.get();
    }
    ~MdiLayouts() override { resetLayoutReading(); }

    // A child with one list, made and shown through the wrappers.
    std::shared_ptr<kit::TMdiChild> open(const std::string& cTitle, std::vector<int> widths = {60, 60}) {
        // When no row is stored, the child's rect is exactly these four numbers, {10, 20, 210,
        // 320}, as the first MDI test checks.
        auto child = CONFMDICHILDNEW(10, 20, 210, 320, cTitle, std::nullopt, nullptr, frame.get(), nullptr);
        // Each open() call replaces the `list` member. close() therefore stores the list made
        // last.
        list = CONFBRWNEW(0, 0, 200, 100, nullptr, {"Uno", "Dos"}, std::move(widths), child.get(), "", {}, {},
                          nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                          "ARRAY");
        // Even with "NORMAL", a stored minimised or maximised state is applied here, as the tests
        // below show.
        CONFACTIVMDICHILD(*child, "NORMAL", {});
        return child;
    }
    void close(kit::TMdiChild& child) {
        // The layout is stored while the child is still alive. Only then is the child ended.
        CONFBROWSE(child, {list.get()});
        child.End();
    }

    kxtest::RecordingHooks hooks;
    std::shared_ptr<kit::TMdiFrame> frame;
    std::shared_ptr<kit::TWBrowse> list;
};

TEST_F(MdiLayouts, AListWindowMovedAndSizedComesBackToTheSamePixels) {
    auto child = open("Agenda");
    EXPECT_EQ(child->GetRect(), (kit::Rect{10, 20, 210, 320}));
    // The rect is read back with GetRect rather than assumed from the four numbers given to Move.
    child->Move(33, 44, 377, 211);
    list->aColSizes = {90, 15};
    const kit::Rect moved = child->GetRect();
    close(*child);
    // The same title finds the row stored on close, so the child comes back with the moved rect
    // and the widths 90 and 15.
    auto again = open("Agenda");
    EXPECT_EQ(again->GetRect(), moved);
    EXPECT_EQ(list->aColSizes, (std::vector<int>{90, 15}));
    EXPECT_FALSE(again->lIconic());
}

TEST_F(MdiLayouts, AWindowStoredMinimisedOrMaximisedOpensAtTheCallersPlaceInThatState) {
    auto child = open("Agenda");
    child->Minimize();
    close(*child);
    // The child comes back minimised, but its restored rect is the caller's place and not a stored
    // one.
    auto iconic = open("Agenda");
    EXPECT_TRUE(iconic->lIconic());
    EXPECT_EQ(iconic->RestoredRect(), (kit::Rect{10, 20, 210, 320}));
    // The window is maximised straight from the iconic state. The next open() call answers it
    // zoomed.
    iconic->Maximize();
    close(*iconic);
    EXPECT_TRUE(open("Agenda")->lZoomed());
}

// The title is passed through toCp1252. For this title the restored rect of a zoomed window is the
// whole client area, {0, 0, 456, 634}. For "Agenda", in the test above, it is the caller's place.
TEST_F(MdiLayouts, TheHostsJournalStoredMaximisedFillsTheClientArea) {
    const std::string journal = rt::toCp1252("Gestión de asientos");
    auto child = open(journal);
    child->Maximize();
    close(*child);
    auto again = open(journal);
    EXPECT_TRUE(again->lZoomed());
    EXPECT_EQ(again->RestoredRect(), (kit::Rect{0, 0, 456, 634}));
}

TEST_F(MdiLayouts, CalledByNameTheWindowAndItsListsCrossByTheirHandles) {
    auto child = open("Agenda");
    child->Maximize();
    list->aColSizes = {90, 15};
    // Windows are passed as integer handles, the same way stored expressions pass them, and the
    // lists go as an array of handles.
    const auto handle = [](const kit::TWindow& w) { return rt::Value::integer(std::int64_t(w.hWnd)); };
    rt::callFunction("CONFBROWSE", {handle(*child), rt::Value::arrayOf({handle(*list)})});
    EXPECT_TRUE(list->cAlias.empty());
    child->End();
    auto again = CONFMDICHILDNEW(10, 20, 210, 320, "Agenda", std::nullopt, nullptr, frame.get());
    // No list is made here. ReadListLayout overwrites the placeholder {1, 1} with the widths
    // stored for "Agenda".
    std::vector<int> widths{1, 1};
    ReadListLayout(widths);
    EXPECT_EQ(widths, (std::vector<int>{90, 15}));
    // Called by name with "NORMAL", the child still opens zoomed because it was stored maximised.
    rt::callFunction("CONFACTIVMDICHILD", {handle(*again), rt::Value::string("NORMAL")});
    EXPECT_TRUE(again->lZoomed());
}

// The constructors called by name answer handles and still take the stored layout; a child without an MDI
// client to hold it is not made.
TEST_F(MdiLayouts, TheConstructorsCalledByNameAnswerHandlesWithTheStoredLayout) {
    auto child = open("Agenda");
    child->Move(33, 44, 377, 211);
    list->aColSizes = {90, 15};
    const kit::Rect moved = child->GetRect();
    close(*child);
    using rt::Value;
    // The sixth and seventh arguments are nil, and the last one is the frame's handle. The answer
    // is an integer handle, which WindowFromHandle turns back into the child.
    const Value hChild = rt::callFunction(
        "CONFMDICHILDNEW", {Value::integer(10), Value::integer(20), Value::integer(210), Value::integer(320),
                            Value::string("Agenda"), Value(), Value(), Value::integer(frame->hWnd)});
    auto* again = dynamic_cast<kit::TMdiChild*>(kit::WindowFromHandle(kit::Handle(hChild.asInteger())));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRect(), moved);
    // The child's handle is the parent. The list gets the stored widths 90 and 15 instead of the
    // 60 and 60 passed here.
    const Value hList =
        rt::callFunction("CONFBRWNEW", {Value::integer(0), Value::integer(0), Value::integer(200),
                                        Value::integer(100), Value(), rt::textArray({"Uno", "Dos"}),
                                        Value::arrayOf({Value::integer(60), Value::integer(60)}), hChild});
    auto* sized = dynamic_cast<kit::TWBrowse*>(kit::WindowFromHandle(kit::Handle(hList.asInteger())));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->aColSizes, (std::vector<int>{90, 15}));
    // With no frame handle there is no MDI client, so no child is made and the call answers nil.
    EXPECT_TRUE(rt::callFunction("CONFMDICHILDNEW", {Value::integer(1), Value::integer(1), Value::integer(50),
                                                     Value::integer(50), Value::string("Suelta")})
                    .isNil());
    // The colour option's first step by name: the host reindexes the report dictionary.
    rt::callFunction("CDIRINFO", {});
    // RecordingHooks records each host call, so the last one recorded is the reindex.
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.back().cName, "DICTREINDEX");
}

}  // namespace
}  // namespace kx::looks

// Every kit class lists its data members in class order, base class first; design mode draws sizing dots
// and lets the mouse move and size a control.
#include <gtest/gtest.h>

#include <functional>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/date_pick.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/scroll_bar.h"
#include "platform/kit/controls/splitter.h"
#include "platform/kit/controls/tree_view.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/controls/web_view.h"
#include "platform/kit/design_mode.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Collects member names in DataMemberList order, which is the order under test.
std::vector<std::string> namesOf(const TWindow& window) {
    std::vector<std::string> names;
    for (const DataMember& member : window.DataMemberList())
        names.push_back(member.cName);
    return names;
}

// Searches the list by name. If the name is missing, it records a non-fatal failure and returns a
// default Value, so the checks that follow fail instead of crashing.
rt::Value valueOf(const TWindow& window, const std::string& cName) {
    for (const DataMember& member : window.DataMemberList())
        if (member.cName == cName) return member.uValue;
    ADD_FAILURE() << "no member " << cName;
    return {};
}

// Each class: an object of it, its parent's object, and the members it adds after its parent's, in order.
struct ClassCase {
    // The name that ClassName() must return.
    std::string cClass;
    // Builds a bare object of the class under test.
    std::function<std::shared_ptr<TWindow>()> make;
    // Builds an object of the parent class, whose whole member list must come first.
    std::function<std::shared_ptr<TWindow>()> makeParent;
    // The members the class adds after its parent's, in class order.
    std::vector<std::string> aOwn;
};

// Makes a default-constructed T as a TWindow. New is never called, so these lists come from bare
// objects.
template <class T>
std::function<std::shared_ptr<TWindow>()> maker() {
    return [] { return std::make_shared<T>(); };
}

TEST(DataMembers, EveryClassListsItsParentsMembersThenItsOwnInOrder) {
    // Each expected list is built from the parent's live list, so each case checks only its own
    // additions. Chained cases such as TMULTIGET over TGET over TCONTROL over TWINDOW cover the
    // whole line of classes. For example, TCHECKBOX must list all of TButton's members and then
    // bSetGet and bChange. TCBROWSE sits on TWBrowse, which has no case of its own.
    const std::vector<ClassCase> cases = {
        {"TCONTROL", maker<TControl>(), maker<TWindow>(), {"lBare", "cWinClass"}},
        {"TDIALOG",
         maker<TDialog>(),
         maker<TWindow>(),
         {"bStart", "bInit", "lCentered", "lModal", "nResult", "cKind", "oIcon"}},
        {"TMDIFRAME", maker<TMdiFrame>(), maker<TWindow>(), {"oIcon", "lFullScreen"}},
        {"TMDICLIENT", maker<TMdiClient>(), maker<TWindow>(), {"aWnd", "oFrame"}},
        {"TMDICHILD", maker<TMdiChild>(), maker<TWindow>(), {"oIcon"}},
        {"TSAY", maker<TSay>(), maker<TControl>(), {"bGet", "lUpdate", "cPicture", "lFondo"}},
        {"TGET",
         maker<TGet>(),
         maker<TControl>(),
         {"bSetGet", "cPicture", "cBuffer", "nPos", "nAnchor", "bChange", "lChanged", "lUpdate", "lSpinner",
          "nSpinMin", "nSpinMax"}},
        {"TMULTIGET", maker<TMultiGet>(), maker<TGet>(), {"nFirstLine"}},
        {"TBUTTON", maker<TButton>(), maker<TControl>(), {"bAction", "lDefault", "lPressed"}},
        {"TCHECKBOX", maker<TCheckBox>(), maker<TButton>(), {"bSetGet", "bChange"}},
        {"TRADIO", maker<TRadio>(), maker<TButton>(), {"bSetGet", "nOption", "bChange"}},
        {"TBTNBMP",
         maker<TBtnBmp>(),
         maker<TControl>(),
         {"cResName1", "cResName2", "cResName3", "cBmpFile1", "cBmpFile2", "cBmpFile3", "nPicture1",
          "nPicture2", "nPicture3", "bAction", "cAction", "cToolTipEx", "lGroup", "lPressed", "lBorder",
          "lAdjust", "oPopup"}},
        {"TBITMAP", maker<TBitmap>(), maker<TControl>(), {"cResName", "cBmpFile", "oImage", "lStretch"}},
        {"TCOMBOBOX", maker<TComboBox>(), maker<TControl>(), {"bSetGet", "aItems", "bChange", "nDropHeight"}},
        {"TLISTBOX", maker<TListBox>(), maker<TControl>(), {"bSetGet", "aItems", "bChange"}},
        {"TSCROLLBAR",
         maker<TScrollBar>(),
         maker<TControl>(),
         {"nMin", "nMax", "nPgStep", "nPos", "lVertical", "bGoUp", "bGoDown", "bPageUp", "bPageDown"}},
        {"TBAR", maker<TBar>(), maker<TControl>(), {"nMode", "nBtnWidth", "nBtnHeight", "l3D"}},
        {"TCBROWSE",
         maker<TCBrowse>(),
         maker<TWBrowse>(),
         {"aColumns", "lCellBrw", "nCell", "nFreeze", "nEClrFore", "nEClrBack", "lLogicDrop"}},
        {"TTREEVIEW", maker<TTreeView>(), maker<TControl>(), {"oImageList"}},
        {"TFOLDER", maker<TFolder>(), maker<TControl>(), {"aPrompts", "aDialogs", "nOption"}},
        {"TMETER",
         maker<TMeter>(),
         maker<TControl>(),
         {"bSetGet", "nTotal", "nActual", "cText", "lPercentage", "nClrBar", "nClrBText"}},
        {"TMSGBAR",
         maker<TMsgBar>(),
         maker<TControl>(),
         {"cMsgDef", "lCentered", "lInset", "lClock", "lDate", "lKbd", "cDateFormat"}},
        {"TDATEPICK", maker<TDatePick>(), maker<TControl>(), {"bSetGet", "bChange", "nField"}},
        {"TSPLITTER",
         maker<TSplitter>(),
         maker<TControl>(),
         {"lVertical", "aPrevCtrls", "aHindCtrls", "nMinSize"}},
        {"TWEBVIEW", maker<TWebView>(), maker<TControl>(), {"cUrl", "aHistory", "nHistory", "oEmbedding"}},
    };
    for (const ClassCase& c : cases) {
        std::shared_ptr<TWindow> object = c.make();
        EXPECT_EQ(object->ClassName(), c.cClass);
        // Takes the parent's list as it is now, so adding a member to a base class does not break
        // the cases for subclasses.
        std::vector<std::string> expected = namesOf(*c.makeParent());
        expected.insert(expected.end(), c.aOwn.begin(), c.aOwn.end());
        EXPECT_EQ(namesOf(*object), expected) << c.cClass;
    }
    // TWindow has no parent case, so only its ends are pinned: it starts with hWnd, nId, nStyle
    // and ends with Cargo.
    std::vector<std::string> window = namesOf(TWindow());
    // Asserting at least five names guards the three-name slice below and requires that some
    // members sit between the fixed start and Cargo.
    ASSERT_GE(window.size(), 5u);
    EXPECT_EQ(std::vector(window.begin(), window.begin() + 3),
              (std::vector<std::string>{"hWnd", "nId", "nStyle"}));
    EXPECT_EQ(window.back(), "Cargo");
}

// Checks that member values are read live from objects built with New, not from defaults kept
// elsewhere.
TEST(DataMembers, ValuesAreTheObjectsOwnAsRunTimeValues) {
    ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Miembros");
    auto bar = std::make_shared<TBar>();
    // New is called with only the owner, so the width, height and l3D checked below are the values
    // New sets.
    bar->New(dialog.get());
    auto combo = std::make_shared<TComboBox>();
    rt::Value chosen = rt::Value::string("dos");
    combo->New(10, 10, SetGetBlock(chosen), {"uno", "dos"}, dialog.get(), 80, 60);
    int pressed = 0;
    auto button = std::make_shared<TButton>();
    button->New(
        40, 10, "&Vale", dialog.get(), [&] { ++pressed; }, 60, 24);
    button->Cargo = rt::Value::integer(7);

    EXPECT_EQ(valueOf(*bar, "nBtnWidth").asInteger(), 25);
    EXPECT_EQ(valueOf(*bar, "nBtnHeight").asInteger(), 27);
    EXPECT_TRUE(valueOf(*bar, "l3D").asLogical());
    rt::Value items = valueOf(*combo, "aItems");
    ASSERT_TRUE(items.isArray());
    // Run-time arrays are indexed from 1, so item 2 of {"uno", "dos"} is "dos".
    EXPECT_EQ(items.array().at(2).string(), "dos");
    EXPECT_EQ(valueOf(*button, "cCaption").string(), "&Vale");
    EXPECT_EQ(valueOf(*button, "hWnd").asInteger(), button->hWnd);
    EXPECT_EQ(valueOf(*button, "Cargo").asInteger(), 7);
    // Another window is an object standing for it; a set action is a block that runs it.
    rt::Value owner = valueOf(*button, "oWnd");
    // A window member is held as an object value. Its text is just "Object", and WindowOfValue
    // turns it back into the same shared_ptr.
    EXPECT_EQ(MemberText(owner), "Object");
    EXPECT_EQ(WindowOfValue(owner), dialog);
    EXPECT_EQ(owner.object().className(), "TDIALOG");
    rt::Value action = valueOf(*button, "bAction");
    EXPECT_EQ(MemberText(action), "{|| ... }");
    // Evaluating the block runs the button's action, so pressed rises from 0 to 1.
    rt::eval(action);
    EXPECT_EQ(pressed, 1);
    // With no when action set, the member is nil.
    EXPECT_TRUE(valueOf(*button, "bWhen").isNil());
    rt::Value controls = valueOf(*dialog, "aControls");
    ASSERT_EQ(controls.array().size(), dialog->aControls.size());
    // Index size() is the last element in the 1-based array. It must be the last control in the
    // dialog's own aControls, so both lists keep the same order.
    EXPECT_EQ(WindowOfValue(controls.array().at(controls.array().size())), dialog->aControls.back());
    // The inspector reads the same members.
    EXPECT_EQ(button->PropertyText("cCaption"), "&Vale");
    // The width comes from New and is shown as plain digits.
    EXPECT_EQ(button->PropertyText("nWidth"), "60");
    // A true logical member is shown in its run-time form.
    EXPECT_EQ(bar->PropertyText("l3D"), ".T.");
}

TEST(DesignMode, DrawsEightDotsAndTheMouseMovesAndSizesTheControl) {
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Diseño");
    auto say = std::make_shared<TSay>();
    say->New(20, 30, Text("Etiqueta"), dialog.get(), "", nullptr, false, false, false, true, 0x000000,
             0xFFFFFF, 100, 40);
    // Turning on lDrag puts the label into design mode: sizing dots are drawn, and mouse drags
    // move or resize it instead of clicking it.
    say->lDrag = true;
    int clicks = 0;
    // Counts clicks so the test can show that the drags never reach the label's own click action.
    say->bLClicked = [&](int, int, unsigned) { ++clicks; };
    std::shared_ptr<Image> shot;
    std::vector<Rect> rects;
    // Saves the label's rectangle after each drag. Arguments to Rect::fromSize are top, left,
    // width and height.
    auto keep = [&] { rects.push_back(say->GetRect()); };
    // The snapshot is the first step, taken before any drag, so the dots checked below are at the
    // starting rectangle. Drag points are control-relative {x, y}.
    ScopedHeadless headless(Script()
                                .Run([&] { shot = headless->Snapshot(*dialog); })
                                .Drag(say->nId, {50, 20}, {60, 25})  // the body: moved
                                .Run(keep)
                                .Drag(say->nId, {98, 38}, {118, 48})  // the bottom right dot: sized
                                .Run(keep)
                                .Drag(say->nId, {2, 2}, {200, 100})  // the top left dot past the other corner
                                .Run(keep)
                                .Close());
    dialog->Activate();
    ASSERT_TRUE(shot);
    // The snapshot covers the whole dialog, so the client origin is added to the control's client
    // coordinates.
    Point origin = dialog->ClientOrigin();
    // The same top 20, left 30, 100 x 40 rectangle that New above set.
    Rect control = Rect::fromSize(20, 30, 100, 40);
    for (int nDot = 0; nDot < 8; ++nDot) {
        Rect dot = SizingDot(control, nDot);
        // Two pixels into each dot must be black (0).
        EXPECT_EQ(shot->PixelAt(origin.x + dot.left + 2, origin.y + dot.top + 2), 0u) << nDot;
    }
    // The point x = 30 + 40, y = 20 + 3 lies on the top edge but away from the dots, so it is not
    // black.
    EXPECT_NE(shot->PixelAt(origin.x + 30 + 40, origin.y + 20 + 3), 0u);  // between two dots
    ASSERT_EQ(rects.size(), 3u);
    // The body drag moves by {10, 5}: the left goes from 30 to 40, the top from 20 to 25, and the
    // size stays the same.
    EXPECT_EQ(rects[0], Rect::fromSize(25, 40, 100, 40));
    // Dragging the bottom-right dot from {98, 38} to {118, 48} adds 20 to the width and 10 to the
    // height.
    EXPECT_EQ(rects[1], Rect::fromSize(25, 40, 120, 50));
    // Dragging the top-left dot by {198, 98} goes past the opposite corner. The top and left stop
    // at the old bottom (25 + 50 = 75) and right (40 + 120 = 160), so the size becomes 0 x 0.
    EXPECT_EQ(rects[2], Rect::fromSize(75, 160, 0, 0));  // never below 0
    EXPECT_EQ(clicks, 0);                                // the control's own click stays out of it
}

}  // namespace
}  // namespace kx::kit

// The list windows' helpers: hot letters of a bar and the row editor over a list browse.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "ui/edit_line.h"
#include "ui/hot_keys.h"

namespace kx::ui {
namespace {

using rt::Value;

// The letter string pairs each letter with the bar control at the same position, matching either
// case. '+', Return and '-' stand for the first three controls. 'l' clicks nothing because its
// control's bWhen says no, 'q' is not in the string, and '5' is no letter.
TEST(HotKeys, AKeyClicksTheControlOfItsLetter) {
    kit::headless::ScopedHeadless headless;
    auto bar = kit::TDialog::NewInMemory(0, 0, 40, 400, "Barra", nullptr, true, kit::WS_POPUP);
    std::vector<int> clicked;
    // There are seven buttons, 30 pixels apart. Each one records its own number when clicked.
    for (int n = 1; n <= 7; ++n)
        std::make_shared<kit::TButton>()->New(
            0, n * 30, "b", bar.get(), [&clicked, n] { clicked.push_back(n); }, 28, 28);
    // aControls[4] is the fifth button, letter L.
    bar->aControls[4]->bWhen = [] { return false; };  // "L"
    struct Case {
        unsigned nKey;
        int nClicked;  // 0: nothing
    } cases[] = {{'+', 1}, {kit::VK_RETURN, 2}, {'-', 3}, {'z', 4}, {'Z', 4}, {'s', 7}, {'l', 0}, {'q', 0},
                 {'5', 0}};
    for (const Case& c : cases) {
        clicked.clear();
        ACTKEYS(c.nKey, *bar, "AMEZLFS");
        EXPECT_EQ(clicked, c.nClicked ? std::vector<int>{c.nClicked} : std::vector<int>{}) << c.nKey;
    }
    clicked.clear();
    // With "F" as the extra argument, Return clicks the control of F (button 6) instead of the
    // second one.
    ACTKEYS(kit::VK_RETURN, *bar, "AMEZLFS", "F");
    EXPECT_EQ(clicked, std::vector<int>{6});
}

// The fixture holds a TWBrowse with columns 60, 80 and 100 wide over a two-row array, with the
// second row selected. Editor positions are measured against that row.
class RowEditor : public ::testing::Test {
  protected:
    RowEditor() {
        dialog = kit::TDialog::NewInMemory(100, 50, 400, 500, "Lista", nullptr, true, kit::WS_POPUP);
        browse = std::make_shared<kit::TWBrowse>();
        browse->New(10, 10, 400, 200, nullptr, {"Uno", "Dos", "Tres"}, {60, 80, 100}, dialog.get(), "", {},
                    {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                    "ARRAY");
        browse->SetArray(
            Value::arrayOf({Value::arrayOf({Value::string("a"), Value::string("b"), Value::string("c")}),
                            Value::arrayOf({Value::string("d"), Value::string("e"), Value::string("f")})}));
        browse->GoDown();
    }
    // Each get made by this maker binds to values[i], starting at "x". values holds three slots,
    // so a row needs at most three fields. When there are at least two gets, the second one
    // accepts only while refuse is false.
    FieldMaker fields() {
        return [this](kit::TDialog& oDlg, std::vector<std::shared_ptr<kit::TGet>>& aGets,
                      std::shared_ptr<kit::TFont>) {
            for (std::size_t i = 0; i < aGets.size(); ++i) {
                values[i] = Value::string("x");
                aGets[i] = std::make_shared<kit::TGet>();
                aGets[i]->New(0, 0, kit::SetGetBlock(values[i]), &oDlg, 10, 10);
            }
            if (aGets.size() > 1) aGets[1]->bValid = [this] { return !refuse; };
        };
    }
    // Any top-level window not captioned "Lista" is taken as the editor, since the fixture dialog
    // is the only other one.
    static kit::TWindow& editor() {
        for (kit::TWindow* w : kit::TopLevelWindows())
            if (w->cCaption != "Lista") return *w;
        throw std::runtime_error("no editor");
    }
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<kit::TWBrowse> browse;
    Value values[3];
    bool refuse = false;
};

TEST_F(RowEditor, LaysLabelsAndFieldsOnTheColumnsAndTheButtonAfterTheLast) {
    int h = browse->nRowHeight();
    // The labels are expected exactly as tall as a Ms Sans Serif font of the browse font's size.
    int labelHeight = kit::TFont::New("Ms Sans Serif", browse->Font()->nWidth(), browse->Font()->nHeight())
                          ->Metrics()
                          .tmHeight;
    kit::Rect row = browse->SelectedRowRect();
    kit::Rect inTop = browse->RectInTopLevel();
    headless->GetScript()
        .Run([&] {
            kit::TWindow& e = editor();
            EXPECT_EQ(e.cCaption, "Editar");
            // The editor starts 4 pixels above the selected row, measured on screen through the
            // dialog and the browse's place in it. It is left-aligned with the row.
            EXPECT_EQ(e.nTop, dialog->nTop + inTop.top + row.top - 4);
            EXPECT_EQ(e.nLeft, dialog->nLeft + inTop.left + row.left);
            // Fields start below the labels. With labelHeight 13 and h 16, start is 18 and the
            // height is 16 + 19 + 18 + 18 - 1 = 70.
            int start = labelHeight + 5;
            EXPECT_EQ(e.nHeight(), h + 19 + start + 18 - 1);
            const auto& kids = e.Children();
            // Two labels, three fields, the button.
            ASSERT_EQ(kids.size(), 6u);
            // Each label takes its column's width, and the second starts at 62: 60 plus a 2-pixel
            // gap.
            EXPECT_EQ(kids[0]->GetRect(), kit::Rect::fromSize(1, 0, 60, labelHeight));
            EXPECT_EQ(kids[0]->nClrText, 0x800000u);
            EXPECT_EQ(kids[1]->GetRect(), kit::Rect::fromSize(1, 62, 80, labelHeight));
            EXPECT_EQ(kids[2]->GetRect(), kit::Rect::fromSize(start, 0, 60, h + 8));
            EXPECT_EQ(kids[3]->GetRect(), kit::Rect::fromSize(start, 62, 80, h + 8));
            // The third field starts at 62 + 80 + 2 = 144. The button starts 13 pixels after that
            // field ends at 244.
            EXPECT_EQ(kids[4]->GetRect(), kit::Rect::fromSize(start, 144, 100, h + 8));
            EXPECT_EQ(kids[5]->GetRect(), kit::Rect::fromSize(start, 244 + 13, 20, h + 8));
        })
        .Run([&] { refuse = true; })
        .Click(105)  // a field refuses: the editor stays
        .Run([&] { refuse = false; })
        .Click(105);
    // Only two labels are given, so the third column gets a field and no label.
    EXPECT_TRUE(LEDITLINE(*browse, Value::arrayOf({Value(), Value(), Value()}), fields(), nullptr, "Editar",
                          nullptr, nullptr, {"Uno", "Dos"}));
    EXPECT_TRUE(headless->GetScript().Empty());
}

TEST_F(RowEditor, AWhenThatSaysNoOpensNothingAndAboveMovesItUp) {
    // When the When block returns false, the call returns false and no window is opened or
    // recorded.
    EXPECT_FALSE(LEDITLINE(*browse, Value::arrayOf({Value()}), fields(), nullptr, "", [] { return false; }));
    EXPECT_TRUE(headless->Recordings().empty());
    int h = browse->nRowHeight();
    kit::Rect row = browse->SelectedRowRect();
    kit::Rect inTop = browse->RectInTopLevel();
    headless->GetScript()
        .Run([&] {
            kit::TWindow& e = editor();
            // With no labels and no caption, h = 16 gives a height of 36.
            int height = h + 19 + 1;  // no labels, no caption
            EXPECT_EQ(e.nHeight(), height);
            // An editor placed above the row moves up by its height less 4. For a height of 36,
            // its top is 32 pixels higher than the usual place.
            EXPECT_EQ(e.nTop, dialog->nTop + inTop.top + row.top - 4 - (height - 4));
        })
        .Key(kit::VK_ESCAPE);
    // The last argument asks for the editor above the row. Escape closes it, and the call returns
    // false.
    EXPECT_FALSE(LEDITLINE(*browse, Value::arrayOf({Value()}), fields(), nullptr, "", nullptr, nullptr, {},
                           std::nullopt, true));
}

}  // namespace
}  // namespace kx::ui

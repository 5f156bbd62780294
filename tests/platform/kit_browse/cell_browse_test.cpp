// The cell browse: cells selected and scrolled sideways past frozen columns, the plain cell editor and the
// memo editor over a copy.
#include "platform/kit/binding.h"
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/column.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "tests/platform/kit_browse/browse_fixture.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;
using rt::Value;

// Fixtures for a cell browse whose columns read and write the elements of one shared row.
class CellBrowse : public kxtest::BrowseTest {
  protected:
    // Six columns of 80 pixels over one array row, the first `nFreeze` frozen, in cell mode.
    std::shared_ptr<TCBrowse> sixColumns(int nFreeze) {
        auto browse = std::make_shared<TCBrowse>();
        browse->New(10, 10, 300, 100, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr,
                    nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
        // The row is kept in the fixture so that each column's block reads and writes its elements
        // while the test runs.
        row = Value::arrayOf({Value::string("1"), Value::string("2"), Value::string("3"), Value::string("4"),
                              Value::string("5"), Value::string("6")});
        browse->SetArray(Value::arrayOf({row}));
        // Column n reads element n, whose text is "n", under the heading "Cn". Each column is 80
        // pixels wide.
        for (int n = 1; n <= 6; ++n)
            browse->AddColumn(
                TColumn::New("C" + std::to_string(n), elementBlock(n), "", nullptr, nullptr, 0, 80));
        browse->nFreeze = nFreeze;
        browse->lCellBrw = true;
        return browse;
    }
    // A get/set block over element n of the row.
    rt::Value elementBlock(int n) {
        // The second argument is the block's text form.
        return rt::makeBlock(
            [this, n](rt::Args args) {
                // Called with an argument, the block stores it first and then returns the stored
                // element. Called without one, it only reads.
                if (!args.empty()) row.array().at(static_cast<std::size_t>(n)) = args[0];
                return row.array().at(static_cast<std::size_t>(n));
            },
            "{|x| row[n] }");
    }
    // Lists the columns the browse places in its width, in the order PlacedColumns gives them.
    static std::vector<int> shown(TCBrowse& browse) {
        std::vector<int> columns;
        for (const auto& placed : browse.PlacedColumns())
            columns.push_back(placed.nCol);
        return columns;
    }
    Value row;
};

// Column 1 is frozen. Columns 2 and 3 fill 240 of the 282 pixels, and column 4 is cut off. Going
// right to column 4 scrolls until it shows whole, giving {1, 3, 4, 5}. Going left only scrolls
// once the cell passes the first unfrozen column shown. Going into the frozen column leaves the
// scroll as it was.
TEST_F(CellBrowse, MovingAcrossCellsScrollsTheUnfrozenColumnsAndKeepsTheFrozenOnes) {
    struct Step {
        const char* name;
        void (TCBrowse::*move)();
        int nCell;
        std::vector<int> shown;
    };
    // 282 inner pixels hold three columns and part of a fourth.
    const std::vector<Step> steps = {
        {"right", &TCBrowse::GoRight, 2, {1, 2, 3, 4}},
        {"right", &TCBrowse::GoRight, 3, {1, 2, 3, 4}},
        {"right past the edge", &TCBrowse::GoRight, 4, {1, 3, 4, 5}},
        {"right again", &TCBrowse::GoRight, 5, {1, 4, 5, 6}},
        {"right to the last", &TCBrowse::GoRight, 6, {1, 5, 6}},
        {"right at the last", &TCBrowse::GoRight, 6, {1, 5, 6}},
        {"left", &TCBrowse::GoLeft, 5, {1, 5, 6}},
        {"left past the first shown", &TCBrowse::GoLeft, 4, {1, 4, 5, 6}},
        {"left", &TCBrowse::GoLeft, 3, {1, 3, 4, 5}},
        {"left", &TCBrowse::GoLeft, 2, {1, 2, 3, 4}},
        {"left into the frozen column", &TCBrowse::GoLeft, 1, {1, 2, 3, 4}},
    };
    auto browse = sixColumns(1);
    for (const Step& s : steps) {
        (browse.get()->*s.move)();
        EXPECT_EQ(browse->nCell, s.nCell) << s.name;
        EXPECT_EQ(shown(*browse), s.shown) << s.name;
        // Only the selected cell is lit in the selected row.
        browse->lFocused = true;
        auto cells = browse->RowCells(1, true);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(cells[static_cast<std::size_t>(n - 1)].nBack == browse->nClrBackFocus, n == s.nCell)
                << s.name << " column " << n;
    }
}

// Columns take 80 pixels each from the left, so x = 200 falls in column 3. The y is the middle of
// the first data row below the header.
TEST_F(CellBrowse, AClickSelectsTheCellUnderTheMouse) {
    auto browse = sixColumns(1);
    ScopedHeadless scripted(
        Script().ClickAt(browse->nId, {200, 2 + browse->nRowHeight() * 3 / 2}).Run([&] { dialog->End(); }));
    dialog->Activate();
    EXPECT_EQ(browse->nCell, 3);
}

// The editor's field is control 100. The typed "x" takes the first position, and the value keeps
// its width of three.
TEST_F(CellBrowse, ThePlainEditorGivesTheTypedValueOnEnterAndNothingOnEscape) {
    auto browse = sixColumns(0);
    Value value = Value::string("2  ");
    {
        ScopedHeadless scripted(Script().Type(100, "x").Key(VK_RETURN));
        EXPECT_TRUE(browse->lEditCol(2, value));
    }
    EXPECT_EQ(value.string(), "x  ");
    {
        // Escape gives false and leaves the value as the previous edit left it.
        ScopedHeadless scripted(Script().Type(100, "y").Key(VK_ESCAPE));
        EXPECT_FALSE(browse->lEditCol(2, value));
    }
    EXPECT_EQ(value.string(), "x  ");
}

// The valid action answers false first and true after that. The first Enter is refused and its
// error text goes to MSGSTOP. The second Enter is accepted.
TEST_F(CellBrowse, WhileTheValidActionRefusesEnterShowsTheErrorTextAndTheEditorStays) {
    static std::vector<std::string> stops;  // the registration outlives the test
    // Registering MSGSTOP captures the error text instead of showing it.
    rt::registerFunction("MSGSTOP", [](rt::Args args) {
        stops.push_back(args[0].string());
        return Value();
    });
    auto browse = sixColumns(0);
    Value value = Value::string("2  ");
    int asked = 0;
    ScopedHeadless scripted(Script().Type(100, "x").Key(VK_RETURN).Key(VK_RETURN));
    EXPECT_TRUE(browse->lEditCol(
        2, value, "", [&] { return ++asked > 1; }, std::nullopt, std::nullopt, "", "Valor no admitido"));
    // Exactly one message, because only the first Enter was refused.
    EXPECT_EQ(stops, std::vector<std::string>{"Valor no admitido"});
    EXPECT_EQ(value.string(), "x  ");
}

TEST_F(CellBrowse, AMemoOpensTheMemoEditorTitledWithTheHeadingOnACopy) {
    auto browse = sixColumns(0);
    Value memo = Value::memo("uno");
    {
        // Typing goes in before the existing text. Escape drops the edit.
        ScopedHeadless scripted(Script().Type(100, "dos ").Key(VK_ESCAPE));
        EXPECT_FALSE(browse->lEditCol(3, memo));
        // The first recorded window is the memo editor, titled with column 3's heading.
        EXPECT_EQ(scripted->Recordings().at(0).cTitle, "C3");
    }
    // The editor worked on a copy, so the value is untouched after Escape.
    EXPECT_EQ(memo.string(), "uno");
    {
        // Control 101 accepts the memo.
        ScopedHeadless scripted(Script().Type(100, "dos ").Click(101));
        EXPECT_TRUE(browse->lEditCol(3, memo));
    }
    // "dos " went in before "uno", and the result stays a memo.
    EXPECT_EQ(memo.string(), "dos uno");
    EXPECT_TRUE(memo.isMemo());
}

}  // namespace
}  // namespace kx::kit

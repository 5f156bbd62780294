// The mouse and the keyboard on a browse's header and rows: columns dragged onto each other (not when dropped
// near the right edge or off the header), a column's width dragged, a header double-click ordering the table
// by the column's tag, and incremental seek with backspace.
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/controls/scroll_bar.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "platform/rt/set.h"
#include "tests/platform/kit_browse/browse_fixture.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;
using rt::Value;

class BrowseInput : public kxtest::BrowseTest {
  protected:
    std::shared_ptr<TWBrowse> arrayBrowse() {
        auto browse = std::make_shared<TWBrowse>();
        browse->New(10, 10, 300, 100, nullptr, {"A", "B", "C", "D"}, {60, 60, 60, 60}, dialog.get(), "", {},
                    {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                    "ARRAY");
        browse->SetArray(Value::arrayOf({Value::arrayOf(
            {Value::string("a1"), Value::string("b1"), Value::string("c1"), Value::string("d1")})}));
        return browse;
    }
    // Runs the script in the dialog, then closes it.
    void run(Script script) {
        script.Run([this] { dialog->End(); });
        ScopedHeadless scripted(std::move(script));
        dialog->Activate();
    }
    // A point of the header of the browse, `x` pixels from its left edge.
    static Point header(TWBrowse& browse, int x) { return {x, 2 + browse.nRowHeight() / 2}; }
};

TEST_F(BrowseInput, AHeaderDroppedOnAnotherSwapsTheColumnsUnlessNearTheRightEdgeOrOffTheHeader) {
    struct Case {
        const char* name;
        int dropX;    // from the browse's left edge; the inner area ends 17 pixels before the right edge
        bool onRows;  // dropped on the first data row instead of the header
        std::vector<std::string> headers;
    };
    const int right = 300 - 17;
    const std::vector<Case> cases = {
        {"onto the third column", 150, false, {"C", "B", "A", "D"}},
        {"onto the last column, clear of the edge", right - 20, false, {"D", "B", "C", "A"}},
        {"onto the last column, within 16 pixels of the edge", right - 10, false, {"A", "B", "C", "D"}},
        {"onto a row", 150, true, {"A", "B", "C", "D"}},
        {"onto itself", 40, false, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        auto browse = arrayBrowse();
        Point from = header(*browse, 30);
        Point to = header(*browse, c.dropX);
        if (c.onRows) to.y += browse->nRowHeight();
        run(Script().Drag(browse->nId, from, to));
        EXPECT_EQ(browse->aHeaders, c.headers) << c.name;
        // The cells follow their headers.
        EXPECT_EQ(browse->RowCells(1, false)[0].cText, std::string(1, char(c.headers[0][0] + 32)) + "1")
            << c.name;
        dialog = TDialog::NewInMemory(0, 0, 400, 500, "Listas", nullptr, true, WS_POPUP);
    }
}

TEST_F(BrowseInput, TheScrollBarsThumbDraggedMovesToTheRowItStandsForAndAVeryLongListMovesAPage) {
    auto browse = std::make_shared<TWBrowse>();
    browse->New(10, 10, 300, 100, nullptr, {"A", "B"}, {60, 60}, dialog.get(), "", {}, {}, nullptr, nullptr,
                nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ARRAY");
    browse->SetArray(makeArray(100));
    // The bar lies inside the border at the right: 16 pixels wide, arrows of 16, a track of 50 for the
    // thumb's top; a thumb let go 25 pixels down the track stands for row 1 + 25 * 99 / 50.
    const Rect bar{1, 283, 99, 299};
    auto thumbMiddle = [&] {
        Rect thumb = ScrollBarThumb(bar, true, 1, 100, browse->oVScroll->nPos);
        return Point{291, (thumb.top + thumb.bottom) / 2};
    };
    struct Case {
        const char* name;
        int dropY;  // where the thumb's middle is let go
        std::int64_t nAt;
    };
    const Case cases[] = {
        {"halfway down the track", 1 + 16 + 8 + 25, 51},
        {"past the bottom", 98, 100},
        {"on the top arrow", 0, 1},
        {"where it was", -1, 1},
    };
    for (const Case& c : cases) {
        Point from = thumbMiddle();
        run(Script().Drag(browse->nId, from, {from.x, c.dropY < 0 ? from.y : c.dropY}));
        EXPECT_EQ(browse->nAt, c.nAt) << c.name;
        EXPECT_EQ(thumbMiddle().y, ScrollBarThumb(bar, true, 1, 100, c.nAt).top + 8) << c.name;
        dialog = TDialog::NewInMemory(0, 0, 400, 500, "Listas", nullptr, true, WS_POPUP);
        browse->oWnd = dialog.get();
        dialog->AddControl(browse);
    }
    browse->bLogicLen = [] { return TWBrowse::kHugeLen; };
    browse->Refresh();
    int page = browse->nRowCount();
    Point from = thumbMiddle();
    run(Script().Drag(browse->nId, from, {from.x, from.y + 30}));
    EXPECT_EQ(browse->nAt, page + 1);
}

TEST_F(BrowseInput, DraggingAColumnsRightEdgeSetsItsWidth) {
    auto browse = arrayBrowse();
    run(Script().Drag(browse->nId, header(*browse, 121), header(*browse, 146)));
    EXPECT_EQ(browse->GetColSizes(), (std::vector<int>{60, 85, 60, 60}));
    EXPECT_EQ(browse->aHeaders, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(BrowseInput, DoubleClickingAHeaderOrdersTheTableByTheColumnsTag) {
    makeTable("ROWS", {3, 1, 2});
    call("ORDCREATE", {Value::string(""), Value::string("NAME"), Value::string("NAME")});
    call("ORDSETFOCUS", {Value::string("CODE")});
    auto browse = std::make_shared<TCBrowse>();
    browse->New(10, 10, 300, 100, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr,
                nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ROWS");
    auto code = TColumn::New("Codigo", Value(), "", nullptr, nullptr, 0, 60);
    code->cOrder = "CODE";
    auto name = TColumn::New("Nombre", Value(), "", nullptr, nullptr, 0, 100);
    name->cOrder = "NAME";
    browse->AddColumn(code);
    browse->AddColumn(name);
    run(Script().DoubleClick(browse->nId, header(*browse, 90)));
    EXPECT_EQ(call("ORDSETFOCUS").string(), "NAME");
    run(Script().DoubleClick(browse->nId, header(*browse, 20)));
    EXPECT_EQ(call("ORDSETFOCUS").string(), "CODE");
}

TEST_F(BrowseInput, TypedKeysSeekInTheOrderAndBackspaceTakesTheLastOneBack) {
    std::vector<int> stored;
    for (int n = 25; n >= 1; --n)
        stored.push_back(n);
    makeTable("ROWS", stored);
    auto browse = std::make_shared<TWBrowse>();
    browse->New(10, 10, 300, 100, nullptr, {"Codigo", "Nombre"}, {60, 120}, dialog.get());
    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(codeOf("ROWS") + " " + browse->cSeek); };
    run(Script()
            .Type(browse->nId, "1")
            .Run(note)
            .Type(browse->nId, "2")
            .Run(note)
            .Type(browse->nId, "\b")
            .Run(note)
            .Type(browse->nId, "\b")
            .Run(note)
            .Type(browse->nId, "9")
            .Run(note));
    EXPECT_EQ(seen, (std::vector<std::string>{"10 1", "12 12", "10 1", "01 ", "25 9"}));
}

TEST_F(BrowseInput, AfterItsRowIsDeletedTheBrowseStandsOnTheNextOne) {
    rt::set(rt::SetOption::Deleted, Value::logical(true));
    makeTable("ROWS", {1, 2, 3});
    auto browse = std::make_shared<TWBrowse>();
    browse->New(10, 10, 300, 100, nullptr, {"Codigo", "Nombre"}, {60, 120}, dialog.get());
    browse->GoDown();
    call("DBDELETE");
    browse->BugUp();
    EXPECT_EQ(codeOf("ROWS"), "03");
    call("DBDELETE");  // the last row: the one before it takes its place
    browse->BugUp();
    EXPECT_EQ(codeOf("ROWS"), "01");
    EXPECT_EQ(browse->nRowPos, 1);
}

TEST_F(BrowseInput, TheUserChoosesTheBrowsesFont) {
    auto browse = arrayBrowse();
    FontChoice chosen;
    chosen.font.cFaceName = "Courier New";
    chosen.font.nHeight = -16;
    ScopedHeadless scripted(Script().ChooseFont(chosen));
    browse->SelFont();
    EXPECT_EQ(browse->Font()->cFaceName(), "Courier New");
    EXPECT_EQ(browse->Font()->nHeight(), -16);
}

}  // namespace
}  // namespace kx::kit

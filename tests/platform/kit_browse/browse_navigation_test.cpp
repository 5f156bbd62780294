// Moving through a browse over a table in a tag's order and over an array: the same moves from the top, the
// middle and the bottom give the same selected row, screen row and end flags, painting leaves the current
// row where it was, and the row count is not asked while paging.
#include <functional>

#include "platform/kit/image.h"
#include "platform/rt/array.h"
#include "tests/platform/kit_browse/browse_fixture.h"

namespace kx::kit {
namespace {

using rt::Value;

enum class Start { Top, Middle, Bottom };

struct Move {
    const char* name;
    Start start;
    std::function<void(TWBrowse&)> move;
    const char* code;  // the selected row after the move
    int nRowPos;
    bool lHitTop;
    bool lHitBottom;
};

const std::vector<Move>& moves() {
    static const std::vector<Move> table = {
        {"down from the top", Start::Top, &TWBrowse::GoDown, "02", 2, false, false},
        {"page down from the top", Start::Top, &TWBrowse::PageDown, "11", 1, false, false},
        {"page up at the top", Start::Top, &TWBrowse::PageUp, "01", 1, true, false},
        {"up at the top", Start::Top, &TWBrowse::GoUp, "01", 1, true, false},
        {"bottom from the top", Start::Top, &TWBrowse::GoBottom, "25", 10, false, true},
        {"down in the middle", Start::Middle, &TWBrowse::GoDown, "14", 10, false, false},
        {"page down in the middle", Start::Middle, &TWBrowse::PageDown, "23", 10, false, false},
        {"page up in the middle", Start::Middle, &TWBrowse::PageUp, "03", 3, false, false},
        {"top from the middle", Start::Middle, &TWBrowse::GoTop, "01", 1, true, false},
        {"down at the bottom", Start::Bottom, &TWBrowse::GoDown, "25", 10, false, true},
        {"page down at the bottom", Start::Bottom, &TWBrowse::PageDown, "25", 10, false, true},
        {"page up from the bottom", Start::Bottom, &TWBrowse::PageUp, "15", 10, false, false},
        {"up from the bottom", Start::Bottom, &TWBrowse::GoUp, "24", 9, false, false},
        {"second page down ends on the last row", Start::Middle,
         [](TWBrowse& b) {
             b.PageDown();
             b.PageDown();
         },
         "25", 10, false, true},
    };
    return table;
}

class BrowseNavigation : public kxtest::BrowseTest {
  protected:
    // Runs every move on a browse made by `make`, whose current row `current` reads.
    void runMoves(const std::function<std::shared_ptr<TWBrowse>()>& make,
                  const std::function<std::string()>& current) {
        for (const Move& m : moves()) {
            auto browse = make();
            fitRows(*browse, 10);
            int lengthAsked = 0;
            auto length = browse->bLogicLen;
            browse->bLogicLen = [&] {
                ++lengthAsked;
                return length();
            };
            browse->Refresh();
            browse->GoTop();
            if (m.start == Start::Middle)
                for (int n = 0; n < 12; ++n)
                    browse->GoDown();
            if (m.start == Start::Bottom) browse->GoBottom();
            lengthAsked = 0;
            m.move(*browse);
            EXPECT_EQ(current(), m.code) << m.name;
            EXPECT_EQ(browse->nRowPos, m.nRowPos) << m.name;
            EXPECT_EQ(browse->lHitTop, m.lHitTop) << m.name;
            EXPECT_EQ(browse->lHitBottom, m.lHitBottom) << m.name;
            EXPECT_EQ(lengthAsked, 0) << m.name;
            snapshot();
            EXPECT_EQ(current(), m.code) << m.name << " (after painting)";
            EXPECT_EQ(browse->nRowPos, m.nRowPos) << m.name << " (after painting)";
            dialog->aControls.clear();
            dialog->SetChildren({});
        }
    }
};

TEST_F(BrowseNavigation, ATableInItsTagsOrderMovesAsAnArrayDoes) {
    // Stored out of order: the tag decides the rows' order.
    std::vector<int> stored;
    for (int n = 25; n >= 1; n -= 2)
        stored.push_back(n);
    for (int n = 2; n <= 24; n += 2)
        stored.push_back(n);
    makeTable("ROWS", stored);
    runMoves(
        [&] {
            auto browse = std::make_shared<TWBrowse>();
            browse->New(10, 10, 300, 100, nullptr, {"Codigo", "Nombre"}, {60, 120}, dialog.get());
            EXPECT_EQ(browse->cAlias, "ROWS");  // the current work area's alias
            return browse;
        },
        [] { return codeOf("ROWS"); });
    EXPECT_TRUE(raised.empty());
}

TEST_F(BrowseNavigation, AnArrayMovesThroughItsRows) {
    Value rows = makeArray(25);
    TWBrowse* shown = nullptr;
    runMoves(
        [&] {
            auto browse = std::make_shared<TWBrowse>();
            browse->New(10, 10, 300, 100, nullptr, {"Codigo", "Nombre"}, {60, 120}, dialog.get(), "", {}, {},
                        nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                        "ARRAY");
            browse->SetArray(rows);
            shown = browse.get();
            return browse;
        },
        [&] { return rows.array().at(static_cast<std::size_t>(shown->nAt)).array().at(1).string(); });
}

}  // namespace
}  // namespace kx::kit

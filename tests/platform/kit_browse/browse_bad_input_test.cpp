// Browses given what they cannot show draw what they can and go on: a closed or detached alias, an empty
// array, no rows, negative widths, column numbers past the columns, and a row action that fails (its failure
// goes to the run time's error block).
#include <functional>
#include <stdexcept>

#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/image.h"
#include "platform/rt/block.h"
#include "tests/platform/kit_browse/browse_fixture.h"

namespace kx::kit {
namespace {

using rt::Value;

// Uses the browse fixture unchanged so its helpers can be called through the test's own name.
class BrowseBadInput : public kxtest::BrowseTest {};

// Each case builds a new browse on the three-row "ROWS" table. It has a column that reads field 1
// and one with an empty value. The case then spoils the browse, moves through it and must still
// produce a picture. Only the failing cell may leave anything in raised.
TEST_F(BrowseBadInput, DrawsWhatItCanAndKeepsGoing) {
    makeTable("ROWS", {1, 2, 3});
    struct Case {
        const char* name;
        std::function<void(TCBrowse&)> spoil;
        bool lRaises;
    };
    const std::vector<Case> cases = {
        {"an alias that is not open", [](TCBrowse& b) { b.SetAlias("NOPE"); }, false},
        {"a detached alias", [](TCBrowse& b) { b.cAlias = ""; }, false},
        {"an empty array", [](TCBrowse& b) { b.SetArray(Value::newArray(0)); }, false},
        {"no rows by count",
         [](TCBrowse& b) {
             b.bLogicLen = [] { return std::int64_t{0}; };
             // Refresh makes the browse read the new count of zero.
             b.Refresh();
         },
         false},
        {"negative widths",
         [](TCBrowse& b) {
             b.aColSizes = {-5, -40};
         },
         false},
        {"columns past the last",
         [](TCBrowse& b) {
             // These values are past the last of the two columns.
             b.nColPos = 99;
             b.nFreeze = 99;
             b.lCellBrw = true;
             b.HiliteCell(99);
             b.GoRight();
         },
         false},
        {"a failing cell",
         [](TCBrowse& b) {
             // A throwing bPicture is the only case whose failure must reach the run time's error
             // block.
             b.aColumns[0]->bPicture = []() -> std::string { throw std::runtime_error("sin imagen"); };
         },
         true},
    };
    for (const Case& c : cases) {
        // raised is cleared for each case so that one case's error cannot count for the next.
        raised.clear();
        auto browse = std::make_shared<TCBrowse>();
        browse->New(10, 10, 200, 100, nullptr, {}, {}, dialog.get(), "", {}, {}, nullptr, nullptr, nullptr,
                    nullptr, nullptr, std::nullopt, std::nullopt, "", false, "ROWS");
        browse->AddColumn(TColumn::New(
            "Codigo", rt::makeBlock([](rt::Args) { return call("FIELDGET", {Value::integer(1)}); })));
        browse->AddColumn(TColumn::New("Nombre", Value()));
        c.spoil(*browse);
        // The moves go down and to the bottom, then back up and to the top, called through members
        // of TWBrowse.
        for (auto move : {&TWBrowse::GoDown, &TWBrowse::PageDown, &TWBrowse::GoBottom, &TWBrowse::PageUp,
                          &TWBrowse::GoTop, &TWBrowse::GoUp})
            (browse.get()->*move)();
        EXPECT_NE(snapshot(), nullptr) << c.name;
        EXPECT_EQ(!raised.empty(), c.lRaises) << c.name;
        // The browse is removed from the dialog so the next case draws only its own. The dialog
        // itself stays created after the first snapshot.
        dialog->aControls.clear();
        dialog->SetChildren({});
    }
}

}  // namespace
}  // namespace kx::kit

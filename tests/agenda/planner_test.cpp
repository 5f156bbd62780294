// The yearly planner: its tables, the days of a year, the grid's ranges, and the planning dialog driven
// without a display (marking days and ranges, the blink on the test clock, what is stored).

#include <gtest/gtest.h>

#include "agenda/planner_calendar.h"
#include "agenda/planner_dialog.h"
#include "agenda/planner_grid.h"
#include "agenda/planner_painting.h"
#include "agenda/planner_tables.h"
#include "agenda/planner_window.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/messages.h"
#include "platform/kit/timer.h"
#include "platform/rt/dates.h"
#include "tests/agenda/agenda_fixture.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/support/manual_clock.h"

namespace kx::agenda {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// The leap year 2012 and the plain year 2011 are filled in turn. Each month holds one letter per
// day and spaces past its last day. In January 2012 the seventh letter, day 7, is 'D' and the
// eighth, day 8, is 'E'.
TEST(PlannerCalendar, ANewYearMarksEveryDayThatExistsAndOnlyThose) {
    Planning leap = BlankPlanning();
    FillYear(leap, "2012");
    EXPECT_EQ(leap.aMonths[0].substr(0, 9), "ECCCCCDEC");  // 1 January 2012 was a Sunday
    // substr(27) starts at day 28, so "CC  " is days 28 and 29 followed by the spaces for the 30th
    // and 31st that February lacks.
    EXPECT_EQ(leap.aMonths[1].substr(27), "CC  ");         // 29 February, no 30 or 31
    // Index 30 is day 31, so April keeps a space there.
    EXPECT_EQ(leap.aMonths[3][30], ' ');                   // no 31 April
    Planning plain = BlankPlanning();
    FillYear(plain, "2011");
    EXPECT_EQ(plain.aMonths[1].substr(27), "C   ");
    EXPECT_EQ(plain.cAnio, "2011");

    // Each case gives a day, a month and a year with the day number DFECHA should return and the
    // letter CDEVLETRA should return. A day that does not exist, or a year that is not four
    // digits, gives 0 and "".
    struct Case {
        int nDay, nMonth;
        const char* cYear;
        std::int32_t nDate;
        const char* cLetter;
    };
    for (const Case& c : {Case{7, 1, "2012", rt::dayNumber(2012, 1, 7), "S"},
                          Case{29, 2, "2012", rt::dayNumber(2012, 2, 29), "X"}, Case{29, 2, "2011", 0, ""},
                          Case{31, 12, "2011", rt::dayNumber(2011, 12, 31), "S"},
                          Case{1, 1, "12", 0, ""},  // not four digits: no days
                          Case{1, 1, "20a1", 0, ""}}) {
        // 29 February 2011 does not exist, so it gets 0 and "" just as the years "12" and "20a1"
        // do.
        EXPECT_EQ(DFECHA(c.nDay, c.nMonth, c.cYear).dayNumber(), c.nDate)
            << c.nDay << "/" << c.nMonth << "/" << c.cYear;
        EXPECT_EQ(CDEVLETRA(c.nDay, c.nMonth, c.cYear), c.cLetter) << c.nDay << "/" << c.nMonth;
    }
}

TEST(PlannerGrid, CellsAndRangesWalkCellIndicesWhicheverCornerComesFirst) {
    // A frame of 31 x 12 cells of 7 x 5 pixels (small cells).
    const GridGeometry grid = GridGeometry::Measure({10, 20, 10 + 61, 20 + 219}, 10, 20);
    // 217 is 31 cells of 7 pixels and 60 is 12 rows of 5.
    EXPECT_EQ(grid.nWidth, 217);
    EXPECT_EQ(grid.nHeight, 60);
    EXPECT_EQ(grid.CellAt(10 + 1, 20 + 1), (Cell{1, 1}));
    EXPECT_EQ(grid.CellAt(10 + 59, 20 + 216), (Cell{31, 12}));
    // Inside excludes the frame's own edge: x 10 is its left border, while (11, 21) is one pixel
    // in.
    EXPECT_FALSE(grid.Inside(10, 30));  // on the edge
    EXPECT_TRUE(grid.Inside(11, 21));
    // CellFill's second argument changes the rectangle it returns: false gives a left of 8, while
    // true gives a top measured from the frame's top of 20.
    EXPECT_EQ(grid.CellFill({2, 3}, false).left, 8);
    EXPECT_EQ(grid.CellFill({2, 3}, true).top, 10 + 11);

    // RangeCells walks the rectangle spanned by two corners in either order. Front is the corner
    // with the lowest day and month and back the highest. Corners off the grid are held to it:
    // {-2,0} with {2,1} becomes {1,1} to {2,1}, which is 2 cells, and {40,14} becomes {31,12}.
    struct Case {
        Cell oFirst, oSecond;
        std::size_t nCells;
        Cell oFront, oBack;
    };
    for (const Case& c : {Case{{3, 3}, {1, 1}, 9, {1, 1}, {3, 3}}, Case{{1, 3}, {3, 1}, 9, {1, 1}, {3, 3}},
                          Case{{5, 5}, {5, 5}, 1, {5, 5}, {5, 5}},
                          Case{{-2, 0}, {2, 1}, 2, {1, 1}, {2, 1}},  // a first corner left of the grid
                          Case{{30, 12}, {40, 14}, 2, {30, 12}, {31, 12}}}) {
        const std::vector<Cell> cells = RangeCells(c.oFirst, c.oSecond);
        ASSERT_EQ(cells.size(), c.nCells);
        EXPECT_EQ(cells.front(), c.oFront);
        EXPECT_EQ(cells.back(), c.oBack);
    }
}

// The fixture grants the planner's menu option before each test. It ends any planner window still
// open so that no test leaves it to the next.
class Planner : public kxtest::AgendaTest {
  protected:
    Planner() {
        db::registerEngineFunctions();  // the lists read their tables through them, as in a program
        grant("2");
    }
    ~Planner() override {
        // oWnd is weak, so lock gives null once the window is gone, and End is skipped for a
        // window that already ended.
        if (auto window = plannerSession().oWnd.lock(); window && !window->lEnded()) window->End();
    }
    // Records a fresh menu item as the option "PlannWin" with the given access and installs it.
    // The tests later read option->lChecked to see whether the window is open.
    void grant(const std::string& cAccess) {
        menus::OptionTables tables;
        option = std::make_shared<kit::TMenuItem>();
        tables.Record(1, option, "PlannWin", cAccess);
        menus::InstallOptions(tables, nullptr);
    }
    kit::TWBrowse& plannings() { return *plannerSession().oBrw.lock(); }
    // The point of a day in the dialog's grid, in the grid frame's own coordinates.
    static kit::Point dayPoint(int nDay, int nMonth) {
        // Points at the middle of the cell. With cells of 7 by 5 pixels, day 3 of month 3 gives
        // ((3 - 0.5) * 7, (3 - 0.5) * 5) = (17, 12) after truncation.
        const GridGeometry& g = planningDialog().oGrid;
        return {int((nDay - 0.5) * g.nCellWidth), int((nMonth - 0.5) * g.nCellHeight)};
    }
    // The colour shown at a day's fill, just inside its corner.
    static kit::Colour shownAt(kit::headless::HeadlessBackend& backend, int nDay, int nMonth) {
        kit::TDialog& dialog = *planningDialog().oDlg;
        const kit::Rect fill = planningDialog().oGrid.CellFill({nDay, nMonth}, true);
        const kit::Point origin = dialog.ClientOrigin();
        // The snapshot is addressed from the dialog's own origin, so the client origin is added.
        // The extra 1 keeps the read off the fill's border.
        return backend.Snapshot(dialog)->PixelAt(origin.x + fill.left + 1, origin.y + fill.top + 1);
    }
    static void selectConcept(char cKey) {
        db::WorkArea& concepts = *db::workspace().area(plannerSession().cConceptAlias);
        // The seek moves the concept table to the row with this key, so later marks use that
        // concept; the test fails if the key is missing.
        ASSERT_TRUE(db::seek(concepts, Value::string(std::string(1, cKey)), false));
    }

    // Timers run on this clock, so a blink happens only when a test advances it.
    kxtest::ManualClock clock;
    std::shared_ptr<kit::TMenuItem> option;
};

// On a first start both tables and their indexes are created. Opening the window checks the option
// and ending it unchecks it.
TEST_F(Planner, AFirstStartMakesBothTablesWithTheSixteenConceptsAndTheirTagsOverLiveRows) {
    ScopedHeadless headless;
    EXPECT_TRUE(PlannerFilesMissing());
    PLANNWIN();
    EXPECT_TRUE(option->lChecked);
    EXPECT_EQ(plannings().aHeaders, (std::vector<std::string>{kxtest::cp("Título"), kxtest::cp("Año")}));
    const std::string concepts = dbfread("ConcPlan.dbf");
    EXPECT_EQ(concepts.substr(0, concepts.find('\n')),
              "  CCONCEP=\"Festivo nacional\" NCOLOR=128 CCLAVE=\"A\"");
    // The 8 skips the text CCLAVE=" to read the key letter of each concept row, one per row in
    // table order.
    std::string keys;
    for (std::size_t at = concepts.find("CCLAVE=\""); at != std::string::npos;
         at = concepts.find("CCLAVE=\"", at + 1))
        keys += concepts[at + 8];
    EXPECT_EQ(keys, "ABCDEHIJKLMNOPQR");
    // Each .cdx file is counted for its filter expression: 2 in the planning index and 1 in the
    // concept index.
    EXPECT_EQ(kxtest::runPython("print(open(r'" + startFile("PlannWin.cdx").string() +
                                "', 'rb').read().count(b'.NOT. DELETED()'), open(r'" +
                                startFile("ConcPlan.cdx").string() +
                                "', 'rb').read().count(b'.NOT. DELETED()'))\n"),
              "2 1\n");
    plannerSession().oWnd.lock()->End();
    EXPECT_FALSE(option->lChecked);
    // A lost index is built again, the rows kept.
    std::filesystem::remove(startFile("ConcPlan.cdx"));
    // With the index removed, CREAPLANNWIN rebuilds it and the table's rows stay byte for byte.
    CREAPLANNWIN();
    EXPECT_FALSE(PlannerFilesMissing());
    EXPECT_EQ(dbfread("ConcPlan.dbf"), concepts);
}

TEST_F(Planner, ANewPlanningFillsItsYearAndARangeOfTwoShiftClicksIsMarkedWithTheConcept) {
    ScopedHeadless headless;
    PLANNWIN();
    auto& backend = *headless;
    // The grid is measured once the dialog is up: the clicks are added then.
    backend.GetScript() = Script().Type(103, "Vacaciones").Type(102, "2012").Click(103).Run([&] {
        EXPECT_EQ(planningDialog().oPlanning.aMonths[2].substr(0, 3), "CCD");  // leaving the year filled it
        backend.GetScript()
            .Hold(kit::VK_SHIFT)
            .ClickAt(kGridFrame, dayPoint(3, 3))
            .Run([&] {
                // The first shift-click only sets a pending corner. It is painted in the concept's
                // colour, 128, while the stored letter stays 'D'.
                EXPECT_TRUE(planningDialog().lPending);
                EXPECT_EQ(shownAt(backend, 3, 3), 128u);  // shown, not stored
                EXPECT_EQ(planningDialog().oPlanning.aMonths[2][2], 'D');
            })
            .ClickAt(kGridFrame, dayPoint(1, 1))
            .Release(kit::VK_SHIFT)
            .Run([&] {
                // The second click closes the range from 3/3 to 1/1, which covers days 1 to 3 of
                // months 1 to 3, and clears the pending corner.
                EXPECT_FALSE(planningDialog().lPending);
                EXPECT_EQ(shownAt(backend, 2, 2), 128u);
                EXPECT_EQ(shownAt(backend, 4, 2), 16711680u);  // past the range: still a Saturday
                // The concept list in control 107 holds one row for each of the 16 concepts.
                EXPECT_EQ(dynamic_cast<kit::TWBrowse*>(planningDialog().oDlg->ControlById(107))->nLen, 16);
            })
            .Click(550);
    });
    // The script set above runs while INSPLANNING shows the dialog. Button 550 accepts it and the
    // row is stored.
    INSPLANNING(plannings(), true, false);
    const std::string rows = dbfread("PlannWin.dbf");
    // The rectangle shows as "AAA" at the start of January, February and March. No concept was
    // selected, so the first concept, 'A', is what gets stored.
    EXPECT_NE(rows.find("CTITULO=\"Vacaciones\" CANIO=\"2012\" MES1=\"AAACCCDECCCCCDECCCCCDECCCCCDECC\" "
                        "MES2=\"AAADECCCCCDECCCCCDECCCCCDECCC\" MES3=\"AAAECCCCCDECCCCCDECCCCCDECCCCCD\""),
              std::string::npos)
        << rows;
}

// Concept 'P' is shown as 16777215. A lone shift-click leaves a pending corner, and the next click
// without shift cancels it instead of marking.
TEST_F(Planner, APlainClickAfterTheFirstCornerCancelsAndTheFirstCornerBlinksWhiteAndBlackForAWhiteConcept) {
    ScopedHeadless headless;
    PLANNWIN();
    auto& backend = *headless;
    // Each call advances the clock by one blink period, fires the timers now due and reads the
    // cell of 10 May.
    const auto blink = [&] {
        clock.advance(std::chrono::milliseconds(kBlinkMilliseconds));
        kit::FireDueTimers();
        return shownAt(backend, 10, 5);
    };
    backend.GetScript() = Script().Type(103, "Blanco").Type(102, "2012").Click(103).Run([&] {
        selectConcept('P');
        backend.GetScript()
            .Hold(kit::VK_SHIFT)
            .ClickAt(kGridFrame, dayPoint(10, 5))
            .Release(kit::VK_SHIFT)
            .Run([&] {
                EXPECT_EQ(shownAt(backend, 10, 5), 16777215u);
                // One period turns the pending corner to 0 and the next turns it back.
                EXPECT_EQ(blink(), 0u);
                EXPECT_EQ(blink(), 16777215u);
            })
            .ClickAt(kGridFrame, dayPoint(12, 5))
            .Run([&] {
                EXPECT_FALSE(planningDialog().lPending);
                // The cancelled corner shows its stored letter's colour again, and 12 May, a
                // Saturday, keeps the Saturday colour.
                EXPECT_EQ(shownAt(backend, 10, 5), 8421504u);   // back to its stored "C"
                EXPECT_EQ(shownAt(backend, 12, 5), 16711680u);  // nothing marked
                selectConcept('C');
            })
            // Outside the grid: nothing changes.
            .ClickAt(kGridFrame, {-5, -5})
            .Click(550);
    });
    INSPLANNING(plannings(), true, false);
    // Nothing was stored for May, so MES5 is still the plain fill of May 2012.
    EXPECT_NE(dbfread("PlannWin.dbf").find("MES5=\"CCCCDECCCCCDECCCCCDECCCCCDECCCC\""), std::string::npos);
}

TEST_F(Planner, ViewingIgnoresClicksAndCannotBeCancelledAndADuplicateTitleIsRefused) {
    // The first planning, "Uno" of 2011, is typed and accepted by the script given at
    // construction.
    ScopedHeadless headless(Script().Type(103, "Uno").Type(102, "2011").Click(550));
    PLANNWIN();
    INSPLANNING(plannings(), true, false);
    auto& backend = *headless;
    backend.GetScript() = Script()
                              .Run([&] {
                                  // Opened for viewing, the cancel button 551 and the concept list
                                  // 107 are disabled, and the click on 1/1 that follows marks
                                  // nothing.
                                  EXPECT_FALSE(planningDialog().oDlg->ControlById(551)->IsEnabled());
                                  EXPECT_FALSE(planningDialog().oDlg->ControlById(107)->IsEnabled());
                              })
                              .ClickAt(kGridFrame, dayPoint(1, 1))
                              .Click(550);
    INSPLANNING(plannings(), false, true);
    // January 2011 keeps its plain fill; 1 January 2011 was a Saturday.
    EXPECT_NE(dbfread("PlannWin.dbf").find("MES1=\"DECCCCCDECCCCC"), std::string::npos);
    // A second "UNO" in any case is refused, and cancelling writes nothing.
    backend.GetScript() = Script().Type(103, "uno").Type(102, "2012").Click(551);
    // The title check ignores case, so "uno" matches the stored "Uno" and is refused with the
    // message below. Cancelling with 551 then stores no 2012 row.
    INSPLANNING(plannings(), true, false);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().cText, "Planning Duplicado");
    EXPECT_EQ(shown.back().cTitle, "Valor no aceptado");
    EXPECT_EQ(dbfread("PlannWin.dbf").find("2012"), std::string::npos);
}

}  // namespace
}  // namespace kx::agenda

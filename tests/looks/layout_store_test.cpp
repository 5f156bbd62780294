// The stored layouts of windows and lists: written as another program reads them, read back to the same
// rectangle, widths, fonts and colour, and the rules around them.

#include <filesystem>

#include "looks/entorno.h"
#include "looks/layout_reading.h"
#include "looks/layout_saving.h"
#include "looks/layout_tables.h"
#include "looks/look_settings.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/rt/text.h"
#include "tests/host/recording_hooks.h"
#include "tests/looks/looks_fixture.h"
#include "tools/mkinstall/structures.h"
#include "tools/mkinstall/table_writer.h"

namespace kx::looks {
namespace {

using rt::Value;

// Builds a font description from face, height, weight and italic flag. The default weight 400
// reads back as not bold, as the Arial list in the first test shows, while 700 reads back bold.
kit::FontDesc font(const std::string& cFace, int nHeight, int nWeight = 400, bool lItalic = false) {
    kit::FontDesc desc;
    desc.cFaceName = cFace;
    desc.nHeight = nHeight;
    desc.nWeight = nWeight;
    desc.lItalic = lItalic;
    return desc;
}

// A list layout is its column widths, its font and its colour. The font defaults to Arial at
// height -12 and the colour to 0.
ListLayout list(std::vector<int> widths, kit::FontDesc desc = font("Arial", -12), std::int64_t nColor = 0) {
    return {std::move(widths), std::move(desc), nColor};
}

class LayoutStore : public kxtest::LooksTest {
  protected:
    // Reading keeps state between calls, such as whether the last window was found and which list
    // of it comes next. It is cleared before and after every test so no test sees another's
    // reading.
    LayoutStore() { resetLayoutReading(); }
    ~LayoutStore() override { resetLayoutReading(); }

    // The rectangle the window entry gives a window asked to open at `asked`.
    static kit::Rect opened(const std::string& cTitle, kit::Rect asked = {1, 2, 3, 4}) {
        // ReadWindowLayout changes `asked` only when a stored entry is applied. No entry in these
        // tests holds {1, 2, 3, 4}, so getting that rectangle back means the caller's rectangle
        // was left as it was.
        ReadWindowLayout(cTitle, asked);
        return asked;
    }
    // Both tables are read from the start path as text. Each row starts with its deleted marker,
    // which is two spaces for a live row, and ends in a newline; an empty table gives just "\n".
    std::string windows() const { return dbfread("CnfBrw07.dbf"); }
    std::string lists() const { return dbfread("CnfLbx07.dbf"); }
};

TEST_F(LayoutStore, AWindowWithThreeListsComesBackWithTheSameRectangleWidthsFontsAndColour) {
    const kit::Rect rect{120, 40, 520, 700};
    SaveLayout({"Agenda", rect},
               {list({80, 120, 40}, font("Courier New", -13, 700, true), 255), list({60}, font("Arial", -11)),
                list({33, 44}, font("Times New Roman", 16), 0)});
    EXPECT_EQ(windows(),
              "  CTITULO=\"Agenda\" NTOP=120 NLEFT=40 NBOTTOM=519 NRIGHT=699 LICONIC=F LZOOMED=F"
              " NLISTBOX=3\n");
    const std::string rows = lists();
    // A list row's key is the window title followed by the list's number in two characters, so
    // "Agenda 1". Columns the list does not have are stored as 0, as NCOL4 is here.
    EXPECT_NE(rows.find("CTITWNDLB=\"Agenda 1\" NCOL1=80 NCOL2=120 NCOL3=40 NCOL4=0"), std::string::npos);
    // NWIDTH is written as 0 with six decimals, and LBOLD=T follows from the weight 700 given to
    // the Courier New font.
    EXPECT_NE(rows.find("CFACENAME=\"Courier New\" NWIDTH=0.000000 NHEIGHT=-13 NESCAPEMEN=0 NORIENTATI=0 "
                        "NWEIGHT=700 LBOLD=T LITALIC=T"),
              std::string::npos);
    EXPECT_NE(rows.find("NCOLOR=255\n"), std::string::npos);
    EXPECT_NE(rows.find("CTITWNDLB=\"Agenda 3\" NCOL1=33 NCOL2=44"), std::string::npos);
    EXPECT_NE(rows.find("CFACENAME=\"Times New Roman\" NWIDTH=0.000000 NHEIGHT=-16"), std::string::npos);

    EXPECT_EQ(opened("Agenda"), rect);
    EXPECT_TRUE(LastWindowFound());
    // Each ReadListLayout takes the next list of the window opened last and overwrites the
    // caller's widths in place. `third` has three slots but only two stored widths, so its third
    // slot gets the stored 0. `second` has one slot and gets the single width 60.
    std::vector<int> first(3, 10), second(1, 10), third{1, 2, 3};
    const std::optional<StoredListFont> one = ReadListLayout(first);
    const std::optional<StoredListFont> two = ReadListLayout(second);
    const std::optional<StoredListFont> three = ReadListLayout(third);
    EXPECT_EQ(first, (std::vector<int>{80, 120, 40}));
    EXPECT_EQ(second, (std::vector<int>{60}));
    EXPECT_EQ(third, (std::vector<int>{33, 44, 0}));
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(one->font.cFaceName, "Courier New");
    EXPECT_EQ(one->font.nHeight, -13);
    EXPECT_TRUE(one->lBold && one->font.lBold() && one->font.lItalic);
    EXPECT_EQ(one->nColor, 255);
    EXPECT_EQ(two->font.cFaceName, "Arial");
    EXPECT_FALSE(two->lBold);
    EXPECT_EQ(three->font.nHeight, -16);
}

TEST_F(LayoutStore, RulesOfSavingAndReading) {
    // A window above the screen saves nothing, not even its lists.
    SaveLayout({"Arriba", {-5, 10, 300, 400}}, {list({50})});
    // A top edge of -5 means nothing is written for either table, so both still read as empty.
    EXPECT_EQ(windows(), "\n");
    EXPECT_EQ(lists(), "\n");
    EXPECT_EQ(opened("Arriba"), (kit::Rect{1, 2, 3, 4}));
    EXPECT_FALSE(LastWindowFound());

    // Minimised or maximised: the caller's rectangle, and the state is told.
    SaveLayout({rt::toCp1252("Mínima"), {10, 10, 200, 200}, true, false}, {});
    SaveLayout({rt::toCp1252("Máxima"), {10, 10, 200, 200}, false, true}, {});
    EXPECT_EQ(opened(rt::toCp1252("Mínima")), (kit::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(LastWindowIconic());
    EXPECT_EQ(opened(rt::toCp1252("Máxima")), (kit::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(LastWindowZoomed());

    // Titles are whole keys: "Agenda" never finds "Agenda de tareas".
    SaveLayout({"Agenda de tareas", {30, 30, 300, 300}}, {list({70})});
    EXPECT_EQ(opened("Agenda"), (kit::Rect{1, 2, 3, 4}));
    SaveLayout({"Agenda", {40, 40, 400, 400}}, {list({90})});
    EXPECT_EQ(opened("Agenda"), (kit::Rect{40, 40, 400, 400}));
    EXPECT_EQ(opened("Agenda de tareas"), (kit::Rect{30, 30, 300, 300}));
    std::vector<int> widths{1};
    ReadListLayout(widths);
    EXPECT_EQ(widths, std::vector<int>{70});

    // Widths that do not fit (above 32767, or above the field's 9999) are stored as 0; a left edge below
    // -999 too; past the 50th column the list keeps its own widths.
    std::vector<int> wide(52, 25);
    wide[0] = 40000;
    wide[1] = 12000;
    SaveLayout({"Ancha", {5, -1500, 200, 300}}, {list(wide)});
    EXPECT_NE(windows().find("CTITULO=\"Ancha\" NTOP=5 NLEFT=0 "), std::string::npos);
    std::vector<int> back(52, 7);
    opened("Ancha");
    ReadListLayout(back);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 0);
    EXPECT_EQ(back[49], 25);
    EXPECT_EQ(back[50], 7);

    // Ten lists: " 1" ... "10".
    SaveLayout({"Diez", {5, 5, 100, 100}}, std::vector<ListLayout>(10, list({10})));
    // The list number takes two characters, so list 9 is "Diez 9" and list 10 is "Diez10" with no
    // space.
    EXPECT_NE(lists().find("CTITWNDLB=\"Diez 9\""), std::string::npos);
    EXPECT_NE(lists().find("CTITWNDLB=\"Diez10\""), std::string::npos);

    // A rectangle wholly off the screen (1024 x 768 headless) is not applied.
    SaveLayout({"Lejos", {5, 1030, 100, 1200}}, {});
    EXPECT_EQ(opened("Lejos"), (kit::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(LastWindowFound());
}

TEST_F(LayoutStore, ATableErasedByHandMakesBothTablesAgainOnTheNextSave) {
    SaveLayout({"Uno", {10, 10, 100, 100}}, {list({11})});
    // With the list table erased, the next save makes both tables again from nothing. That is why
    // "Uno" is gone from the window table afterwards.
    std::filesystem::remove(startFile("CnfLbx07.dbf"));
    SaveLayout({"Dos", {20, 20, 200, 200}}, {list({22})});
    EXPECT_EQ(windows().find("Uno"), std::string::npos);
    EXPECT_NE(windows().find("CTITULO=\"Dos\""), std::string::npos);
    EXPECT_NE(lists().find("CTITWNDLB=\"Dos 1\" NCOL1=22"), std::string::npos);
    // A missing index is rebuilt, the rows kept.
    std::filesystem::remove(startFile("CnfBrw07.cdx"));
    EXPECT_EQ(opened("Dos"), (kit::Rect{1, 2, 3, 4}));
    SaveLayout({"Tres", {30, 30, 300, 300}}, {});
    EXPECT_EQ(opened("Dos"), (kit::Rect{20, 20, 200, 200}));
}

TEST_F(LayoutStore, WithoutAUserNoLayoutFileIsReadWrittenOrNamed) {
    // An empty code (logged out), a one-character code, ".." and a code starting with a letter all
    // count as no user. Nothing is written, so the report folder stays empty and the root holds
    // only that folder.
    for (const char* code : {"", "7", "..", "a7"}) {
        logIn(*code ? std::optional<std::string>(code) : std::nullopt);
        SaveLayout({"Agenda", {10, 10, 100, 100}}, {list({10})});
        EXPECT_EQ(opened("Agenda"), (kit::Rect{1, 2, 3, 4}));
    }
    EXPECT_TRUE(std::filesystem::is_empty(root.path() / "inf"));
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        EXPECT_EQ(entry.path().filename(), "inf");
}

TEST_F(LayoutStore, TheHostsTwoWindowsAreRememberedForTheHostNotApplied) {
    // The journal and the chart-of-accounts windows are not moved when opened. Their stored
    // rectangles are kept for NCOORASIEN and NCOORPGC instead.
    const std::string journal = rt::toCp1252("Gestión de asientos");
    SaveLayout({journal, {50, 60, 250, 460}}, {});
    SaveLayout({"PLAN GENERAL CONTABLE", {70, 80, 170, 380}, false, false}, {});
    std::array<int, 4> coors{};
    // Before either window has been opened, the query answers 0 and leaves `coors` alone.
    EXPECT_EQ(NCOORASIEN(coors), 0);
    EXPECT_EQ(opened(journal), (kit::Rect{1, 2, 3, 4}));
    EXPECT_EQ(NCOORASIEN(coors), 1);
    // The query gives top, left, width and height. From {50, 60, 250, 460} that is 50, 60, then
    // 460-60=400 and 250-50=200.
    EXPECT_EQ(coors, (std::array<int, 4>{50, 60, 400, 200}));
    EXPECT_EQ(NCOORPGC(coors), 0);
    opened("PLAN GENERAL CONTABLE");
    EXPECT_EQ(NCOORPGC(coors), 1);
    // From {70, 80, 170, 380} the values are 70, 80, then 380-80=300 and 170-70=100.
    EXPECT_EQ(coors, (std::array<int, 4>{70, 80, 300, 100}));
    // Stored maximised: the journal answers 2.
    SaveLayout({journal, {50, 60, 250, 460}, false, true}, {});
    opened(journal);
    EXPECT_EQ(NCOORASIEN(coors), 2);
    // A title without an entry forgets both.
    opened("Nada");
    EXPECT_EQ(NCOORASIEN(coors), 0);
    EXPECT_EQ(NCOORPGC(coors), 0);
    opened("PLAN GENERAL CONTABLE");
    // DELCONFBRW("07") clears the chart-of-accounts coordinates kept so far and removes that
    // user's window table and list index files.
    DELCONFBRW("07");
    EXPECT_EQ(NCOORPGC(coors), 0);
    EXPECT_FALSE(std::filesystem::exists(startFile("CnfBrw07.dbf")));
    EXPECT_FALSE(std::filesystem::exists(startFile("CnfLbx07.cdx")));
}

TEST_F(LayoutStore, TheTablesMkinstallLaysOutTakeTheLayoutOfTheSupervisor) {
    // The tables are laid out as the installer writes them, named "…00", with no sample rows and
    // with their tags. The supervisor, logged in as "00", must be able to save into them and read
    // back from them.
    for (const mkinstall::TableDef* table :
         {&mkinstall::structures::kCnfBrw, &mkinstall::structures::kCnfLbx}) {
        const auto file = startFile(std::string(table->name) + "00.dbf");
        mkinstall::writeTable(file, *table, 0, [](mkinstall::SampleRow&, int) {});
        mkinstall::writeTags(file, *table);
    }
    logIn("00");
    SaveLayout({"Usuarios", {10, 20, 310, 420}}, {list({100, 50})});
    EXPECT_EQ(opened("Usuarios"), (kit::Rect{10, 20, 310, 420}));
    std::vector<int> widths(2);
    ReadListLayout(widths);
    EXPECT_EQ(widths, (std::vector<int>{100, 50}));
}

TEST_F(LayoutStore, EntornoErasesTheLayoutsAndReadsTheLookAgain) {
    makeColorW();
    addColorRow({{"cCodigo", Value::string("07")}, {"DeskTop", Value::integer(1001)}});
    makeFonts({});
    SaveLayout({"Agenda", {40, 40, 400, 400}}, {list({90})});
    kxtest::RecordingHooks hooks;
    {
        kit::headless::ScopedHeadless headless(kit::headless::Script().Click(553));
        ENTORNO();
        EXPECT_EQ(headless->Recordings().at(0).cTitle, " Entorno");
    }
    EXPECT_EQ(opened("Agenda"), (kit::Rect{40, 40, 400, 400}));
    kit::headless::ScopedHeadless headless(kit::headless::Script().Click(552));
    ENTORNO();
    EXPECT_EQ(opened("Agenda"), (kit::Rect{1, 2, 3, 4}));
    EXPECT_FALSE(std::filesystem::exists(startFile("CnfBrw07.dbf")));
    EXPECT_EQ(NCLRDESKTOP(), 1001);
    // The recorded host hooks are two OWND calls and one LSWLOGO call, in that order.
    EXPECT_EQ(hooks.Names(), (std::vector<std::string>{"OWND", "OWND", "LSWLOGO"}));
}

}  // namespace
}  // namespace kx::looks

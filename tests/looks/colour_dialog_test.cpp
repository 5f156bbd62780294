// The option "Colores" driven by a script: colours, report fonts and the user font chosen, the list look
// dialog, accept and cancel, and the host's 2007 look.

#include <filesystem>
#include <stdexcept>

#include "looks/colour_dialog.h"
#include "looks/look07.h"
#include "looks/look_settings.h"
#include "looks/working_copy.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/host/recording_hooks.h"
#include "tests/looks/looks_fixture.h"

namespace kx::looks {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// The fixture writes a ColorW row with code "07", desktop 1001, title font 2, Arial at -11 and
// line style 5. It also writes two Fonts rows: 1 is Arial in colour 0 and 2 is Times New Roman in
// colour 2002. It then opens a non-modal main window and hands it to the hooks so that OWND
// returns it.
class ColourDialog : public kxtest::LooksTest {
  protected:
    ColourDialog() {
        makeColorW();
        addColorRow({{"cCodigo", Value::string("07")},
                     {"DeskTop", Value::integer(1001)},
                     {"Titulo", Value::integer(2)},
                     {"cFaceName", Value::string("Arial")},
                     {"nHeight", Value::integer(-11)},
                     {"LineStyle", Value::integer(5)}});
        makeFonts(
            {{1, "Arial", false, false, 0, -12, 0}, {2, "Times New Roman", false, false, 0, -12, 2002}});
        mainWindow = kit::TDialog::NewInMemory(10, 10, 300, 400, "Principal");
        mainWindow->Activate({.lModal = false});
        hooks.mainWindow = mainWindow.get();
    }
    // Ends the main window so that it does not stay among the top-level windows that openDialog
    // scans in later tests.
    ~ColourDialog() override { mainWindow->End(); }

    // hooks is declared before mainWindow, so it is installed before the window is created and
    // removed only after the window pointer is released.
    kxtest::RecordingHooks hooks;
    std::shared_ptr<kit::TDialog> mainWindow;
};

TEST_F(ColourDialog, AcceptWritesTheRowAndPaintsTheDesktop) {
    // Each Click is followed by the chooser answer it consumes. The sequence gives a desktop
    // colour, a Tahoma user font and a Courier New report font in colour 255, then accepts with
    // 500.
    ScopedHeadless headless(Script()
                                .Click(400)
                                .ChooseColour(0x123456)
                                .Click(410)
                                .ChooseFont(kxtest::fontChoice("Tahoma", -13, 600))
                                .Click(406)
                                .ChooseFont(kxtest::fontChoice("Courier New", -16, 700, 255))
                                .Click(500));
    EXPECT_TRUE(COLORES());
    const std::string row = dbfread("ColorW.dbf");
    // 1193046 is the decimal form of 0x123456, the colour chosen after the first click.
    EXPECT_NE(row.find("DESKTOP=1193046 "), std::string::npos) << row;
    // A bold below weight 700 is not bold.
    EXPECT_NE(row.find("CFACENAME=\"Tahoma\" NWIDTH=0.000000 NHEIGHT=-13 LBOLD=F"), std::string::npos) << row;
    // The chosen report font is a new row in its colour, and the kind keeps it.
    EXPECT_NE(row.find("TITULO=3 "), std::string::npos) << row;
    // Two fonts already exist, so Courier New is appended as number 3 with the chooser's colour
    // 255, and the title's colour then reads 255.
    EXPECT_NE(dbfread("inf/Fonts.dbf")
                  .find("NFONT=3 CFACENAME=\"Courier New\" LBOLD=T LITALIC=F NWIDTH=0 "
                        "NHEIGHT=-16 NCOLOR=255"),
              std::string::npos);
    EXPECT_EQ(mainWindow->nClrPane, 0x123456u);
    EXPECT_EQ(NCLRDESKTOP(), 0x123456);
    EXPECT_EQ(NCLRTITULO(), 255);
    // The first dialog recorded by the headless backend is the colour dialog, built from resource
    // "20010".
    EXPECT_EQ(headless->Recordings().front().cResource, "20010");
}

TEST_F(ColourDialog, CancelLeavesTheRowAndReadsTheLookAgain) {
    const std::string before = dbfread("ColorW.dbf");
    // A colour is chosen, but the last click cancels, so the row must be byte-for-byte unchanged.
    // The look is read back from it: desktop 1001 and title font 2.
    ScopedHeadless headless(Script().Click(400).ChooseColour(0x123456).Click(510).Click(501));
    COLORES();
    EXPECT_EQ(dbfread("ColorW.dbf"), before);
    EXPECT_EQ(NCLRDESKTOP(), 1001);
    EXPECT_EQ(NFONTTITULO(), 2);
}

// The dialog of this process open with that title (tests running beside it publish windows of the same
// title).
kit::TDialog& openDialog(const std::string& cTitle) {
    // Takes the first dialog with a matching caption in TopLevelWindows order, and throws rather
    // than returning null so that a Run step fails loudly when the dialog is not open.
    for (kit::TWindow* window : kit::TopLevelWindows())
        if (auto* dialog = dynamic_cast<kit::TDialog*>(window); dialog && dialog->cCaption == cTitle)
            return *dialog;
    throw std::runtime_error("no dialog titled " + cTitle);
}

TEST_F(ColourDialog, TheClassicTickGivesTheSampleTheClassicValuesAndHoldsEvenWhenCancelled) {
    struct Seen {
        bool lAlter;
        kit::Colour nText, nPane, nHeadText, nHeadPane, nLine;
        int nLineStyle, nHLine;
        bool lHeaderButtons;
    };
    std::vector<Seen> seen;
    // Runs inside the script while the list look dialog is open. It snapshots sample browse 300
    // and whether control 305 is enabled.
    auto look = [&] {
        kit::TDialog& dialog = openDialog("Estilo de listas");
        const auto& s = dynamic_cast<const kit::TWBrowse&>(*dialog.ControlById(300));
        seen.push_back({s.lAlterClr, s.nClrText, s.nClrPane, s.nClrForeHead, s.nClrBackHead, s.nClrLine,
                        s.nLineStyle, s.nHLine, dialog.ControlById(305)->IsEnabled()});
    };
    bool classicAfter = false;
    // 411 opens the list look dialog and 314 toggles the classic box three times: ticked,
    // unticked, ticked. A look is taken after the first two toggles, then 501 cancels the list
    // dialog, LCLASSIC is read, and 501 cancels the colour dialog.
    ScopedHeadless headless(Script()
                                .Click(411)
                                .Click(314)
                                .Run(look)
                                .Click(314)
                                .Run(look)
                                .Click(314)
                                .Click(501)
                                .Run([&] { classicAfter = LCLASSIC(); })
                                .Click(501));
    COLORES();
    // seen[0] is the classic look after the first tick; seen[1] is the look with the box unticked
    // again.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].lAlter);
    EXPECT_EQ(seen[0].nText, 0u);
    EXPECT_EQ(seen[0].nPane, 12632256u);
    EXPECT_EQ(seen[0].nHeadText, 0u);
    EXPECT_EQ(seen[0].nHeadPane, 12632256u);
    EXPECT_EQ(seen[0].nLine, 0u);
    EXPECT_EQ(seen[0].nLineStyle, 5);
    EXPECT_EQ(seen[0].nHLine, 0);
    EXPECT_FALSE(seen[0].lHeaderButtons);
    EXPECT_TRUE(seen[1].lAlter);
    EXPECT_EQ(seen[1].nHeadPane, 13292503u);
    EXPECT_EQ(seen[1].nLineStyle, 5);
    EXPECT_EQ(seen[1].nHLine, 5);
    EXPECT_TRUE(seen[1].lHeaderButtons);
    // Cancelled with the box ticked: the classic look stays (until the colour dialog reads the row again).
    EXPECT_TRUE(classicAfter);
    EXPECT_FALSE(LCLASSIC());
}

TEST_F(ColourDialog, AcceptedListLookGoesToTheSampleAndTheSavedRow) {
    // 411 opens the list dialog, 309 ticks alternate colours and 304 picks line colour 255. The
    // first 500 accepts the list dialog and the second accepts the colour dialog, which saves the
    // row.
    ScopedHeadless headless(
        Script().Click(411).Click(309).Click(304).ChooseColour(255).Click(500).Click(500));
    COLORES();
    const std::string row = dbfread("ColorW.dbf");
    EXPECT_NE(row.find("NCLRLINE=255 "), std::string::npos) << row;
    // The row had no alternate colours; the box turned them on.
    EXPECT_NE(row.find("LALTERCLR=T "), std::string::npos) << row;
}

TEST_F(ColourDialog, RestoringTheListLinesSavesWhatTheSampleShows) {
    // After 255 is chosen and accepted, 512 restores the list lines. The saved NCLRLINE must then
    // be the restored value shown in the sample, not 255.
    ScopedHeadless headless(
        Script().Click(411).Click(304).ChooseColour(255).Click(500).Click(512).Click(500));
    COLORES();
    EXPECT_NE(dbfread("ColorW.dbf").find("LINESTYLE=5 COLORBRW=F NCLRLINE=6842472 "), std::string::npos);
}

TEST_F(ColourDialog, WithoutFontsTheReportFontsAreDisabledAndTheirColoursZero) {
    // Both the table and its index are removed, so the dialog finds no report fonts at all.
    std::filesystem::remove(reportFile("Fonts.dbf"));
    std::filesystem::remove(reportFile("Fonts.cdx"));
    std::vector<bool> enabled;
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    kit::TDialog& dialog = openDialog("Colores y fuentes");
                                    // These four control ids are the report font controls that
                                    // must be disabled when there is no Fonts table.
                                    for (int nId : {91, 94, 406, 409})
                                        enabled.push_back(dialog.ControlById(nId)->IsEnabled());
                                })
                                .Click(500));
    COLORES();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(NCLRTITULO(), 0);
    // The title font number is kept as 2 even though its colour reads 0.
    EXPECT_NE(dbfread("ColorW.dbf").find("TITULO=2 "), std::string::npos);
}

TEST_F(ColourDialog, AnEmptyFontsTableGetsArialAsFontOneOnceWhenTheDialogOpens) {
    // With an empty table, opening the dialog appends Arial as font 1 even though the dialog is
    // then cancelled with 501.
    makeFonts({});
    ScopedHeadless headless(Script().Click(501));
    COLORES();
    EXPECT_EQ(dbfread("inf/Fonts.dbf"),
              "  NFONT=1 CFACENAME=\"Arial\" LBOLD=F LITALIC=F NWIDTH=5 NHEIGHT=14 NCOLOR=0\n");
}

TEST_F(ColourDialog, ARefusedOptionOpensNothing) {
    // A registered LFREEMENU that answers false refuses the option. COLORES still returns true,
    // but no dialog is recorded.
    rt::registerFunction("LFREEMENU", [](rt::Args) { return Value::logical(false); });
    ScopedHeadless headless;
    EXPECT_TRUE(COLORES());
    EXPECT_TRUE(headless->Recordings().empty());
    // The override is cleared again here so that later tests in the same process do not see the
    // refusal.
    rt::registerFunction("LFREEMENU", nullptr);
}

TEST_F(ColourDialog, The2007LookHidesTheListPartAndMovesTheRest) {
    // The 2007 look is switched on through the hook answer. Six labels, each at left 10, are then
    // checked against HIDEFROMLOOK07.
    hooks.answers["LLOOK07"] = Value::logical(true);
    auto dialog = kit::TDialog::NewInMemory(0, 0, 200, 400, "Prueba");
    auto make = [&](const std::string& cText) {
        auto say = std::make_shared<kit::TSay>();
        say->New(10, 10, kit::Text(cText), dialog.get(), "", nullptr, false, false, false, true, std::nullopt,
                 std::nullopt, 60, 12);
        return say;
    };
    const auto untitled = make("");
    const auto lists = make(" Estilo de listas");
    // Converted to cp1252 so the accented caption has the same bytes as the dialog's own texts.
    const auto lines = make(rt::toCp1252("&Líneas"));
    const auto accept = make("&Aceptar");
    const auto colours = make("C&olores");
    const auto other = make("Textos informativos");
    HIDEFROMLOOK07(*dialog);
    // A child without text matches the first entry of every list: hidden, not moved the 110 pixels, but moved
    // the further 50.
    EXPECT_FALSE(untitled->IsVisible());
    EXPECT_EQ(untitled->nLeft, 60);
    EXPECT_FALSE(lists->IsVisible());
    EXPECT_FALSE(lines->IsVisible());
    EXPECT_TRUE(accept->IsVisible());
    EXPECT_EQ(accept->nLeft, 10);
    // Traced: "C&olores" moves 110 and then a further 50, so 10+160 = 170. "Textos informativos"
    // moves only the 110, giving 120. "&Aceptar" matches no list and stays at 10.
    EXPECT_EQ(colours->nLeft, 170);
    EXPECT_EQ(other->nLeft, 120);
    EXPECT_TRUE(other->IsVisible());
}

}  // namespace
}  // namespace kx::looks

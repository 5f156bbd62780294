/*
 * Tests ParseResourceScript, which reads script text under a given file name into its dialogs,
 * file resources and string table. One test checks dialog statements and the class and default
 * styles each control keyword produces. Another checks that preprocessor lines, comments, LANGUAGE
 * and MENU blocks are passed over. Syntax errors must cite the file name and line. The last test
 * looks up a module compiled into the test binary through FindDialog and LoadResourceString.
 */
#include <gtest/gtest.h>

#include "platform/kit/messages.h"
#include "platform/kit/resource_script.h"
#include "platform/kit/resources.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

using rt::literals::operator""_cp;

TEST(ResourceScript, ReadsDialogsWithTheirStatementsAndControls) {
    // The script covers both comment forms, a skipped #include, a #define used later as IDC_NAME,
    // DISCARDABLE, a help ID as the fifth DIALOGEX number, NOT clearing a style, and doubled
    // quotes standing for one quote.
    auto script = ParseResourceScript(R"rc(
// comment
#include "resource.h"
#define IDC_NAME 101
LANGUAGE 10, 1
/* a block
   comment */
MYDLG DIALOGEX DISCARDABLE 10, 20, 200, 100, 999100000
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | NOT WS_SYSMENU
EXSTYLE WS_EX_DLGMODALFRAME
CAPTION "Datos de ""envío"""
FONT 8, "MS Sans Serif", 700, 1, 0
{
    LTEXT "&Para", -1, 10, 16, 23, 12
    EDITTEXT IDC_NAME, 84, 16, 258, 12, ES_AUTOHSCROLL | NOT WS_BORDER
    DEFPUSHBUTTON "&Enviar", 1, 254, 182, 43, 12
    CONTROL "", 120, "TMeter", WS_BORDER, 6, 41, 280, 9, WS_EX_STATICEDGE
    ICON "KX", 130, 5, 5
    AUTOCHECKBOX "No volver a mostrar", 200, 5, 30, 100, 10, WS_GROUP
}
)rc",
                                      "test.rc");
    ASSERT_EQ(script.aDialogs.size(), 1u);
    const DialogTemplate& d = script.aDialogs[0];
    EXPECT_EQ(d.name.cName, "MYDLG");
    EXPECT_TRUE(d.lEx);
    // The rectangle is built top, left, bottom, right. With x 10, y 20, cx 200 and cy 100, this
    // gives {20, 10, 120, 210}.
    EXPECT_EQ((Rect{d.y, d.x, d.y + d.cy, d.x + d.cx}), (Rect{20, 10, 120, 210}));
    EXPECT_EQ(d.nHelpId, 999100000);
    // NOT WS_SYSMENU clears a bit set earlier in the same expression, while WS_CAPTION stays set.
    EXPECT_EQ(d.nStyle & WS_SYSMENU, 0u);
    EXPECT_EQ(d.nStyle & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(d.nExStyle, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(d.cCaption, "Datos de \"envío\""_cp);
    EXPECT_EQ(d.nPointSize, 8);
    EXPECT_EQ(d.cFaceName, "MS Sans Serif");
    EXPECT_EQ(d.nWeight, 700);
    // In the FONT statement, 700 is the weight and the fourth number, 1, sets italic.
    EXPECT_TRUE(d.lItalic);
    ASSERT_EQ(d.aItems.size(), 6u);
    struct Expect {
        const char* cls;
        int id;
        std::uint32_t mustHave, mustLack;
    };
    // Each keyword maps to a class and default styles. LTEXT becomes a grouped STATIC, and
    // EDITTEXT a tab stop whose border NOT removes. A CONTROL class name is upper-cased, and ICON
    // becomes a STATIC with SS_ICON. A trailing style argument such as WS_GROUP adds to the
    // defaults.
    const Expect expected[] = {
        {"STATIC", -1, WS_CHILD | WS_VISIBLE | WS_GROUP, 0},
        {"EDIT", 101, WS_TABSTOP | ES_AUTOHSCROLL, WS_BORDER},
        {"BUTTON", 1, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {"TMETER", 120, WS_BORDER | WS_VISIBLE, 0},
        {"STATIC", 130, SS_ICON, 0},
        {"BUTTON", 200, BS_AUTOCHECKBOX | WS_GROUP, 0},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        const DialogItem& item = d.aItems[i];
        EXPECT_EQ(item.cClass, expected[i].cls) << i;
        EXPECT_EQ(item.nId, expected[i].id) << i;
        EXPECT_EQ(item.nStyle & expected[i].mustHave, expected[i].mustHave) << i;
        EXPECT_EQ(item.nStyle & expected[i].mustLack, 0u) << i;
    }
    EXPECT_EQ(d.aItems[3].nExStyle, WS_EX_STATICEDGE);
    // An ICON item's text is the icon name. Because only x and y are given, its width stays 0.
    EXPECT_EQ(d.aItems[4].cText, "KX");
    EXPECT_EQ(d.aItems[4].cx, 0);
}

TEST(ResourceScript, ReadsFileResourcesStringsAndSkipsWhatItDoesNotUse) {
    // Only BITMAP, CURSOR and ICON become file entries, kept in script order. The MENU block is
    // skipped. The comma after a string ID is optional.
    auto script = ParseResourceScript(R"rc(
ACTUA BITMAP "actua.bmp"
HAND CURSOR DISCARDABLE "hand.cur"
1 ICON "kx.ico"
MAINMENU MENU
BEGIN
    POPUP "&Archivo"
    BEGIN
        MENUITEM "&Salir", 100
    END
END
STRINGTABLE
BEGIN
    22205, "Informe"
    22206 "Menú"
END
)rc",
                                      "files.rc");
    ASSERT_EQ(script.aFiles.size(), 3u);
    EXPECT_EQ(script.aFiles[0].cType, "BITMAP");
    EXPECT_EQ(script.aFiles[1].name.cName, "HAND");
    EXPECT_EQ(script.aFiles[2].name.nNumber, 1);
    EXPECT_EQ(script.aStrings.at(22206), "Menú"_cp);
}

TEST(ResourceScript, SyntaxErrorsNameTheScriptAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (Case c : {Case{"X DIALOG 1, 2, 3\nBEGIN\nEND", "bad.rc:2"},
                   Case{"X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"abc, -1, 1, 1, 1, 1\nEND", "bad.rc:3"},
                   Case{"X DIALOG 1, 2, 3, 4\nBEGIN\n  WIDGET 1, 2\nEND", "bad.rc:3"},
                   Case{"X DIALOG 1, 2, 3, 4\nSTYLE WS_NOPE\nBEGIN\nEND", "bad.rc:2"}}) {
        try {
            ParseResourceScript(c.text, "bad.rc");
            // Reaching this line means no exception was thrown. Otherwise the message must contain
            // "bad.rc:" and the expected line.
            ADD_FAILURE() << c.text;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

// The embedded module (tests/platform/kit/kit_test.rc, compiled in by kx_embed_resources).
TEST(ResourceScript, EmbeddedModulesRegisterThemselves) {
    // The lower-case name finds the template through the same case-blind lookup used for modules
    // added at run time.
    auto dialog = FindDialog("embeddedtest");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->aItems.size(), 2u);
    EXPECT_EQ(LoadResourceString(1), std::optional<std::string>("Hola"));
}

}  // namespace
}  // namespace kx::kit

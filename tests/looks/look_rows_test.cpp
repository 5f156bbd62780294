// A user's ColorW row: loaded after login, created with the defaults, saved back, deleted; and the faults
// around it (no user, a missing table or field, a locked row).

#include "looks/look_rows.h"
#include "looks/colour_table.h"
#include "looks/look_settings.h"
#include "looks/look_view.h"
#include "looks/user_font.h"
#include "looks/working_copy.h"
#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tests/looks/looks_fixture.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::looks {
namespace {

using rt::Value;

// Shorthand for building integer and logical values in the row tables below.
Value n(std::int64_t value) {
    return Value::integer(value);
}
Value l(bool value) {
    return Value::logical(value);
}

// A row whose every value differs from every other, so a field read or written in another's place shows.
std::map<std::string, Value> distinctRow(const std::string& cCode) {
    // nWidth uses six decimals to match the table's N12.6 field, so the value -7.5 is kept exactly
    // through the round trip.
    return {{"cCodigo", Value::string(cCode)},
            {"DeskTop", n(1001)},
            {"Enable1", n(1002)},
            {"Enable2", n(1003)},
            {"Disable1", n(1004)},
            {"Disable2", n(1005)},
            {"Say", n(1006)},
            {"Titulo", n(2)},
            {"Linea", n(3)},
            {"STotal", n(4)},
            {"Total", n(1)},
            {"cFaceName", Value::string("Courier New")},
            {"nWidth", Value::decimal(-7.5, 6)},
            {"nHeight", n(-15)},
            {"lBold", l(true)},
            {"lItalic", l(true)},
            {"LineStyle", n(4)},
            {"ColorBrw", l(true)},
            {"nClrLine", n(1011)},
            {"nClrForeHD", n(1012)},
            {"nClrBackHD", n(1013)},
            {"nClrText", n(1014)},
            {"nClrPane", n(1015)},
            {"nClrTRow1", n(1016)},
            {"nClrPRow1", n(1017)},
            {"nClrTRow2", n(1018)},
            {"nClrPRow2", n(1019)},
            {"lAlterClr", l(false)},
            {"nHLine", n(12)},
            {"nClrPFocus", n(1020)},
            {"nClrTFocus", n(1021)},
            {"lClassLook", l(false)}};
}

// The Fonts rows map a font number to a colour. A row's Titulo=2, Linea=3, STotal=4 and Total=1
// therefore give NCLRTITULO 2002, NCLRLINEA 2003, NCLRSTOTAL 2004 and NCLRTOTAL 0.
const std::vector<kxtest::FontsRow> kFonts = {{1, "Arial", false, false, 0, -12, 0},
                                              {2, "Times New Roman", false, false, 0, -12, 2002},
                                              {3, "Courier New", false, false, 0, -12, 2003},
                                              {4, "Arial", true, false, 0, -12, 2004}};

class LookRows : public kxtest::LooksTest {
  protected:
    // The rows of ColorW, as another program reads them.
    std::string rows() const { return dbfread("ColorW.dbf"); }
    // The table's bytes after its header's date of last update.
    std::string bytesAfterDate(const std::string& name) const {
        // The first four header bytes hold the version byte and the date of last update. Dropping
        // them lets two saves on different days compare as equal.
        const std::vector<std::uint8_t> bytes = kxtest::readBytes(startFile(name));
        return std::string(bytes.begin() + 4, bytes.end());
    }
};

TEST_F(LookRows, ARowOfDistinctValuesLoadsIntoEveryAccessorAndSavesBackByteForByte) {
    makeColorW();
    addColorRow(distinctRow("07"));
    makeFonts(kFonts);
    EXPECT_TRUE(rt::callFunction("CARGACOLORES", {}).asLogical());

    const std::pair<const char*, Value> expected[] = {
        {"NCLRDESKTOP", n(1001)},   {"NCLRENA1", n(1002)},      {"NCLRENA2", n(1003)},
        {"NCLRDISA1", n(1004)},     {"NCLRDISA2", n(1005)},     {"NCLRSAY", n(1006)},
        {"NFONTTITULO", n(2)},      {"NFONTLINEA", n(3)},       {"NFONTSTOTAL", n(4)},
        {"NFONTTOTAL", n(1)},       {"NCLRTITULO", n(2002)},    {"NCLRLINEA", n(2003)},
        {"NCLRSTOTAL", n(2004)},    {"NCLRTOTAL", n(0)},        {"NLINESTYLE", n(4)},
        {"LCOLORBRW", l(false)},    {"NXCLRLINE", n(1011)},     {"NCLRFHDR", n(1012)},
        {"NCLRBHDR", n(1013)},      {"NCLRTEXT", n(1014)},      {"NCLRPANE", n(1015)},
        {"NCLRTROW1", n(1016)},     {"NCLRPROW1", n(1017)},     {"NCLRTROW2", n(1018)},
        {"NCLRPROW2", n(1019)},     {"LALTERCLR", l(false)},    {"NHLINE", n(12)},
        {"NCLRBACKFOCUS", n(1020)}, {"NCLRFOREFOCUS", n(1021)}, {"LCLASSIC", l(false)},
    };
    for (const auto& [cName, value] : expected)
        EXPECT_EQ(describe(accessor(cName)), describe(value)) << cName;
    // The stored user font holds face, width and height in that order. The -7.5 width comes
    // straight from the row's nWidth.
    const Value& font = StoredUserFont();
    ASSERT_TRUE(font.isArray());
    EXPECT_EQ(font.array().at(1).string(), "Courier New");
    EXPECT_EQ(font.array().at(2).asDouble(), -7.5);
    EXPECT_EQ(font.array().at(3).asInteger(), -15);

    const std::string before = bytesAfterDate("ColorW.dbf");
    {
        LookView view;
        ASSERT_TRUE(view.opened());
        // The row of user "07" is sought before the working copy is taken, so the copy is that
        // row. Saving it back unchanged must leave every byte after the date as it was.
        db::seek(*db::workspace().area(view.cColorAlias()), Value::string("07"), false);
        TakeWorkingCopy(view.cColorAlias());
        workingCopy().cFontsAlias = view.cFontsAlias();
        SAVECOLORS(view.cColorAlias());
    }
    EXPECT_EQ(bytesAfterDate("ColorW.dbf"), before);
}

TEST_F(LookRows, AFirstLoginWritesTheDefaultRowWithTheClassicFlagInForce) {
    makeColorW();
    makeFonts(kFonts);
    // The classic flag is set before the first load, so the default row written for the new user
    // carries LCLASSLOOK=T.
    LCLASSIC(true);
    CARGACOLORES();
    EXPECT_EQ(
        rows(),
        "  CCODIGO=\"07\" DESKTOP=12632256 ENABLE1=0 ENABLE2=16777215 DISABLE1=8421504 DISABLE2=13160660"
        " SAY=0 TITULO=1 LINEA=1 STOTAL=1 TOTAL=1 CFACENAME=\"MS Shell Dlg\" NWIDTH=0.000000 NHEIGHT=-11"
        " LBOLD=F LITALIC=F LINESTYLE=5 COLORBRW=F NCLRLINE=6842472 NCLRFOREHD=0 NCLRBACKHD=13292503"
        " NCLRTEXT=0 NCLRPANE=16777215 NCLRTROW1=0 NCLRPROW1=16777215 NCLRTROW2=0 NCLRPROW2=15396845"
        " LALTERCLR=T NHLINE=5 NCLRPFOCUS=8750724 NCLRTFOCUS=16777215 LCLASSLOOK=T\n");
    // The new row is the look now.
    EXPECT_EQ(NCLRDESKTOP(), 12632256);
    // The default row has TITULO=1, and font 1 has colour 0, so the title colour is 0.
    EXPECT_EQ(NCLRTITULO(), 0);
    EXPECT_EQ(StoredUserFont().array().at(3).asInteger(), -11);

    // The layout as other xBase readers see it: fields and the tag on the code.
    EXPECT_EQ(kxtest::runPython("import dbfread\n"
                                "t = dbfread.DBF('" +
                                startFile("ColorW.dbf").string() +
                                "')\n"
                                "print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count)"
                                " for f in t.fields))\n"),
              "CCODIGO:C2.0 DESKTOP:N9.0 ENABLE1:N9.0 ENABLE2:N9.0 DISABLE1:N9.0 DISABLE2:N9.0 SAY:N9.0 "
              "TITULO:N9.0 LINEA:N9.0 STOTAL:N9.0 TOTAL:N9.0 CFACENAME:C32.0 NWIDTH:N12.6 NHEIGHT:N4.0 "
              "LBOLD:L1.0 LITALIC:L1.0 LINESTYLE:N1.0 COLORBRW:L1.0 NCLRLINE:N9.0 NCLRFOREHD:N9.0 "
              "NCLRBACKHD:N9.0 NCLRTEXT:N9.0 NCLRPANE:N9.0 NCLRTROW1:N9.0 NCLRPROW1:N9.0 NCLRTROW2:N9.0 "
              "NCLRPROW2:N9.0 LALTERCLR:L1.0 NHLINE:N2.0 NCLRPFOCUS:N9.0 NCLRTFOCUS:N9.0 LCLASSLOOK:L1.0\n");
    // Every area is closed before the index is dumped, so the file is read from disk as it stands.
    // The test is skipped where the dump tool is missing.
    db::workspace().closeAll();
    const auto keys = kxtest::cdx::indexDump(startFile("ColorW.cdx"), "CODIGO", "char");
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    EXPECT_EQ(*keys, (kxtest::cdx::DumpedKeys{{"07", 1}}));
}

TEST_F(LookRows, CreatingAnotherUsersRowLeavesTheLoggedInUsersLookAlone) {
    makeColorW();
    addColorRow(distinctRow("07"));
    makeFonts(kFonts);
    CARGACOLORES();
    {
        LookView view;
        ASSERT_TRUE(view.opened());
        // Saving with a different user code ("0A") and the flag true writes a new row with the
        // defaults for that code. The settings loaded for "07" keep 1001 and line style 4.
        rt::callFunction("SAVECOLORS", {Value::string(view.cColorAlias()), l(true), Value::string("0A"),
                                        Value::string(view.cFontsAlias())});
    }
    EXPECT_EQ(NCLRDESKTOP(), 1001);
    EXPECT_EQ(NLINESTYLE(), 4);
    EXPECT_NE(rows().find("CCODIGO=\"0A\" DESKTOP=12632256"), std::string::npos);
}

TEST_F(LookRows, WithoutAUserNothingIsReadOrWritten) {
    makeColorW();
    makeFonts(kFonts);
    for (const std::optional<std::string>& code :
         {std::optional<std::string>(), std::optional<std::string>("7"), std::optional<std::string>("a1"),
          std::optional<std::string>("..")}) {
        // None of these codes counts as a user. Loading answers true yet leaves the desktop colour
        // at 77, and no row is written.
        logIn(code);
        NCLRDESKTOP(77);
        EXPECT_TRUE(CARGACOLORES());
        RESTAURAFONTS();
        EXPECT_EQ(NCLRDESKTOP(), 77);
        EXPECT_EQ(rows(), "\n");
    }
}

TEST_F(LookRows, ATableThatDoesNotOpenLeavesTheSettingsAsTheyWere) {
    makeFonts(kFonts);
    NCLRDESKTOP(77);
    // Without a ColorW table the settings stay as they were, one message is shown, and the table
    // is not created.
    CARGACOLORES();
    EXPECT_EQ(NCLRDESKTOP(), 77);
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(std::filesystem::exists(startFile("ColorW.dbf")));
}

TEST_F(LookRows, AFieldTheTableLacksGivesItsSettingTheFallback) {
    // The table is made without nHLine, DeskTop and nClrPane. Each of those settings then takes
    // its fallback (5, none and 15396845), while LineStyle is still read from the row as 4.
    makeColorW({"nHLine", "DeskTop", "nClrPane"});
    addColorRow({{"cCodigo", Value::string("07")}, {"LineStyle", n(4)}});
    makeFonts(kFonts);
    NHLINE(9);
    CARGACOLORES();
    EXPECT_EQ(NHLINE(), 5);
    EXPECT_EQ(NCLRDESKTOP(), std::nullopt);
    EXPECT_EQ(NCLRPANE(), 15396845);
    EXPECT_EQ(NLINESTYLE(), 4);
}

TEST_F(LookRows, ARowLockedElsewhereIsNotWrittenAndTheLockIsReported) {
    makeColorW();
    addColorRow(distinctRow("07"));
    makeFonts(kFonts);
    CARGACOLORES();
    const std::string before = rows();
    kxtest::LockHolder holder;
    // A second process opens the table for shared writing and holds an exclusive one-byte lock on
    // it, so the save below cannot lock the row.
    ASSERT_EQ(holder.send("open shared write " + startFile("ColorW.dbf").string()), "ok");
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 1) + " 1"), "ok");
    {
        LookView view;
        ASSERT_TRUE(view.opened());
        db::seek(*db::workspace().area(view.cColorAlias()), Value::string("07"), false);
        TakeWorkingCopy(view.cColorAlias());
        workingCopy().aColours[0] = n(5);
        NLINESTYLE(0);
        SAVECOLORS(view.cColorAlias(), {.cFontsAlias = view.cFontsAlias()});
    }
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cTitle, "Acceso denegado");
}

TEST_F(LookRows, TheListFlagIsSavedAsGivenWhileListsFollowTheClassicLook) {
    makeColorW();
    addColorRow({{"cCodigo", Value::string("07")}});
    makeFonts(kFonts);
    CARGACOLORES();
    // The flag is stored as true though the accessor answers false. Saving writes the stored
    // value, COLORBRW=T.
    EXPECT_FALSE(LCOLORBRW(true));
    {
        LookView view;
        db::seek(*db::workspace().area(view.cColorAlias()), Value::string("07"), false);
        TakeWorkingCopy(view.cColorAlias());
        SAVECOLORS(view.cColorAlias(), {.cFontsAlias = view.cFontsAlias()});
    }
    EXPECT_NE(rows().find("COLORBRW=T"), std::string::npos);
}

TEST_F(LookRows, RestoringTheLookOfAUserWithoutARowMakesTheDefaultRow) {
    makeColorW();
    addColorRow(distinctRow("07"));
    makeFonts(kFonts);
    logIn("0B");
    // User "0B" has no row, so restoring writes the default row for that code and loads it.
    // Logging back in as "07" and restoring again brings back that user's 1001.
    RESTAURAFONTS();
    EXPECT_EQ(NCLRDESKTOP(), 12632256);
    EXPECT_NE(rows().find("CCODIGO=\"0B\""), std::string::npos);
    logIn("07");
    RESTAURAFONTS();
    EXPECT_EQ(NCLRDESKTOP(), 1001);
}

TEST_F(LookRows, DeletingAUsersRowTouchesNoOtherRow) {
    makeColorW();
    addColorRow({{"cCodigo", Value::string("07")}});
    addColorRow({{"cCodigo", Value::string("08")}});
    makeFonts(kFonts);
    LookView view;
    ASSERT_TRUE(view.opened());
    // A code with no row deletes nothing, so no row carries the '*' deleted marker. Deleting "08"
    // then marks only that row.
    DELCOLORES("09", view.cColorAlias());
    EXPECT_EQ(rows().find('*'), std::string::npos);
    rt::callFunction("DELCOLORES", {Value::string("08"), Value::string(view.cColorAlias())});
    const std::string after = rows();
    EXPECT_NE(after.find("* CCODIGO=\"08\""), std::string::npos);
    EXPECT_NE(after.find("  CCODIGO=\"07\""), std::string::npos);
}

}  // namespace
}  // namespace kx::looks
